#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/class_info.h"

namespace engine {

class GameObject;
class ObjectLookups;

// Messages by method name, and the queue of messages the phone side posts to objects by name.
// Delivery is synchronous, in attachment order, to each component of the object whose receiver
// of that name takes the argument's kind (a receiver without an argument takes any). Inactive
// objects receive nothing; disabled components still do. With no receiver nothing happens,
// unless `required`, which logs one error line. Owned by the world; main thread only, except
// postBridgeMessage, which any thread may call (the queue has its own lock).
class MessageBus {
public:
  explicit MessageBus(const ObjectLookups& lookups) : m_lookups(lookups) {}
  MessageBus(const MessageBus&) = delete;
  MessageBus& operator=(const MessageBus&) = delete;

  void send(GameObject& target, const std::string& method, const MessageArg& arg = {},
            bool required = false);
  // The object, then each parent up to the root.
  void sendUpwards(GameObject& target, const std::string& method, const MessageArg& arg = {},
                   bool required = false);
  // The object, then its active descendants in pre-order.
  void broadcast(GameObject& target, const std::string& method, const MessageArg& arg = {},
                 bool required = false);

  // Any thread. Delivered by the next deliverBridgeMessages, with the text as argument.
  void postBridgeMessage(std::string objectName, std::string method, std::string text);
  // Frame step 5: the messages posted so far, in posting order, each to the first active object
  // of its name; one without such an object logs a warning and is dropped. Messages posted while
  // this runs wait for the next call.
  void deliverBridgeMessages();
  void clearBridgeMessages();

  // Logs each delivery (the runner's --trace).
  void setTrace(bool on) { m_trace = on; }

private:
  struct BridgeMessage {
    std::string object, method, text;
  };
  void deliver(GameObject& target, const std::string& method, const MessageArg& arg,
               bool& received);

  const ObjectLookups& m_lookups;
  bool m_trace = false;
  // One copy of the receiving object's component list per delivery in progress (a receiver may
  // send in turn), kept between frames so that a steady frame's messages allocate nothing. A
  // deque, so that a nested delivery's new buffer leaves the outer ones where they are.
  std::deque<std::vector<Component*>> m_snapshots;
  size_t m_depth = 0;
  std::mutex m_bridgeMutex;
  std::vector<BridgeMessage> m_bridge;
};

} // namespace engine

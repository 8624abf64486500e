#pragma once

#include "engine/scene/world.h"

// Messages by method name, through the world's message bus (see engine/scene/message_bus.h).
// Delivery is synchronous, in attachment order, to each component of the object whose receiver
// of that name takes the argument's kind (a receiver without an argument takes any). Inactive
// objects receive nothing; disabled components still do. With no receiver nothing happens,
// unless `required`, which logs one error line.
namespace engine {

inline void send(GameObject& target, const std::string& method, const MessageArg& arg = {},
                 bool required = false) {
  World::get().messages().send(target, method, arg, required);
}
// The object, then each parent up to the root.
inline void sendUpwards(GameObject& target, const std::string& method, const MessageArg& arg = {},
                        bool required = false) {
  World::get().messages().sendUpwards(target, method, arg, required);
}
// The object, then its active descendants in pre-order.
inline void broadcast(GameObject& target, const std::string& method, const MessageArg& arg = {},
                      bool required = false) {
  World::get().messages().broadcast(target, method, arg, required);
}
// Phone side: any thread; delivered in the next input step.
inline void postBridgeMessage(std::string objectName, std::string method, std::string text) {
  World::get().messages().postBridgeMessage(std::move(objectName), std::move(method),
                                            std::move(text));
}

} // namespace engine

/*
 * Delivers named messages to components by looking the method up in each component's class info.
 * send, sendUpwards and broadcast pick the objects and pass them one at a time to deliver, which
 * raises a shared received flag, so one receiver anywhere in the walk suppresses the required
 * error. Messages posted from other threads wait in a locked queue until deliverBridgeMessages
 * turns them into ordinary sends.
 */
#include "engine/scene/message_bus.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_lookups.h"

namespace engine {
namespace {

std::string argText(const MessageArg& arg) {
  switch (arg.index()) {
  case 1:
    return std::get<bool>(arg) ? "true" : "false";
  case 2:
    return std::to_string(std::get<int>(arg));
  case 3:
    return std::to_string(std::get<float>(arg));
  case 4:
    return "\"" + std::get<std::string>(arg) + "\"";
  default:
    return "";
  }
}

} // namespace

void MessageBus::deliver(GameObject& target, const std::string& method, const MessageArg& arg,
                         bool& received) {
  if (target.isDestroyed() || !target.activeInHierarchy()) return;
  // The buffer at the current depth belongs to this delivery; a receiver that sends from inside
  // its call gets the next one. Copying the list lets receivers add components without upsetting
  // the loop, and the newcomers miss this message.
  if (m_depth == m_snapshots.size()) m_snapshots.emplace_back();
  std::vector<Component*>& snapshot = m_snapshots[m_depth];
  snapshot.clear();
  for (auto& c : target.components()) snapshot.push_back(c.get());
  // Lowers the depth again on any exit, including a receiver that throws, so the next delivery
  // reuses this buffer.
  struct Depth {
    size_t& depth;
    explicit Depth(size_t& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(m_depth);
  static const MessageArg kNoArg{};
  ArgKind kind = argKindOf(arg);
  for (auto* c : snapshot) {
    // An earlier receiver may have destroyed this component since the copy was made.
    if (c->isDestroyed()) continue;
    const MethodInfo* m = c->classInfo().method(method);
    if (!m) continue;
    if (m->kind != ArgKind::None && m->kind != kind) continue;
    received = true;
    if (m_trace)
      log::trace("message " + method + "(" + argText(arg) + ") -> " + target.path() + ":" +
                 c->classInfo().name);
    m->call(*c, m->kind == ArgKind::None ? kNoArg : arg);
  }
}

void MessageBus::send(GameObject& target, const std::string& method, const MessageArg& arg,
                      bool required) {
  bool received = false;
  Ref<GameObject> keep(&target);
  deliver(target, method, arg, received);
  if (!received && required)
    log::error("message \"" + method + "\" has no receiver on \"" + (keep ? keep->path() : "?") +
               "\"");
}

void MessageBus::sendUpwards(GameObject& target, const std::string& method, const MessageArg& arg,
                             bool required) {
  bool received = false;
  // The whole chain is gathered before the first delivery, so a receiver that reparents objects
  // cannot change who is asked; refs to objects destroyed meanwhile read empty and are skipped.
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = &target; o; o = o->parent()) chain.emplace_back(o);
  std::string name = target.path();
  for (auto& o : chain)
    if (o) deliver(*o, method, arg, received);
  if (!received && required)
    log::error("message \"" + method + "\" has no receiver on \"" + name + "\" or its parents");
}

void MessageBus::broadcast(GameObject& target, const std::string& method, const MessageArg& arg,
                           bool required) {
  bool received = false;
  std::vector<Ref<GameObject>> all;
  for (auto* o : target.descendants(true)) all.emplace_back(o);
  std::string name = target.path();
  for (auto& o : all)
    if (o) deliver(*o, method, arg, received);
  if (!received && required)
    log::error("message \"" + method + "\" has no receiver under \"" + name + "\"");
}

void MessageBus::postBridgeMessage(std::string objectName, std::string method, std::string text) {
  std::lock_guard lock(m_bridgeMutex);
  m_bridge.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void MessageBus::deliverBridgeMessages() {
  std::vector<BridgeMessage> pending;
  {
    std::lock_guard lock(m_bridgeMutex);
    // Swapping empties the queue under the lock and the sends run without it, so a receiver can
    // post again without deadlocking.
    pending.swap(m_bridge);
  }
  for (auto& m : pending) {
    GameObject* o = m_lookups.findByName(m.object);
    if (!o) {
      log::warning("bridge: no active object \"" + m.object + "\" for " + m.method);
      continue;
    }
    send(*o, m.method, MessageArg{m.text});
  }
}

void MessageBus::clearBridgeMessages() {
  std::lock_guard lock(m_bridgeMutex);
  m_bridge.clear();
}

} // namespace engine

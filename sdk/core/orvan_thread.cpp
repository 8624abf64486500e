#include "sdk/core/orvan_thread.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ZnSDK::Tools {

namespace {

// Static queues, created with the class and never replaced.
OrvanThread::SharedQueue& actionQueuesUpdateFunc() {
  static OrvanThread::SharedQueue q;
  return q;
}
OrvanThread::SharedQueue& actionQueuesLateUpdateFunc() {
  static OrvanThread::SharedQueue q;
  return q;
}
OrvanThread::SharedQueue& actionQueuesFixedUpdateFunc() {
  static OrvanThread::SharedQueue q;
  return q;
}

// Written and read on the main thread only; other threads never create the dispatcher.
engine::Ref<OrvanThread> instance;

void clearQueue(OrvanThread::SharedQueue& q) {
  std::lock_guard guard(q.lock);
  q.actions.clear();
  q.empty.store(true, std::memory_order_release);
}

} // namespace

void OrvanThread::resetStatics() {
  instance.reset();
  clearQueue(actionQueuesUpdateFunc());
  clearQueue(actionQueuesLateUpdateFunc());
  clearQueue(actionQueuesFixedUpdateFunc());
}

void OrvanThread::describe(engine::ClassBuilder<OrvanThread>&) {}

OrvanThread* OrvanThread::Instance() {
  if (!engine::Application::isMainThread()) {
    // Reading the handle is all another thread may do; it must not find or create objects.
    if (auto* existing = instance.get()) return existing;
    engine::log::error("OrvanThread: the dispatcher must be created on the main thread");
    return nullptr;
  }
  if (auto* existing = instance.get()) return existing;
  engine::World& world = engine::World::get();
  if (auto* found = world.findFirst<OrvanThread>()) {
    instance = found;
    return found;
  }
  engine::GameObject* host = world.createObject("MainThreadExecuter");
  world.keepAcrossLoads(host);
  auto* created = host->add<OrvanThread>();
  instance = created;
  return created;
}

bool OrvanThread::post(SharedQueue& queue, Action action) {
  if (!action) {
    engine::log::error("OrvanThread: argument error: action");
    return false;
  }
  {
    std::lock_guard guard(queue.lock);
    queue.actions.push_back(std::move(action));
    queue.empty.store(false, std::memory_order_release);
  }
  return true;
}

bool OrvanThread::executeInUpdate(Action action) {
  return post(actionQueuesUpdateFunc(), std::move(action));
}

bool OrvanThread::executeInLateUpdate(Action action) {
  return post(actionQueuesLateUpdateFunc(), std::move(action));
}

bool OrvanThread::executeInFixedUpdate(Action action) {
  return post(actionQueuesFixedUpdateFunc(), std::move(action));
}

bool OrvanThread::executeCoroutine(engine::Routine sequence) {
  if (!instance.get()) return false;
  // The action must be copyable; the sequence is not, so it travels in a shared box.
  auto box = std::make_shared<engine::Routine>(std::move(sequence));
  return executeInUpdate([box] {
    if (auto* host = instance.get()) engine::start(*host, std::move(*box));
  });
}

size_t OrvanThread::pendingInUpdate() {
  auto& q = actionQueuesUpdateFunc();
  std::lock_guard guard(q.lock);
  return q.actions.size();
}

void OrvanThread::drain(SharedQueue& queue, std::vector<Action>& runList) {
  if (queue.empty.load(std::memory_order_acquire)) return;
  runList.clear();
  {
    std::lock_guard guard(queue.lock);
    // Swapping hands the posted actions over and gives the queue the run list's old storage,
    // so neither side allocates once both have grown.
    runList.swap(queue.actions);
    queue.empty.store(true, std::memory_order_release);
  }
  for (auto& action : runList) {
    try {
      action();
    } catch (const std::exception& e) {
      engine::log::error(std::string("OrvanThread: an action failed: ") + e.what());
    } catch (...) {
      engine::log::error("OrvanThread: an action failed");
    }
  }
  runList.clear();
}

void OrvanThread::update() {
  drain(actionQueuesUpdateFunc(), actionCopiedQueueUpdateFunc);
}

void OrvanThread::lateUpdate() {
  drain(actionQueuesLateUpdateFunc(), actionCopiedQueueLateUpdateFunc);
}

void OrvanThread::fixedUpdate() {
  drain(actionQueuesFixedUpdateFunc(), actionCopiedQueueFixedUpdateFunc);
}

void OrvanThread::onDestroy() {
  if (instance.get() == this) instance.reset();
}

} // namespace ZnSDK::Tools

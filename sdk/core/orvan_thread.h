#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/sequence.h"

namespace ZnSDK::Tools {

// The kit's hand-over point to the main thread. Any thread may post an action; the dispatcher
// runs it on the main thread in its next drain of that phase (update, late update or physics
// step), in the order in which the postings took the phase's lock.
//
// The shared queues are process-wide and outlive the component, so work posted while no
// dispatcher exists waits for the next one. The component itself is created on the main thread
// only (the kit's start creates it before any outside client can call back); a read of
// Instance() on another thread before that returns null and logs an error.
//
// Each action runs on its own: an action that throws is logged and the rest of its batch still
// runs, so one faulty callback never drops a paid reward posted behind it.
class OrvanThread : public engine::Component {
public:
  using Action = std::function<void()>;

  // Finds or creates the dispatcher ("MainThreadExecuter", kept across scene loads).
  static OrvanThread* Instance();
  // No dispatcher and empty queues; the install and every test reset call it.
  static void resetStatics();

  // Post from any thread. An empty action is refused with an error line naming "action" and
  // false is returned; nothing is posted.
  static bool executeInUpdate(Action action);
  static bool executeInLateUpdate(Action action);
  static bool executeInFixedUpdate(Action action);

  // Starts the sequence on the dispatcher in its next update. Dropped when no dispatcher exists
  // at the moment of posting.
  static bool executeCoroutine(engine::Routine sequence);

  // Actions waiting in the update queue (tests and the bench).
  static size_t pendingInUpdate();

  void update() override;
  void lateUpdate() override;
  void fixedUpdate() override;
  void onDestroy() override;

  static void describe(engine::ClassBuilder<OrvanThread>& c);

  // One phase's shared queue; the queue object is also the lock of its phase.
  struct SharedQueue {
    std::mutex lock;
    std::vector<Action> actions;
    // True while `actions` holds nothing; read without the lock as the fast path of a drain.
    std::atomic<bool> empty{true};
  };

private:
  static bool post(SharedQueue& queue, Action action);
  static void drain(SharedQueue& queue, std::vector<Action>& runList);

  std::vector<Action> actionCopiedQueueUpdateFunc;
  std::vector<Action> actionCopiedQueueLateUpdateFunc;
  std::vector<Action> actionCopiedQueueFixedUpdateFunc;
};

} // namespace ZnSDK::Tools

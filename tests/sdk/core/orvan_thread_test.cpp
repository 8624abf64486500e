/*
 * Checks the dispatcher that carries work from any thread to the main thread. Callers post actions
 * to one of three queues, for update, late update or fixed update, and the dispatcher object in
 * the world runs them when its phase comes. The queues outlive the lack of a dispatcher, but
 * coroutines need one at the moment of the call. The tests post, confirm that nothing has run yet,
 * then step frames by hand to see when each action runs.
 */
#include "sdk/core/orvan_thread.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::Tools::OrvanThread;

class OrvanThreadTest : public kit::testing::KitTest {};

TEST_F(OrvanThreadTest, InstanceIsOnePersistentHiddenObject) {
  OrvanThread* first = OrvanThread::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "MainThreadExecuter");
  EXPECT_TRUE(first->gameObject()->isPersistent());
  EXPECT_EQ(OrvanThread::Instance(), first);
  // An authored dispatcher found after the first one is gone becomes the instance.
  world().destroy(first->gameObject());
  auto* authored = world().createObject("Authored")->add<OrvanThread>();
  EXPECT_EQ(OrvanThread::Instance(), authored);
}

TEST_F(OrvanThreadTest, InstanceIsNeverCreatedOffTheMainThread) {
  // A non-null start value that is never dereferenced: only a real null result from the thread can
  // turn it into nullptr.
  OrvanThread* seen = reinterpret_cast<OrvanThread*>(1);
  // The immediate join makes the thread's write to `seen` visible to the check below.
  std::thread([&] { seen = OrvanThread::Instance(); }).join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "created on the main thread"));
  EXPECT_EQ(world().findByName("MainThreadExecuter"), nullptr);
  // Once the main thread made it, other threads read it.
  OrvanThread* main = OrvanThread::Instance();
  std::thread([&] { seen = OrvanThread::Instance(); }).join();
  EXPECT_EQ(seen, main);
}

TEST_F(OrvanThreadTest, PostsFromSeveralThreadsRunNextFrameInPostingOrderPerThread) {
  OrvanThread::Instance();
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::pair<int, int>> ran; // touched on the main thread only
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([t, &ran] {
      for (int i = 0; i < kEach; ++i)
        OrvanThread::executeInUpdate([t, i, &ran] {
          EXPECT_TRUE(engine::Application::isMainThread());
          ran.emplace_back(t, i);
        });
    });
  for (auto& p : posters) p.join();
  // The vector can be read without a lock here because the posters only queue lambdas; the lambdas
  // themselves run in the frame below.
  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
  frames(1);
  ASSERT_EQ(ran.size(), size_t(kThreads * kEach));
  // Holds the index expected next from each thread. Order between threads is left open, so 0 from
  // thread 2 may come before 0 from thread 1. Setting it to i + 1 after a mismatch reports one gap
  // once instead of failing for every later action.
  std::vector<int> next(kThreads, 0);
  for (auto [t, i] : ran) {
    EXPECT_EQ(i, next[t]) << "thread " << t;
    next[t] = i + 1;
  }
  frames(1);
  EXPECT_EQ(ran.size(), size_t(kThreads * kEach)) << "each action runs once";
}

TEST_F(OrvanThreadTest, AThrowingActionIsLoggedAndTheRestOfTheBatchStillRuns) {
  OrvanThread::Instance();
  std::vector<std::string> ran;
  OrvanThread::executeInUpdate([&] { ran.push_back("before"); });
  OrvanThread::executeInUpdate([] { throw std::runtime_error("boom"); });
  // Not a std::exception, so it has no text to log; the dispatcher must still catch it, or
  // "reward" would be lost with the rest of the batch.
  OrvanThread::executeInUpdate([] { throw 7; });
  OrvanThread::executeInUpdate([&] { ran.push_back("reward"); });
  frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "reward"}));
  auto errors = logs.errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "OrvanThread: an action failed: boom");
  EXPECT_EQ(errors[1], "OrvanThread: an action failed");
}

TEST_F(OrvanThreadTest, AnActionPostedByAnActionRunsOneFrameLater) {
  OrvanThread::Instance();
  std::vector<int> ran;
  OrvanThread::executeInUpdate([&] {
    ran.push_back(1);
    // Posting from inside a running batch must neither block nor extend that batch, otherwise an
    // action that posts itself again would keep one frame from ending.
    OrvanThread::executeInUpdate([&] { ran.push_back(2); });
  });
  frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(OrvanThreadTest, EmptyActionIsRefusedAndPostsNothing) {
  // No dispatcher exists in this test, so the refusal depends on the argument alone. Each refused
  // call returns false and logs one error.
  EXPECT_FALSE(OrvanThread::executeInUpdate(nullptr));
  EXPECT_FALSE(OrvanThread::executeInLateUpdate({}));
  EXPECT_FALSE(OrvanThread::executeInFixedUpdate({}));
  EXPECT_EQ(OrvanThread::pendingInUpdate(), 0u);
  auto errors = logs.errors();
  ASSERT_EQ(errors.size(), 3u);
  for (auto& e : errors) EXPECT_EQ(e, "OrvanThread: argument error: action");
}

TEST_F(OrvanThreadTest, WorkPostedWithoutADispatcherWaitsForTheNextOne) {
  int ran = 0;
  // The action stays queued over two frames with nobody to run it, then runs in the first frame
  // after a dispatcher appears.
  OrvanThread::executeInUpdate([&] { ++ran; });
  frames(2);
  EXPECT_EQ(ran, 0);
  OrvanThread::Instance();
  frames(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(OrvanThreadTest, LateAndPhysicsQueuesDrainInTheirOwnPhases) {
  OrvanThread::Instance();
  frames(1); // the dispatcher has had its first update
  std::vector<std::string> ran;
  // Posted in the order late, update, fixed, so that the expected order can come only from the
  // phases and not from posting.
  OrvanThread::executeInLateUpdate([&] { ran.push_back("late"); });
  OrvanThread::executeInUpdate([&] { ran.push_back("update"); });
  OrvanThread::executeInFixedUpdate([&] { ran.push_back("fixed"); });
  world().step(0.025); // one physics step, before the frame updates
  EXPECT_EQ(ran, (std::vector<std::string>{"fixed", "update", "late"}));
}

// Counts once when it starts and once a frame later, which lets a test tell start from resumption.
// The counter is a raw pointer and must outlive the coroutine.
engine::Routine countTwice(int* counter) {
  ++*counter;
  co_await engine::wait::nextFrame();
  ++*counter;
}

TEST_F(OrvanThreadTest, CoroutinesStartOnTheDispatcherOrAreDroppedWithoutOne) {
  int dropped = 0;
  EXPECT_FALSE(OrvanThread::executeCoroutine(countTwice(&dropped)));
  OrvanThread::Instance();
  // Creating a dispatcher afterwards does not bring the refused coroutine back, unlike a posted
  // action; the count stays 0 for three frames.
  frames(3);
  EXPECT_EQ(dropped, 0);

  int counter = 0;
  EXPECT_TRUE(OrvanThread::executeCoroutine(countTwice(&counter)));
  // The call only hands the coroutine over. Its body first runs in the next frame, and the frame
  // after that resumes it.
  EXPECT_EQ(counter, 0);
  frames(1);
  EXPECT_EQ(counter, 1);
  frames(1);
  EXPECT_EQ(counter, 2);
}

} // namespace

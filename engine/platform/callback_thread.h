#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A thread of its own on which the simulated phone-side clients raise their callbacks, as the
// real clients do. The main thread hands over a batch and waits until it has run, so callbacks
// arrive off the main thread yet in a fixed order under the driven clock. The thread belongs to
// the simulator that creates it; any thread may call runAndWait except this thread itself, where
// the batch runs inline.
class CallbackThread {
public:
  CallbackThread();
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  void runAndWait(std::vector<std::function<void()>> batch);
  bool isThisThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
  void loop();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::vector<std::function<void()>> m_batch;
  unsigned long m_posted = 0;
  unsigned long m_finished = 0;
  bool m_stop = false;
  std::thread m_thread;
};

} // namespace engine

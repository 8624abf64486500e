/*
 * Runs batches on one worker thread, using the posted and finished counters to tell callers when
 * their batch is done.
 */
#include "engine/platform/callback_thread.h"

namespace engine {

CallbackThread::CallbackThread() : m_thread([this] { loop(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  m_thread.join();
}

void CallbackThread::runAndWait(std::vector<std::function<void()>> batch) {
  if (batch.empty()) return;
  // Waiting here would deadlock, as this thread would wait for itself.
  if (isThisThread()) {
    for (auto& f : batch) f();
    return;
  }
  std::unique_lock lock(m_mutex);
  // One batch at a time: a second caller waits until the thread is free.
  m_done.wait(lock, [&] { return m_finished == m_posted; });
  m_batch = std::move(batch);
  unsigned long ticket = ++m_posted;
  m_wake.notify_all();
  m_done.wait(lock, [&] { return m_finished >= ticket; });
}

void CallbackThread::loop() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [&] { return m_stop || m_finished < m_posted; });
    // Checked before m_stop, so a batch already posted still runs before the thread ends.
    if (m_finished < m_posted) {
      auto batch = std::move(m_batch);
      m_batch.clear();
      // Unlocked while callbacks run, so they can call runAndWait() themselves.
      lock.unlock();
      for (auto& f : batch)
        if (f) f();
      lock.lock();
      ++m_finished;
      m_done.notify_all();
      continue;
    }
    if (m_stop) return;
  }
}

} // namespace engine

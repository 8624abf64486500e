#pragma once

#include <chrono>

namespace engine {

// Adds the wall time of one call into a library (Bullet, Detour) to a running total, so that a
// bench can tell the libraries' part of a frame from ours. One clock pair per call, nothing
// else: the wrappers put it around each library call they make. Main thread only.
class LibraryTimer {
public:
  explicit LibraryTimer(double& total)
      : m_total(total), m_start(std::chrono::steady_clock::now()) {}
  ~LibraryTimer() {
    m_total += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
  }
  LibraryTimer(const LibraryTimer&) = delete;
  LibraryTimer& operator=(const LibraryTimer&) = delete;

private:
  double& m_total;
  std::chrono::steady_clock::time_point m_start;
};

} // namespace engine

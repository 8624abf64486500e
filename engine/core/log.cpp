/*
 * Funnels the level functions into write, which hands each line to the installed sink, or to
 * stderr when there is none. One mutex guards the sink and keeps lines from interleaving. The two
 * flags are atomic, so they can be changed without that lock.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine::log {
namespace {

// Built on first use, so logging works during static initialisation too.
std::mutex& mutex() {
  static std::mutex m;
  return m;
}
Sink& sink() {
  static Sink s;
  return s;
}
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_echo{false};

void toStderr(Level level, std::string_view line) {
  // A string_view need not end in a null, hence the explicit lengths.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(levelName(level).size()),
               levelName(level).data(), static_cast<int>(line.size()), line.data());
}

} // namespace

std::string_view levelName(Level level) {
  switch (level) {
  case Level::Info:
    return "info";
  case Level::Warning:
    return "warning";
  case Level::Error:
    return "error";
  }
  return "info";
}

void write(Level level, std::string_view line) {
  if (!g_enabled.load()) return;
  // Held while the sink runs, so a sink must not log or call setSink: the mutex is not recursive.
  std::lock_guard lock(mutex());
  if (sink()) {
    sink()(level, line);
    if (g_echo.load()) toStderr(level, line);
  } else {
    toStderr(level, line);
  }
}

void info(std::string_view line) {
  write(Level::Info, line);
}
void trace(std::string_view line) {
  std::string prefixed = "trace: ";
  prefixed.append(line);
  write(Level::Info, prefixed);
}
void warning(std::string_view line) {
  write(Level::Warning, line);
}
void error(std::string_view line) {
  write(Level::Error, line);
}

void setEnabled(bool enabled) {
  g_enabled.store(enabled);
}
bool enabled() {
  return g_enabled.load();
}
void setEcho(bool echo) {
  g_echo.store(echo);
}

// Returns the previous sink so that a caller can put it back; an empty one restores stderr.
Sink setSink(Sink s) {
  std::lock_guard lock(mutex());
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

} // namespace engine::log

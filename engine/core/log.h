#pragma once

#include <functional>
#include <string>
#include <string_view>

// Debug log of the whole process. Any thread may write; lines are delivered whole and in order.
// Tests install a capture sink to assert what was logged; without one, lines go to stderr.
namespace engine::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);
void write(Level level, std::string_view line);
// A line of the runner's --trace output (scene loads, message deliveries, sounds, analytics
// events): written at info level behind "trace: ", so that it can be told from the log around it.
void trace(std::string_view line);

// When disabled, nothing reaches a sink or stderr.
void setEnabled(bool enabled);
bool enabled();

// Replaces the output; an empty sink restores stderr. Returns the previous sink.
Sink setSink(Sink sink);

// Tee: lines also reach stderr while a sink is installed (off by default).
void setEcho(bool echo);

std::string_view levelName(Level level);

} // namespace engine::log

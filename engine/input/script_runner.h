#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/pointer_handler.h"

namespace engine {

// Plays an input script against the running world, as a player would: by touches at widget
// centres and keys, stepping whole frames of the world's frame step. Widget names are object
// names (or path ends, "Menu/Play"); a name means the topmost active clickable widget of that
// name in any UI layer; a click or hold whose touch would land on another widget (a dialog's mask)
// fails, naming that widget. A failing step stops the run with "line N: reason"; a quit of the app
// ends it at that frame. Main thread only.
class ScriptRunner {
public:
  // The game's current state name for "expect screen"; the game installs it once for the
  // process (it is configuration, not state, and survives test resets).
  using StateProvider = std::function<std::string()>;
  static void setStateProvider(StateProvider provider);
  static std::optional<std::string> gameState();

  // Called after every frame the runner steps; false ends the run at that frame, as a quit of
  // the app does (the runner's time limits and signals).
  using FrameHook = std::function<bool()>;
  void setFrameHook(FrameHook hook) { m_frameHook = std::move(hook); }
  // The hook ended the run.
  bool stopped() const { return m_stopped; }

  bool run(const InputScript& script);
  bool runStep(const ScriptStep& step);
  const std::string& error() const { return m_error; }

  // Interactive: reads one step per line from `in`, runs it and after each prints the game state
  // and the active clickable widgets to `out`. Bad or failing lines are reported and skipped; an
  // "expect screen" is checked against `screens` as it is read, as in a script file. Returns
  // false when any step failed.
  bool runConsole(std::istream& in, std::ostream& out, std::span<const std::string> screens = {});

  // Active elements of every UI layer, the layer on top first, each topmost first.
  static std::vector<PointerTarget> targets();
  // The same into `out` (emptied first), for a reader that asks many times a frame and keeps
  // its buffer.
  static void collectTargets(std::vector<PointerTarget>& out);
  static std::optional<PointerTarget> findClickable(const std::string& name);
  // Names of the active clickable widgets, without repeats, in target order.
  static std::vector<std::string> clickableNames();
  // The active widget trees of every layer, one element per line, with texts.
  static std::string dumpUi();

private:
  bool fail(const ScriptStep& step, const std::string& why);
  // Both stop stepping once the app has asked to quit or the frame hook said stop.
  void frames(int n);
  void advance(double seconds);
  void stepFrame();
  bool ended() const;
  std::string m_error;
  FrameHook m_frameHook;
  bool m_stopped = false;
};

} // namespace engine

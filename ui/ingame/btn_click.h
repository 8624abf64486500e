#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/state/game_state.h"

// The click router of the toolkit buttons that take part in routing. A press or click records
// the name of the button's scene object; a click then calls the handler of the screen that the
// current game state names and plays the click sound. The component holds nothing itself.
//
// Screens plug in from their own .cpp with setScreenHandler: the handler reaches the screen
// through its static and does nothing when that static is empty in the scene at hand, so a
// screen missing from a scene is skipped, never dereferenced. The handler table is process
// configuration filled by the install lists and survives test resets. Main thread only.
class BtnClick : public engine::Component {
public:
  using Handler = std::function<void()>;

  // Name of the last pressed or clicked button; only the click-sound choice reads it.
  static std::string btnName;
  // The same name, written right after btnName; the one every screen handler reads.
  static std::string btnname;
  // Set at the start of every click; a handler clears it to silence that click's sound.
  static bool enableClick;

  // The click handler of a state's screen (empty removes the row). The router reads the state
  // once before it dispatches, so a handler may change it.
  static void setScreenHandler(GameState state, Handler handler);
  // The click handler of that state's row; empty when it has none.
  static Handler screenHandler(GameState state);
  // The press handler of a state's screen, called on a press (not on its release).
  static void setPressHandler(GameState state, Handler handler);
  // Runs the click handler of that state's row; false when the state has none.
  static bool callScreenHandler(GameState state);
  static bool hasScreenHandler(GameState state);

  // The number a button name carries after `prefix` ("Level12") or before `suffix` ("3Star"),
  // decimal digits only. Empty, with a log line naming the button, when the name has another
  // form; the handler then ignores the click.
  static std::optional<int> numberAfter(const std::string& name, std::string_view prefix);
  static std::optional<int> numberBefore(const std::string& name, std::string_view suffix);

  // Toolkit events.
  void OnPress(bool isPressed);
  void OnClick();

  static void resetStatics();
  static void describe(engine::ClassBuilder<BtnClick>& c);

private:
  std::string senderName() const;
  static void playClickSound();
};

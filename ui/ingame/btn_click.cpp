/*
 * Records which button was pressed or clicked and passes the event to the handler registered for
 * the current game state. Two tables keyed by state, one for presses and one for clicks, hold the
 * handlers; screens fill them beforehand through the setters. A click writes the static name
 * first, then runs the handler, then picks a sound, so handlers can read the name and veto the
 * sound through the shared flag. The number helpers let handlers turn names into indices.
 */
#include "ui/ingame/btn_click.h"

#include <array>
#include <map>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/widget_input.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/game_state.h"
#include "services/ads.h"

std::string BtnClick::btnName;
std::string BtnClick::btnname;
bool BtnClick::enableClick{};

namespace {

// The rows are configuration, not state: resetStatics leaves them alone.
std::map<GameState, BtnClick::Handler>& clickHandlers() {
  // Built on first use, so a row can be installed before any other code here has run.
  static std::map<GameState, BtnClick::Handler> handlers;
  return handlers;
}

std::map<GameState, BtnClick::Handler>& pressHandlers() {
  static std::map<GameState, BtnClick::Handler> handlers;
  return handlers;
}

bool startsWith(const std::string& s, std::string_view prefix) {
  // compare clamps the length to what the string holds, so a name shorter than the prefix is
  // simply unequal and does not throw.
  return s.compare(0, prefix.size(), prefix) == 0;
}

std::optional<int> digitsOf(std::string_view digits) {
  // A bare "Level" leaves no digits after its prefix and counts as no number, not as zero. A sign
  // or a space is refused by the loop below.
  if (digits.empty()) return std::nullopt;
  for (char ch : digits)
    if (ch < '0' || ch > '9') return std::nullopt;
  return engine::text::parseInt(digits);
}

std::optional<int> numberOrLog(const std::string& name, std::optional<int> n) {
  if (!n) engine::log::warning("BtnClick: button \"" + name + "\" carries no number, ignored");
  return n;
}

} // namespace

void BtnClick::resetStatics() {
  btnName.clear();
  btnname.clear();
  enableClick = true;
}

void BtnClick::describe(engine::ClassBuilder<BtnClick>& c) {
  c.method("OnPress", &BtnClick::OnPress).method("OnClick", &BtnClick::OnClick);
}

std::optional<int> BtnClick::numberAfter(const std::string& name, std::string_view prefix) {
  if (!startsWith(name, prefix)) return numberOrLog(name, std::nullopt);
  // "Level12" with the prefix "Level" leaves "12" and gives 12; "Level12a" leaves "12a" and gives
  // nothing.
  return numberOrLog(name, digitsOf(std::string_view(name).substr(prefix.size())));
}

std::optional<int> BtnClick::numberBefore(const std::string& name, std::string_view suffix) {
  std::string_view whole(name);
  // The length test comes first because the sizes are unsigned: a name shorter than the suffix
  // would wrap the subtraction. "3Star" with "Star" passes and leaves "3".
  if (whole.size() < suffix.size() || whole.substr(whole.size() - suffix.size()) != suffix)
    return numberOrLog(name, std::nullopt);
  return numberOrLog(name, digitsOf(whole.substr(0, whole.size() - suffix.size())));
}

void BtnClick::setScreenHandler(GameState state, Handler handler) {
  // An empty handler erases the row, so a stored handler can be called without testing it.
  if (handler)
    clickHandlers()[state] = std::move(handler);
  else
    clickHandlers().erase(state);
}

BtnClick::Handler BtnClick::screenHandler(GameState state) {
  auto it = clickHandlers().find(state);
  return it != clickHandlers().end() ? it->second : Handler{};
}

void BtnClick::setPressHandler(GameState state, Handler handler) {
  if (handler)
    pressHandlers()[state] = std::move(handler);
  else
    pressHandlers().erase(state);
}

bool BtnClick::hasScreenHandler(GameState state) {
  return clickHandlers().count(state) != 0;
}

bool BtnClick::callScreenHandler(GameState state) {
  auto it = clickHandlers().find(state);
  if (it == clickHandlers().end()) return false;
  // A copy: the handler may replace its own row while it runs.
  Handler handler = it->second;
  handler();
  return true;
}

std::string BtnClick::senderName() const {
  if (engine::GameObject* sender = engine::WidgetInput::currentSender()) return sender->name();
  return gameObject() ? gameObject()->name() : std::string();
}

void BtnClick::OnPress(bool isPressed) {
  btnName = senderName();
  btnname = btnName;
  engine::log::info("OnPress " + btnname);
  if (!isPressed) return;
  // Only a press gets this far; a release has updated the names and stopped above.
  auto it = pressHandlers().find(GameR::gameState);
  if (it == pressHandlers().end()) return;
  Handler handler = it->second;
  handler();
}

void BtnClick::OnClick() {
  // A full-screen advertisement still covers the screen: the click never reached a button.
  if (Ads::bShowAdmobIng) return;
  // Raised again before each dispatch, since an earlier handler may have left it cleared.
  enableClick = true;
  btnName = senderName();
  btnname = btnName;
  GameState state = GameR::gameState;
  engine::log::info("GameState:" + gameStateName(state));
  engine::log::info("btnname:" + btnname);
  callScreenHandler(state);
  if (!enableClick) return;
  playClickSound();
}

void BtnClick::playClickSound() {
  // The scene with build index 0 uses the menu's sounds, chosen by button name; other scenes share
  // one click sound.
  if (engine::World::get().activeScene().buildIndex != 0) {
    if (auto* play = GameSoundResPlayR::gameSoundResPlayR.get()) play->ButtonClick();
    return;
  }
  GameSoundResR* menu = GameSoundResR::gameSoundRes.get();
  if (!menu) return;
  if (startsWith(btnName, "XSprite") || startsWith(btnName, "Fight")) {
    menu->PlayButtonClick();
  } else if (btnName == "BackButton") {
    menu->PlayBack();
  } else if (btnname == "MainButton2" || btnname == "SubButton2" || btnname == "BuyButton" ||
             btnname == "UpdateSub") {
    // These buttons play their own sound or none.
  } else {
    menu->ButtonClick();
  }
}

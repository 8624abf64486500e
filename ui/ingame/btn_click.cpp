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
#include "services/ads.h"

std::string BtnClick::btnName;
std::string BtnClick::btnname;
bool BtnClick::enableClick = true;

namespace {

const bool kRegistered = engine::registerComponent<BtnClick>("BtnClick");
const bool kReset = [] {
  engine::World::registerStaticReset([] {
    BtnClick::btnName.clear();
    BtnClick::btnname.clear();
    BtnClick::enableClick = true;
  });
  return true;
}();

std::map<GameState, BtnClick::Handler>& clickHandlers() {
  static std::map<GameState, BtnClick::Handler> handlers;
  return handlers;
}

std::map<GameState, BtnClick::Handler>& pressHandlers() {
  static std::map<GameState, BtnClick::Handler> handlers;
  return handlers;
}

// Names as the debug log shows them; unused numbers print as the number.
std::string stateName(GameState state) {
  static const std::map<GameState, const char*> names = {
      {GameState::GAMEPLAY, "GAMEPLAY"},
      {GameState::MAP, "MAP"},
      {GameState::WEAPON, "WEAPON"},
      {GameState::EQUIP, "EQUIP"},
      {GameState::SHOP2, "SHOP2"},
      {GameState::Attribute, "Attribute"},
      {GameState::QGAMEOVER, "QGAMEOVER"},
      {GameState::RECOMMANDEQUIPED, "RECOMMANDEQUIPED"},
      {GameState::SETTING, "SETTING"},
      {GameState::LEVEL, "LEVEL"},
      {GameState::MODE, "MODE"},
      {GameState::QAICOUNTSETTING, "QAICOUNTSETTING"},
      {GameState::PAUSE, "PAUSE"},
      {GameState::PROGRESS, "PROGRESS"},
      {GameState::UPGRADEDEFENSE, "UPGRADEDEFENSE"},
      {GameState::LEVELSELECT, "LEVELSELECT"},
      {GameState::UPGRADETJ, "UPGRADETJ"},
      {GameState::WPTJ, "WPTJ"},
      {GameState::GIFT, "GIFT"},
      {GameState::KEFU, "KEFU"},
      {GameState::EXCHANGE, "EXCHANGE"},
      {GameState::NEWPGIFT, "NEWPGIFT"},
      {GameState::MENU, "MENU"},
      {GameState::LEVELINFO, "LEVELINFO"},
      {GameState::EXIT, "EXIT"},
      {GameState::RATE, "RATE"},
      {GameState::SHOP, "SHOP"},
      {GameState::PRE, "PRE"},
      {GameState::GOLDEN, "GOLDEN"},
      {GameState::SET, "SET"},
      {GameState::COST, "COST"},
      {GameState::NATURE, "NATURE"},
      {GameState::LEVELINFOR, "LEVELINFOR"},
      {GameState::WEAPONINFOR, "WEAPONINFOR"},
      {GameState::GAME, "GAME"},
      {GameState::GAMEPAUSE, "GAMEPAUSE"},
      {GameState::BALANCE, "BALANCE"},
      {GameState::UPDATE, "UPDATE"},
      {GameState::CODE, "CODE"},
      {GameState::RANK, "RANK"},
      {GameState::DEFENSE, "DEFENSE"},
      {GameState::LOADING, "LOADING"},
      {GameState::CONTINUE, "CONTINUE"},
      {GameState::FREEMORG, "FREEMORG"},
      {GameState::MAPDLG, "MAPDLG"},
      {GameState::GRENADESHOP, "GRENADESHOP"},
      {GameState::MEDICALSHOP, "MEDICALSHOP"},
      {GameState::NOCOINS, "NOCOINS"},
      {GameState::GETMSG, "GETMSG"},
      {GameState::WPRECOMMEND, "WPRECOMMEND"},
      {GameState::DEFENSEDLG, "DEFENSEDLG"},
      {GameState::GUIDEPLAY, "GUIDEPLAY"},
      {GameState::GUIDEMENU, "GUIDEMENU"},
      {GameState::RECOMMANDUI, "RECOMMANDUI"},
      {GameState::OVERRESULT, "OVERRESULT"},
      {GameState::NONE, "NONE"},
  };
  auto it = names.find(state);
  return it != names.end() ? it->second : std::to_string(static_cast<int>(state));
}

bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

std::optional<int> digitsOf(std::string_view digits) {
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

void BtnClick::describe(engine::ClassBuilder<BtnClick>& c) {
  c.method("OnPress", &BtnClick::OnPress).method("OnClick", &BtnClick::OnClick);
}

std::optional<int> BtnClick::numberAfter(const std::string& name, std::string_view prefix) {
  if (!startsWith(name, prefix)) return numberOrLog(name, std::nullopt);
  return numberOrLog(name, digitsOf(std::string_view(name).substr(prefix.size())));
}

std::optional<int> BtnClick::numberBefore(const std::string& name, std::string_view suffix) {
  std::string_view whole(name);
  if (whole.size() < suffix.size() || whole.substr(whole.size() - suffix.size()) != suffix)
    return numberOrLog(name, std::nullopt);
  return numberOrLog(name, digitsOf(whole.substr(0, whole.size() - suffix.size())));
}

void BtnClick::setScreenHandler(GameState state, Handler handler) {
  if (handler)
    clickHandlers()[state] = std::move(handler);
  else
    clickHandlers().erase(state);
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
  auto it = pressHandlers().find(GameR::gameState);
  if (it == pressHandlers().end()) return;
  Handler handler = it->second;
  handler();
}

void BtnClick::OnClick() {
  // A full-screen advertisement still covers the screen: the click never reached a button.
  if (Ads::bShowAdmobIng) return;
  enableClick = true;
  btnName = senderName();
  btnname = btnName;
  GameState state = GameR::gameState;
  engine::log::info("GameState:" + stateName(state));
  engine::log::info("btnname:" + btnname);
  callScreenHandler(state);
  if (!enableClick) return;
  playClickSound();
}

void BtnClick::playClickSound() {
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

/*
 * Turns GameState values into text through one table that both public functions read. The table is
 * a std::map keyed by the state, which sorts by enum number whatever the order of the entries, and
 * gameStateNames relies on that for its order. A state added to the enum needs an entry here as
 * well, or it prints as a bare number and is absent from the list of names.
 */
#include "game/state/game_state.h"

#include <map>

namespace {

// Names as the debug log shows them; unused numbers print as the number.
const std::map<GameState, const char*>& stateNames() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. Of two entries with the same state, the first would win without an error.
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
  return names;
}

} // namespace

std::string gameStateName(GameState state) {
  // find leaves the table unchanged for an unknown number. GameState::MENU gives "MENU", while a
  // value of 15 has no entry and gives "15".
  auto it = stateNames().find(state);
  return it != stateNames().end() ? it->second : std::to_string(static_cast<int>(state));
}

std::vector<std::string> gameStateNames() {
  std::vector<std::string> out;
  // The walk is ascending, so "GAMEPLAY" comes first and "NONE" last, with nothing for 15, 48 and
  // 55.
  for (const auto& [state, name] : stateNames()) out.emplace_back(name);
  return out;
}

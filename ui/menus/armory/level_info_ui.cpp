/*
 * Fills and shows the briefing for ZombieQModeManager::curSelectLevel, which the level list sets
 * before it calls ShowLevelInfo. The goals are text templates whose '$' gives way to a number
 * worked out from the level. The panel lies over the level list without hiding it, so "Close" only
 * hides the briefing and sets the state back to LEVEL.
 */
#include "ui/menus/armory/level_info_ui.h"

#include "engine/core/text.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween_kinds.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/state/game_r.h"
#include "game/state/game_string_r.h"
#include "game/state/map_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/upgrade_tj_ui.h"

engine::Ref<LevelInfoUI> LevelInfoUI::levelInfoUIScript;

namespace {

// Only the first '$' is replaced, and a text without one comes back unchanged. The text is taken
// by value, so the shared template keeps its '$' for the next briefing.
std::string withValue(std::string text, int value) {
  if (auto at = text.find('$'); at != std::string::npos)
    text.replace(at, 1, engine::text::formatInt(value));
  return text;
}

} // namespace

// From level 3 the count rises by 3 every three levels and starts over every twenty: level 3 gives
// 2/3*3+3 = 3, level 4 gives 6, level 19 gives 21. At level 20 the division -1/3 truncates to 0,
// so the count is 3 again.
int LevelInfoUI::killCount(int l) {
  return l < 3 ? 1 : ((l % 20) - 1) / 3 * 3 + 3;
}

int LevelInfoUI::bossCount(int l) {
  return l % 10 == 0 ? 2 : 1;
}

void LevelInfoUI::resetStatics() {
  levelInfoUIScript.reset();
}

void LevelInfoUI::describe(engine::ClassBuilder<LevelInfoUI>& c) {
  c.field("levelSelectedUI", &LevelInfoUI::levelSelectedUI)
      .field("task1", &LevelInfoUI::task1)
      .field("task2", &LevelInfoUI::task2)
      .field("task3", &LevelInfoUI::task3)
      .field("bgScale", &LevelInfoUI::bgScale)
      .field("title", &LevelInfoUI::title)
      .method("LevelSelectedBtnResponse", &LevelInfoUI::LevelSelectedBtnResponse);
}

void LevelInfoUI::awake() {
  levelInfoUIScript = this;
  uiHelpers::setActive(levelSelectedUI, false);
}

void LevelInfoUI::onDestroy() {
  if (levelInfoUIScript.get() == this) levelInfoUIScript.reset();
}

void LevelInfoUI::ShowLevelInfo() {
  GameR::gameState = GameState::LEVELSELECT;
  if (engine::TweenScale* tween = bgScale.get()) {
    // Rewound first, so that the panel scales in from the start at each opening.
    tween->resetToBeginning();
    tween->playForward();
  }
  uiHelpers::setActive(levelSelectedUI, true);
  const int l = ZombieQModeManager::curSelectLevel;
  uiHelpers::setText(task1, withValue(GameStringR::task1, killCount(l)));
  uiHelpers::setText(task2, withValue(GameStringR::task2, killCount(l)));
  uiHelpers::setText(task3, withValue(GameStringR::task3, bossCount(l)));
  if (GameR::mapManager)
    if (MapR* map = GameR::mapManager->GetCurMap()) uiHelpers::setText(title, map->name);
}

void LevelInfoUI::LevelSelectedBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "Start") {
    uiHelpers::setActive(levelSelectedUI, false);
    if (UpgradeTjUI* dialog = UpgradeTjUI::upgradeTjUIScript.get()) dialog->ShowUpgradeTj(true);
  } else if (name == "Close") {
    uiHelpers::setActive(levelSelectedUI, false);
    GameR::gameState = GameState::LEVEL;
  }
}

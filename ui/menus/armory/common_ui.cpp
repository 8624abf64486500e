/*
 * Shows coins and mode, and steers the player between the armory screens. CommonBtnResponse()
 * takes GameR::gameState as the place the player is at, closes that screen and opens the next.
 * "BeginButtom" leads from the armory tabs to the equipment overview, then to the map, and from
 * there into the game or, in zombie mode, to the level choice and its briefing. Other screens call
 * UpdateCommon() after they spend coins, because the labels don't follow the record by themselves.
 */
#include "ui/menus/armory/common_ui.h"

#include "engine/core/text.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/state/game_r.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/aesw_comm.h"
#include "ui/menus/armory/level_info_ui.h"
#include "ui/menus/armory/level_ui.h"
#include "ui/menus/armory/map_ui.h"
#include "ui/menus/armory/mode_ui.h"
#include "ui/menus/armory/recommand_equiped.h"

engine::Ref<CommonUI> CommonUI::commonUIScript;

void CommonUI::resetStatics() {
  commonUIScript.reset();
}

void CommonUI::describe(engine::ClassBuilder<CommonUI>& c) {
  c.field("coins", &CommonUI::coins)
      .field("mode", &CommonUI::mode)
      .field("modeSprite", &CommonUI::modeSprite)
      .method("UpdateCommon", &CommonUI::UpdateCommon)
      .method("CommonBtnResponse", &CommonUI::CommonBtnResponse);
}

void CommonUI::awake() {
  commonUIScript = this;
  UpdateCommon();
}

void CommonUI::onDestroy() {
  if (commonUIScript.get() == this) commonUIScript.reset();
}

void CommonUI::UpdateCommon() {
  // Coins and badge are handled apart: without a player record the coins keep their text, and the
  // badge can still change.
  if (PlayerR* p = uiHelpers::player())
    uiHelpers::setText(coins, engine::text::formatInt(p->coins));
  engine::Sprite* badge = modeSprite.get();
  if (!badge || !GameR::modeManager) return;
  switch (GameR::modeManager->curMode) {
  case GameMode::CompetitiveMode:
    badge->setSpriteName("competive");
    break;
  case GameMode::ZombieMode:
    badge->setSpriteName("zombie 1");
    break;
  case GameMode::EliteMode:
    badge->setSpriteName("elite");
    break;
  default:
    break; // the badge keeps what it showed
  }
}

void CommonUI::CommonBtnResponse() {
  const std::string& name = BtnClick::btnname;
  // A copy, so the branches go by the state at the click even if a screen called below writes
  // gameState.
  const GameState state = GameR::gameState;
  if (name == "SwitchMode") {
    if (state == GameState::MAP) {
      if (MapUI* map = MapUI::mapScript.get()) map->ShowMap(false);
    } else if (state == GameState::WEAPON) {
      if (AESWComm* frame = AESWComm::aeswComm.get()) frame->hideSubPanels();
    } else if (state == GameState::RECOMMANDEQUIPED) {
      if (RecommandEquiped* overview = RecommandEquiped::recommandEquipedScript.get())
        overview->ShowRecommandEquiped(false);
    }
    // Runs for every state, also those with nothing to close above.
    if (ModeUI* modes = ModeUI::modeUIScript.get()) modes->ShowMode(true);
    return;
  }
  if (name != "BeginButtom") return;
  switch (state) {
  case GameState::MAP:
    // Zombie mode needs a level first, so the map gives way to the level screen. Any other mode
    // starts from the map at once, and so does a missing mode manager.
    if (GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode) {
      if (MapUI* map = MapUI::mapScript.get()) map->ShowMap(false);
      if (LevelUI* levels = LevelUI::levelUIScript.get()) levels->ShowLevel(true);
    } else if (MapUI* map = MapUI::mapScript.get()) {
      map->StartGame();
    }
    break;
  case GameState::WEAPON:
  case GameState::EQUIP:
  case GameState::SHOP2:
  case GameState::Attribute:
    // The four tabs share one step, since hiding the frame is the same whichever tab is open.
    if (AESWComm* frame = AESWComm::aeswComm.get()) frame->ShowAESWComm(false);
    if (RecommandEquiped* overview = RecommandEquiped::recommandEquipedScript.get())
      overview->ShowRecommandEquiped(true);
    break;
  case GameState::RECOMMANDEQUIPED:
    if (RecommandEquiped* overview = RecommandEquiped::recommandEquipedScript.get())
      overview->ShowRecommandEquiped(false);
    if (MapUI* map = MapUI::mapScript.get()) map->ShowMap(true);
    break;
  case GameState::LEVEL:
    // Set before the briefing opens, so that the level is already chosen when ShowLevelInfo()
    // runs. The level reached so far is taken; without a mode manager the former choice stands.
    if (GameR::modeManager)
      ZombieQModeManager::curSelectLevel = GameR::modeManager->zombieModeLevel;
    if (LevelInfoUI* briefing = LevelInfoUI::levelInfoUIScript.get()) briefing->ShowLevelInfo();
    break;
  default:
    break;
  }
}

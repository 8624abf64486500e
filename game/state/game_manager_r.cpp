/*
 * Keeps the saved progress flags and sets up each mission. The constructor reads the flags from
 * PlayerPrefs, and the set_ methods write a changed one back through storeInt or storeBool.
 * StartGame runs a mission's opening in order: clear the scene, create map and roles, equip the
 * gun, work out health and crosshair size, then show the HUD. It skips managers and UI objects
 * that do not exist. SetPlayerPosition places the player as a separate step.
 */
#include "game/state/game_manager_r.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_string_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/map_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_prefs.h"
#include "game/state/player_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "game/state/weapon_manager_r.h"
#include "ui/ingame/adjust_gui.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/show_message.h"

using Persist::PlayerPrefs;

int GameManagerR::rewardCoins{};

void GameManagerR::resetStatics() {
  rewardCoins = 0;
}

namespace {

// Memory and store change together, and each call asks for its own save.
void storeInt(const char* key, int& field, int value) {
  field = value;
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Flush();
}

void storeBool(const char* key, bool& field, bool value) {
  field = value;
  PlayerPrefs::SetBool(key, value);
  PlayerPrefs::Flush();
}

// With no object carrying the tag, the loop does nothing.
void destroyTagged(const char* tag) {
  auto& world = engine::World::get();
  for (engine::GameObject* object : world.findAllWithTag(tag)) world.destroy(object);
}

int zombieLevel() {
  return ZombieQModeManager::curSelectLevel;
}

void logGun(const char* what, int gun) {
  engine::log::info(std::string(what) + engine::text::formatInt(gun));
}

} // namespace

// Must be constructed after GameR::sensitivityValue is loaded, because the first-start check below
// reads it. Missing keys fall back to the second argument, so a new install begins with both
// guides on and the counters at 0.
GameManagerR::GameManagerR() {
  guidePlay = true;
  guideMenu = true;
  ydcount = PlayerPrefs::GetInt(YDSTR, 0);
  guidePlay = PlayerPrefs::GetBool(GUIDE_PLAY_STR, true);
  guidedPlayStep = PlayerPrefs::GetInt(GUIDED_PLAY_STEP_STR, 0);
  guideMenu = PlayerPrefs::GetBool(GUIDE_MENU_STR, true);
  guidedMenuStep = PlayerPrefs::GetInt(GUIDED_MENU_STEP_STR, 0);
  playCount = PlayerPrefs::GetInt(PLAY_COUNT, 0);
  bStartGift = PlayerPrefs::GetBool(BOOL_START_GIFT, false);
  bRecommandWp = PlayerPrefs::GetBool(BOOL_RECOMMAND_WP, false);
  bStartedGame = PlayerPrefs::GetBool(STARTED_GAME, false);
  if (!bStartedGame) {
    // A value of 0.15 becomes 0.5, while exactly 0.2 stays. SetSensitivityValue also stores the
    // result.
    if (GameR::sensitivityValue < 0.2f) GameR::SetSensitivityValue(0.5f);
    // Reaches the disk with the next save; this run still counts as the first.
    PlayerPrefs::SetBool(STARTED_GAME, true);
  }
}

// Clearing has to come before CreateModeRoles, or roles created with one of the cleared tags would
// be destroyed again. The order matters for health too: the base is assigned first and the zombie
// bonus is added to it.
void GameManagerR::StartGame() {
  rewardCoins = 0;
  ClearAll();
  ClearEffect();
  if (GameR::mapManager) GameR::mapManager->CreateMap();
  if (GameR::modeManager) GameR::modeManager->CreateModeRoles();
  WeaponManagerR* weapons = GameR::weaponManager.get();
  if (weapons) {
    weapons->EquipeCurSelectedGun();
    logGun("StartGame current gun: ", weapons->getCurSelectedGun());
  }

  PlayerR* player = PlayerRManager::player.get();
  PropManagerR* props = GameR::propManager.get();
  int health = 100;
  // Armour counts only while the selected one has a count above 0: power 50 gives 150, none leaves
  // 100. The count check also comes before the pointer from getCurSelectedArmor is used.
  if (props && props->getCurSelectedArmorCount() > 0) health += props->getCurSelectedArmor()->power;
  if (player) player->blood = static_cast<float>(health);

  float spread = 20.0f;
  // Gloves replace the default spread instead of adding to it: power 12 at an xScale of 1.5 gives
  // 18, against 30 without gloves.
  if (props && props->getCurSelectedGlovesCount() > 0)
    spread = static_cast<float>(props->getCurSelectedGloves()->power);
  ArmR::lSize = AdjustGui::xScale * spread;

  // Only this mode adds a defence bonus, taken from the player's level and the selected zombie
  // level, on top of the armour.
  if (GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode) {
    int level = zombieLevel();
    if (player) player->blood += NumericalZombieModeManager::getPlayerDefense(player->level, level);
    if (ShowMessage* toast = ShowMessage::msg.get()) toast->showMsg(needKillText(level));
  }

  if (player) engine::log::info("StartGame health: " + engine::text::formatFloat(player->blood));
  bGameOver = false;

  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->ShowPlay(true);

  if (weapons) {
    logGun("StartGame current gun: ", weapons->getCurSelectedGun());
    logGun("StartGame main gun: ", weapons->getCurSelectedMainGun());
    logGun("StartGame secondary gun: ", weapons->getCurSelectedSubGun());
  }

  if (GameResR* res = GamePlayR::gameRes.get()) engine::RenderSettings::setSkybox(res->skybox1);
}

std::string GameManagerR::needKillText(int zombieLevel) {
  return engine::text::replaceAll(
      GameStringR::needKill, "$",
      engine::text::formatInt(NumericalZombieModeManager::killGoal(zombieLevel)));
}

void GameManagerR::ClearAll() {
  for (const char* tag : {"GangstersDeath", "Gangsters", "Medical", "Zombie", "ZombieDeath"})
    destroyTagged(tag);
}

void GameManagerR::ClearEffect() {
  for (const char* tag : {"EF", "Egg"}) destroyTagged(tag);
}

// StartGame does not call this, so its own clearing passes over objects tagged MAP.
void GameManagerR::ClearMap() {
  destroyTagged("MAP");
}

void GameManagerR::SetPlayerPosition() {
  auto& world = engine::World::get();
  engine::GameObject* points = world.findWithTag("PlayerPosition");
  if (!points) {
    engine::log::warning("SetPlayerPosition: no object tagged \"PlayerPosition\"");
    return;
  }
  // Map numbers start at 1 and are used in the node names, while GetMapByIndex counts from 0: map
  // 3 reads record 2 and looks for "Map3".
  int map = GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 1;
  MapR* record = GameR::mapManager ? GameR::mapManager->GetMapByIndex(map - 1) : nullptr;
  int k = GangsterManagerS::positionIndex(GangsterManagerS::curSelectLevel,
                                          record ? record->playerPosCount : 0);
  // A map whose record counts no positions (the fifth) keeps the player where its scene put
  // them when it has no start point: that is its design, not a fault to report.
  const bool pointsExpected = !record || record->playerPosCount > 0;
  std::string mapNode = "Map" + engine::text::formatInt(map);
  engine::GameObject* group = points->findChild(mapNode);
  if (!group) {
    if (pointsExpected)
      engine::log::warning("SetPlayerPosition: no start points \"" + mapNode + "\"");
    return;
  }
  std::string pointNode = "PlayerPos" + engine::text::formatInt(k);
  engine::GameObject* start = group->findChild(pointNode);
  if (!start) {
    if (pointsExpected)
      engine::log::warning("SetPlayerPosition: no start point \"" + mapNode + "/" + pointNode +
                           "\"");
    return;
  }
  // The start point is split between two objects: its position goes to the player, its rotation to
  // the camera. If one of them is missing, the other is still set.
  if (engine::GameObject* player = world.findWithTag("Player"))
    player->transform().setPosition(start->transform().position());
  if (engine::GameObject* camera = world.findWithTag("FPSCamera"))
    camera->transform().setRotation(start->transform().rotation());
}

// Counting from 0, the seventh call stores 7 and the eighth only raises memory to 8, so the next
// run loads 7 again.
void GameManagerR::AddYDCount() {
  ydcount += 1;
  if (ydcount <= 7) {
    PlayerPrefs::SetInt(YDSTR, ydcount);
    PlayerPrefs::Flush();
  }
}

void GameManagerR::set_PlayCount(int value) {
  storeInt(PLAY_COUNT, playCount, value);
}
void GameManagerR::set_GuidePlay(bool value) {
  storeBool(GUIDE_PLAY_STR, guidePlay, value);
}
void GameManagerR::set_GuidedPlayStep(int value) {
  storeInt(GUIDED_PLAY_STEP_STR, guidedPlayStep, value);
}
void GameManagerR::set_GuideMenu(bool value) {
  storeBool(GUIDE_MENU_STR, guideMenu, value);
}
void GameManagerR::set_GuidedMenuStep(int value) {
  storeInt(GUIDED_MENU_STEP_STR, guidedMenuStep, value);
}
void GameManagerR::set_BStartGift(bool value) {
  storeBool(BOOL_START_GIFT, bStartGift, value);
}
void GameManagerR::set_BRecommandWp(bool value) {
  storeBool(BOOL_RECOMMAND_WP, bRecommandWp, value);
}

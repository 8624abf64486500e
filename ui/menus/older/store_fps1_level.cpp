// The level tab of the older store: modes, maps, the level grid and the mission load.
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_op.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/scene_load_progress.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/older/level_info_fps1.h"
#include "ui/menus/older/older_click.h"
#include "ui/menus/older/store_fps1.h"

namespace {

using uiHelpers::setActive;
using uiHelpers::setText;

// Maps 1 and 2 can be chosen without an active record or a purchase; chooseMap applies that check
// from map 3 on.
constexpr int kFreeMaps = 2;

// With no mode manager this answers SniperMode, which falls into the default branch of the
// switches below, so neither the level grid nor the AI panel is switched.
GameMode currentMode() {
  return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode;
}

// Map numbers count from 1, while the manager lookups and level queries take an index from 0,
// which is why callers subtract 1.
int currentMap() {
  return GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1;
}

// The selected level of the current mode's manager; null for modes without a level grid.
int* modeSelectedLevel() {
  // The address of the manager's own static is returned so that callers can both read the
  // selection and write it back for the mission.
  switch (currentMode()) {
  case GameMode::HostageRescue:
    return &HostageRescueModeManager::curSelectLevel;
  case GameMode::BreakBomb:
    return &BreakBombModeManager::curSelectLevel;
  default:
    return nullptr;
  }
}

void paint(engine::GameObject* cell, uint8_t r, uint8_t g, uint8_t b) {
  // A missing cell, background or sprite is skipped. The alpha stays at 219 whatever colour is
  // asked for.
  engine::GameObject* bg = cell ? cell->findChild("Background") : nullptr;
  if (engine::Sprite* s = bg ? bg->get<engine::Sprite>() : nullptr) s->setColor32(r, g, b, 219);
}

// Unlike paint, this needs a non-null cell. With 2 stars, Stars1 and Stars2 are shown and Stars3
// is hidden; 0 hides all three.
void starsOf(engine::GameObject* cell, int stars) {
  for (int s = 1; s <= 3; ++s)
    if (engine::GameObject* star = cell->findChild("Stars" + std::to_string(s)))
      star->setActive(s <= stars);
}

} // namespace

// The highest level open on the current map in the current mode. Levels above it are drawn grey
// and refuse clicks. Without a manager or a level grid the answer is 1.
int StoreFps1::reachedLevel() const {
  if (!GameR::modeManager) return 1;
  int map = currentMap() - 1;
  switch (currentMode()) {
  case GameMode::HostageRescue:
    return GameR::modeManager->getHostageRescueModeLevel(map);
  case GameMode::BreakBomb:
    return GameR::modeManager->getBombBreakModeLevel(map);
  default:
    return 1;
  }
}

// Redraws the whole tab. Pass true to keep the level the player has picked, or false to move the
// selection to the highest level reached, as after a change of mode, map or page.
void StoreFps1::ShowLevel(bool bSelectedLevel) {
  ShowMode();
  GameR::gameState = GameState::LEVEL;
  showTab(mapFps1);
  ShowSelectedTab(static_cast<int>(Tab::Level));
  for (size_t k = 0; k < maps.size(); ++k) {
    engine::GameObject* entry = maps[k].get();
    if (!entry) continue;
    entry->setActive(static_cast<int>(k) == currentMap() - 1);
    // The lock is looked up under the entry's parent, not the entry, because the entry itself is
    // hidden whenever its map is not the current one.
    engine::GameObject* lock = entry->parent() ? entry->parent()->findChild("lock COIN") : nullptr;
    MapR* record =
        GameR::mapManager ? GameR::mapManager->GetMapByIndex(static_cast<int>(k)) : nullptr;
    if (!lock || !record) continue;
    lock->setActive(!record->active);
    if (!record->active)
      if (engine::GameObject* result = lock->findChild("Result"))
        if (auto* label = result->get<engine::Label>())
          label->setText(engine::text::formatFloat(record->price));
  }
  // Competitive mode swaps the level grid for the enemy count and AI controls, and the two mission
  // modes do the reverse. Other modes leave the panels as they were.
  switch (currentMode()) {
  case GameMode::CompetitiveMode:
    setActive(gangsterAndAiSet, true);
    setActive(level, false);
    setActive(lr, false);
    ShowAiAndECount();
    break;
  case GameMode::HostageRescue:
  case GameMode::BreakBomb:
    setActive(gangsterAndAiSet, false);
    setActive(lr, true);
    setActive(level, true);
    ShowMapsInfo(bSelectedLevel);
    break;
  default:
    break;
  }
  updateStoreFps1();
}

// The indexes follow the order of selectModes, which matches the numbers in the button names: 0
// for competitive, 1 for bomb, 2 for hostage.
void StoreFps1::ShowMode() {
  switch (currentMode()) {
  case GameMode::CompetitiveMode:
    setText(modeDesc, "SET COUNT AND AI");
    ShowSelectedMode(0);
    break;
  case GameMode::BreakBomb:
    setText(modeDesc, "CHOOSE LEVEL");
    ShowSelectedMode(1);
    break;
  case GameMode::HostageRescue:
    setText(modeDesc, "CHOOSE LEVEL");
    ShowSelectedMode(2);
    break;
  default:
    break;
  }
}

void StoreFps1::ShowSelectedMode(int modeIndex) {
  for (size_t i = 0; i < selectModes.size(); ++i)
    setActive(selectModes[i], static_cast<int>(i) == modeIndex);
}

void StoreFps1::ShowMapsInfo(bool bSelectedLevel) {
  const int reached = reachedLevel();
  int* selected = modeSelectedLevel();
  // The selection lives both in curSelectLevel and in the mode manager. Either the manager's value
  // is copied here, or both are set to the reached level, so they agree before the cells are
  // drawn.
  if (bSelectedLevel) {
    if (selected) curSelectLevel = *selected;
  } else {
    curSelectLevel = reached;
    if (selected) *selected = reached;
  }
  engine::GameObject* grid = level.get();
  for (int i = 1; i <= levelCount; ++i) {
    engine::GameObject* cell = grid ? grid->findChild("Level" + std::to_string(i)) : nullptr;
    if (!cell) continue;
    // Cells are reused for every page. If levelCount were 10, cell 3 on page 2 would show level 3
    // + 10 * 2 = 23.
    const int n = i + levelCount * curPage;
    if (engine::GameObject* num = cell->findChild("Num1"))
      if (auto* label = num->get<engine::Label>()) label->setText(engine::text::formatInt(n));
    if (reached < n) {
      paint(cell, 56, 56, 56);
      starsOf(cell, 0);
    } else {
      paint(cell, 56, 255, 56);
      starsOf(cell, GameR::modeManager
                        ? GameR::modeManager->getStars(currentMode(), currentMap() - 1, n)
                        : 0);
    }
    // Painted last so that the selection colour covers the green or grey chosen above.
    if (n == curSelectLevel) paint(cell, 255, 191, 0);
    engine::log::info("StoreFps1: level " + std::to_string(n) + " reached " +
                      std::to_string(reached) + " selected " + std::to_string(curSelectLevel));
  }
}

void StoreFps1::ShowAiAndECount() {
  setText(eCount, engine::text::formatInt(GangsterQModeManager::eCount));
  if (engine::Slider* s = eAiSlider.get()) {
    // The flag makes AiSliderChange ignore the event raised by this fill, so showing the value
    // does not count as a change by the player.
    m_fillingSliders = true;
    s->setValue(static_cast<float>(GangsterQModeManager::ai) / 100.0f);
    m_fillingSliders = false;
  }
}

void StoreFps1::AiSliderChange() {
  engine::Slider* s = eAiSlider.get();
  if (m_fillingSliders || !s) return;
  // The slider holds a fraction and the manager a whole percentage. The cast drops the remainder,
  // so 0.456 is stored as 45.
  GangsterQModeManager::ai = static_cast<int>(s->value() * 100.0f);
}

void StoreFps1::chooseMap(int n) {
  MapManagerR* mapsTable = GameR::mapManager.get();
  MapR* record = mapsTable ? mapsTable->GetMapByIndex(n - 1) : nullptr;
  if (!record) return;
  if (n > kFreeMaps && !record->active) {
    // The purchase must succeed before the map is activated. When it fails, the current map and
    // the screen stay as they were. The price loses its fraction in the cast.
    if (Shop::Buy(1, static_cast<int>(record->price), true) <= 0) return;
    record->set_Active(true);
  }
  mapsTable->SetCurMapIndex(n);
  ShowLevel(false);
}

// The level tab's buttons; false for a name that is not one of them.
bool StoreFps1::levelTabClick(const std::string& name) {
  bool sound = true;
  if (name == "LevelBtn") {
    ShowLevel(false);
  } else if (name == "01CompetitiveBtn" || name == "02BreakBombBtn" ||
             name == "03RescueHostageBtn") {
    GameMode mode = name == "01CompetitiveBtn" ? GameMode::CompetitiveMode
                    : name == "02BreakBombBtn" ? GameMode::BreakBomb
                                               : GameMode::HostageRescue;
    if (GameR::modeManager) GameR::modeManager->setCurMode(mode);
    ShowLevel(false);
  } else if (name.rfind("mission0", 0) == 0) {
    auto n = BtnClick::numberAfter(name, "mission");
    if (n && *n >= 1 && *n <= MapManagerR::mapCount())
      chooseMap(*n);
    else if (n)
      engine::log::warning("StoreFps1: no map for \"" + name + "\"");
  } else if (name == "NextBtn") {
    // The page has to change before the redraw, since the level numbers are computed from curPage.
    ++curPage;
    ShowLevel(false);
  } else if (name == "PreBtn") {
    // On page 0 the click is still consumed, but nothing moves and no sound is played.
    sound = curPage >= 1;
    if (sound) {
      --curPage;
      ShowLevel(false);
    }
  } else if (name == "Add") {
    ++GangsterQModeManager::eCount;
    setText(eCount, engine::text::formatInt(GangsterQModeManager::eCount));
  } else if (name == "Reduce") {
    // The count can be lowered only from 3 or more, so this button never takes it below 2.
    sound = GangsterQModeManager::eCount >= 3;
    if (sound) {
      --GangsterQModeManager::eCount;
      setText(eCount, engine::text::formatInt(GangsterQModeManager::eCount));
    }
  } else if (name == "PlayBtn") {
    // Hostage rescue opens its briefing instead of loading; the other modes start the scene load
    // at once.
    if (currentMode() == GameMode::HostageRescue) {
      if (LevelInfoFps1* briefing = LevelInfoFps1::levelInfoFps1.get())
        briefing->ShowLevelInfo(true);
    } else {
      loadScene();
      ShowProgressUI();
    }
  } else if (name.rfind("WeaponW", 0) == 0) {
    auto n = BtnClick::numberAfter(name, "WeaponW");
    // Returning here claims the click without the click sound.
    if (!n) return true;
    if (*n < 1 || !GameR::weaponManager || !GameR::weaponManager->GetWeapon(*n - 1)) {
      engine::log::warning("StoreFps1: no gun for \"" + name + "\"");
      return true;
    }
    curWp = *n - 1;
    // The button number counts from 1 and the weapon index from 0, so "WeaponW1" selects weapon 0.
    ShowWp();
  } else if (name.rfind("Level", 0) == 0) {
    // "LevelBtn" also starts with this prefix, so its exact test has to come earlier in the chain.
    auto cell = BtnClick::numberAfter(name, "Level");
    if (!cell) return true;
    // The same formula as in ShowMapsInfo, so the click refers to the number drawn on the cell.
    const int n = *cell + levelCount * curPage;
    engine::log::info("level:" + std::to_string(n));
    if (n <= reachedLevel()) {
      if (int* selected = modeSelectedLevel()) *selected = n;
      // True keeps the level just stored; false would replace it with the highest one reached.
      ShowLevel(true);
    }
  } else {
    return false;
  }
  if (sound) olderClick::clickSound();
  return true;
}

void StoreFps1::ShowProgressUI() {
  GameR::SetSensitivityValue(GameR::sensitivityValue);
  GameR::SetSmoothSpeed(GameR::smoothSpeed);
  GameR::gameState = GameState::PROGRESS;
  uiHelpers::setActiveOf(slider, true);
}

void StoreFps1::loadScene() {
  LScene = "map" + engine::text::formatInt(currentMap());
  engine::log::info("StoreFps1: loading " + LScene);
  GameR::async = engine::World::get().loadSceneAsync(LScene);
  // The loaded scene is held back from activating, so the progress display can run first.
  // Something must allow activation later or the scene never appears.
  if (GameR::async) GameR::async->setAllowActivation(false);
}

void StoreFps1::onDrawPass() {
  // Runs on each draw pass. The m_completing member passed here is the same one CompleteSlider
  // passes on, which ties the two calls together.
  sceneLoadProgress::follow(*this, slider.get(), m_completing);
}

void StoreFps1::CompleteSlider() {
  sceneLoadProgress::complete(m_completing);
}

/*
 * Builds the zombie level list afresh at each opening and paints it from the mode manager's
 * progress. ShowLevel runs CreateMap, which clones one page per seven levels into mapsArray, then
 * ShowMapsInfo, which numbers the cells and sets locks, stars and the marker. A press on an open
 * level stores it in ZombieQModeManager::curSelectLevel, repaints and opens the briefing.
 * ClearMaps must run before the pages are dropped, because the marker lives inside one of them.
 */
#include "ui/menus/armory/level_ui.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/widget_input.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/level_info_ui.h"
#include "ui/menus/armory/map_ui.h"

engine::Ref<LevelUI> LevelUI::levelUIScript;
float LevelUI::preScrollView{};

namespace {

// Without a mode manager the level is 0, which makes no pages and leaves no level open.
int zombieLevel() {
  return GameR::modeManager ? GameR::modeManager->zombieModeLevel : 0;
}

void setSprite(engine::GameObject* o, const std::string& name) {
  if (engine::Sprite* s = o ? o->get<engine::Sprite>() : nullptr) s->setSpriteName(name);
}

} // namespace

void LevelUI::resetStatics() {
  levelUIScript.reset();
  preScrollView = -1;
}

void LevelUI::describe(engine::ClassBuilder<LevelUI>& c) {
  c.field("levelUI", &LevelUI::levelUI)
      .field("mapSprite", &LevelUI::mapSprite)
      .field("uiGrid", &LevelUI::uiGrid)
      .field("selected", &LevelUI::selected)
      .field("sv", &LevelUI::sv)
      .field("allTran", &LevelUI::allTran)
      .method("LevelBtnResponse", &LevelUI::LevelBtnResponse);
}

void LevelUI::awake() {
  levelUIScript = this;
  uiHelpers::setActive(levelUI, false);
}

void LevelUI::onDestroy() {
  if (levelUIScript.get() == this) levelUIScript.reset();
}

void LevelUI::ShowLevel(bool bShow) {
  if (!bShow) {
    uiHelpers::setActive(levelUI, false);
    return;
  }
  uiHelpers::setActive(levelUI, true);
  GameR::gameState = GameState::LEVEL;
  CreateMap();
  ShowMapsInfo();
}

void LevelUI::CreateMap() {
  ClearMaps();
  const int level = zombieLevel();
  // Rounds up, so that a part-filled page still counts: level 14 gives 2 pages, level 15 gives 3,
  // with levels 16 to 21 shown locked on the last.
  const int pages = level / kPerPage + (level % kPerPage != 0 ? 1 : 0);
  engine::log::info("GameR.modeManager.zombieModeLevel:" + std::to_string(level));
  engine::log::info("mapCount:" + std::to_string(pages) + "," + std::to_string(pages % kPerPage));
  engine::GameObject* tpl = mapSprite.get();
  if (!tpl) return;
  // The template stays inactive and serves only as the source; each copy is switched on once it is
  // placed and named.
  tpl->setActive(false);
  for (int i = 0; i < pages; ++i) {
    engine::GameObject* page = engine::World::get().instantiate(*tpl, tpl->parent(), false);
    if (!page) continue;
    page->transform().setLocalPosition(tpl->transform().localPosition());
    page->transform().setLocalScale(tpl->transform().localScale());
    page->setName(std::to_string(i) + "MapSprite");
    page->setActive(true);
    mapsArray.push_back(page);
  }
  if (engine::Grid* grid = uiGrid.get()) {
    grid->repositionNow = true;
    grid->reposition();
  }
}

void LevelUI::ShowMapsInfo() {
  const int level = zombieLevel();
  const GameMode mode = GameR::modeManager ? GameR::modeManager->curMode : GameMode::ZombieMode;
  // The manager's map index counts from 1, while getStars is given one that counts from 0.
  const int map = GameR::mapManager ? GameR::mapManager->curMapIndex1 - 1 : 0;
  for (size_t p = 0; p < mapsArray.size(); ++p) {
    engine::GameObject* page = mapsArray[p].get();
    if (!page) continue;
    for (int k = 1; k <= kPerPage; ++k) {
      engine::GameObject* cell = page->findChild("Level" + std::to_string(k));
      if (!cell) continue;
      // Levels run on across pages: page index 1, cell 3 is level 7 * 1 + 3 = 10.
      const int n = kPerPage * static_cast<int>(p) + k;
      if (engine::GameObject* num = cell->findChild("LevelNum"))
        if (auto* l = num->get<engine::Label>()) l->setText(engine::text::formatInt(n));
      engine::GameObject* picture = cell->findChild("LevelSprite");
      engine::GameObject* trough = cell->findChild("StarTrough");
      if (n > level) {
        setSprite(picture, "LevelLock");
        if (trough) trough->setActive(false);
        engine::log::info("LevelLock");
      } else {
        setSprite(picture, "LevelNormal");
        if (trough) trough->setActive(true);
        // Stars fill from the left: a result of 2 lights StarLeft and StarMid and turns StarRight
        // off.
        int stars = GameR::modeManager ? GameR::modeManager->getStars(mode, map, n) : 0;
        const char* names[] = {"StarLeft", "StarMid", "StarRight"};
        for (int s = 0; s < 3; ++s)
          if (engine::GameObject* star = trough ? trough->findChild(names[s]) : nullptr)
            star->setActive(s < stars);
      }
      // Comes after the lock and normal pictures because it overrides them. Since every cell is
      // repainted on each call, the cell selected before gets its normal picture back.
      if (n == ZombieQModeManager::curSelectLevel) {
        setSprite(picture, "NULL");
        if (engine::GameObject* marker = selected.get()) {
          marker->setParent(cell, false);
          // The marker takes the cell as its parent, so a zero offset and unit scale lay it
          // exactly on the cell.
          marker->transform().setLocalPosition(glm::vec3(0.0f));
          marker->transform().setLocalScale(glm::vec3(1.0f));
        }
      }
    }
  }
}

void LevelUI::ClearMaps() {
  engine::GameObject* tpl = mapSprite.get();
  // The marker may hang under a cell of a page about to be destroyed and would go with it, so it
  // first moves out to the template's parent.
  if (engine::GameObject* marker = selected.get(); marker && tpl)
    marker->setParent(tpl->parent(), false);
  for (auto& page : mapsArray)
    if (engine::GameObject* o = page.get()) engine::World::get().destroy(o);
  mapsArray.clear();
}

void LevelUI::LevelBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "LevelSprite") {
    // All level buttons share one name, so the level is read back from the "LevelNum" label beside
    // the pressed picture, as ShowMapsInfo wrote it.
    engine::GameObject* sender = engine::WidgetInput::currentSender();
    engine::GameObject* cell = sender ? sender->parent() : nullptr;
    engine::GameObject* num = cell ? cell->findChild("LevelNum") : nullptr;
    auto* label = num ? num->get<engine::Label>() : nullptr;
    auto n = label ? engine::text::parseInt(label->getText()) : std::nullopt;
    if (!n) {
      engine::log::warning("LevelUI: a level button without its number");
      return;
    }
    // Locked levels can be pressed too; leaving here keeps the earlier selection.
    if (*n > zombieLevel()) return;
    ZombieQModeManager::curSelectLevel = *n;
    ShowMapsInfo();
    if (LevelInfoUI* briefing = LevelInfoUI::levelInfoUIScript.get()) briefing->ShowLevelInfo();
  } else if (name == "BackSprite") {
    ShowLevel(false);
    if (MapUI* map = MapUI::mapScript.get()) map->ShowMap(true);
    ClearMaps();
  }
}

/*
 * Shows the levels of the current map page by page and starts the chosen one. ShowLevelS() opens
 * the list over the store and remembers the earlier state, ShowLevel() repaints the buttons from
 * the page, the best level and the selection, and LevelBtnResponse() turns clicks into changes of
 * these. "Play" hands curSelectLevel to the mission code and loads the map's scene. The static
 * curSelectLevel is rewritten by each repaint, so it follows what the list has marked.
 */
#include "ui/menus/level_s.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/missions/gangster_manager_s.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/menus/menu_scene_loader.h"
#include "ui/menus/store.h"

engine::Ref<LevelS> LevelS::levelScript;
int LevelS::curSelectLevel{};
std::string LevelS::LScene;

namespace {

// Counts from 1, and falls back to map 1 when there is no map manager.
int curMapNumber() {
  return GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1;
}

} // namespace

void LevelS::resetStatics() {
  levelScript.reset();
  curSelectLevel = -1;
  LScene = "map";
}

void LevelS::route() {
  BtnClick::setScreenHandler(GameState::LEVEL, [] {
    if (LevelS* list = LevelS::levelScript.get()) list->LevelBtnResponse(BtnClick::btnname);
  });
}

void LevelS::describe(engine::ClassBuilder<LevelS>& c) {
  c.field("levelObj", &LevelS::levelObj)
      .field("map", &LevelS::map)
      .field("mapName", &LevelS::mapName)
      .field("level", &LevelS::level)
      .field("loading", &LevelS::loading)
      .field("levelCount", &LevelS::levelCount)
      .method("ShowLevelS", &LevelS::ShowLevelS)
      .method("LevelBtnResponse", &LevelS::LevelBtnResponse)
      .method("ShowLoading", &LevelS::ShowLoading);
}

void LevelS::start() {
  route();
  levelScript = this;
  ShowLevelS(false);
}

void LevelS::onDestroy() {
  // A newer list may already have put itself into the static; clearing it without this test would
  // cut that one off from its clicks.
  if (levelScript.get() == this) levelScript.reset();
}

int LevelS::bestLevel() {
  // The map number counts from 1 but the lookup takes it less one, so map 3 is asked for as 2.
  return GameR::modeManager ? GameR::modeManager->getSniperModeLevel(curMapNumber() - 1) : 1;
}

void LevelS::ShowLevelS(bool bShow) {
  engine::GameObject* panel = levelObj.get();
  if (!bShow) {
    // Hiding leaves the state at LEVEL; "Back" gets the earlier screen back by passing preState to
    // the store.
    if (panel) panel->setActive(false);
    return;
  }
  if (engine::GameObject* o = loading.get()) o->setActive(false);
  if (Store* store = Store::storeScript.get()) {
    // Only the tabs close; the store's header stays over the list.
    store->ShowWeapon(false, true);
    store->ShowMap(false);
    store->ShowDefense(false);
    store->ShowSet(false);
  }
  // Must be read before the next line, or "Back" would be given LEVEL instead of the store tab it
  // came from.
  preState = GameR::gameState;
  GameR::gameState = GameState::LEVEL;
  if (engine::Label* name = mapName.get())
    if (MapR* m = GameR::mapManager ? GameR::mapManager->GetCurMap() : nullptr)
      name->setText(m->name);
  // Has to come before ShowLevel(), which works out the level numbers from the page.
  curPage = 0;
  if (engine::Sprite* picture = map.get())
    picture->setSpriteName("map" + engine::text::formatInt(curMapNumber()));
  ShowLevel(false);
  if (panel) panel->setActive(true);
}

void LevelS::ShowLevel(bool bSelectedLevel) {
  int best = bestLevel();
  // Without a clicked level the mark goes to the best one. Turning the page also repaints this
  // way, so it drops an earlier click.
  curSelectLevel = bSelectedLevel ? selectedLevel : best;
  engine::GameObject* buttons = level.get();
  if (!buttons) return;
  for (int i = 1; i <= levelCount; ++i) {
    engine::GameObject* button = buttons->findChild("Level" + engine::text::formatInt(i));
    if (!button) continue;
    // With 12 buttons, button 3 on page 1 (the second page) is 3 + 12 * 1 = level 15.
    int L = i + levelCount * curPage;
    if (engine::GameObject* label = button->findChild("Label"))
      if (auto* text = label->get<engine::Label>()) text->setText(engine::text::formatInt(L));
    if (auto* sprite = button->get<engine::Sprite>()) {
      const char* look = L > best ? kLocked : kOpen;
      // Tested last so that the chosen look wins over the open one. With best 14 and nothing
      // clicked, 13 is open, 14 chosen and 15 locked.
      if (L == curSelectLevel) look = kChosen;
      sprite->setSpriteName(look);
    }
  }
}

void LevelS::LevelBtnResponse(const std::string& btnname) {
  if (btnname == "Pre") {
    if (curPage > 0) {
      --curPage;
      ShowLevel(false);
    }
  } else if (btnname == "Next") {
    ++curPage;
    ShowLevel(false);
  } else if (btnname.rfind("Level", 0) == 0) {
    auto n = BtnClick::numberAfter(btnname, "Level");
    if (!n) return;
    int L = *n + levelCount * curPage;
    engine::log::info("selectedLevel:" + engine::text::formatInt(L));
    // A locked level is turned away before selectedLevel is written, so the earlier choice stands.
    if (L > bestLevel()) return;
    engine::log::info("selectedLevel:" + engine::text::formatInt(selectedLevel));
    selectedLevel = L;
    ShowLevel(true);
  } else if (btnname == "Back") {
    ShowLevelS(false);
    if (Store* store = Store::storeScript.get()) store->ShowStore(true, preState);
  } else if (btnname == "Play") {
    // Copied before loading starts, so the choice is in place for the new scene.
    GangsterManagerS::curSelectLevel = curSelectLevel;
    ShowLoading();
  } else if (Store* store = Store::storeScript.get()) {
    // Other names belong to the store's header, which stays over the list; the list closes when
    // the store returns true for the click.
    if (store->StoreBtnResponse()) ShowLevelS(false);
  }
}

void LevelS::ShowLoading() {
  LScene = "map" + engine::text::formatInt(curMapNumber());
  if (Store* store = Store::storeScript.get())
    if (engine::GameObject* widget = store->SdkSelfAds.get()) widget->setActive(false);
  menuSceneLoader::loadBehindPanel(LScene);
}

/*
 * Shows the chosen map and records it as the current one if it is unlocked. A map button or
 * ShowMap sets bChange and bPress and calls ShowMapSelf, which names the new picture and schedules
 * WipeStep; each step schedules the next until the wipe ends. mapIndex is static, so the choice
 * outlives the component.
 */
#include "ui/menus/armory/map_ui.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/map_wipe.h"
#include "ui/menus/armory/recommand_equiped.h"
#include "ui/menus/armory/upgrade_tj_ui.h"

namespace {
// The picture counts as closed below this fill.
constexpr float kClosedBelow = 0.02f;
} // namespace

engine::Ref<MapUI> MapUI::mapScript;
int MapUI::mapIndex{};
int MapUI::activeMapIndex{};

void MapUI::resetStatics() {
  mapScript.reset();
  // Map numbers start at 1; ShowMapSelf subtracts one for the table lookup, so the zero this
  // static begins with names no map.
  mapIndex = 1;
  activeMapIndex = 1;
}

void MapUI::describe(engine::ClassBuilder<MapUI>& c) {
  c.field("mapUI", &MapUI::mapUI)
      .field("map", &MapUI::map)
      .field("unLockDesc", &MapUI::unLockDesc)
      .method("MapBtnResponse", &MapUI::MapBtnResponse)
      .method("WipeStep", &MapUI::WipeStep);
}

void MapUI::awake() {
  mapScript = this;
  uiHelpers::setActive(mapUI, false);
}

void MapUI::onDestroy() {
  if (mapScript.get() == this) mapScript.reset();
  engine::log::info("Map UI Destroy");
}

void MapUI::ShowMap(bool bShow) {
  if (!bShow) {
    uiHelpers::setActive(mapUI, false);
    return;
  }
  // ShowMapSelf replaces this only when mapIndex names an active map; if that map is locked, map 1
  // remains the current one.
  if (GameR::mapManager) GameR::mapManager->curMapIndex1 = 1;
  uiHelpers::setActive(mapUI, true);
  GameR::gameState = GameState::MAP;
  bChange = true;
  bPress = true;
  ShowMapSelf();
}

void MapUI::ShowMapSelf() {
  mapName = "map" + std::to_string(mapIndex);
  MapManagerR* maps = GameR::mapManager.get();
  MapR* record = maps ? maps->GetMapByIndex(mapIndex - 1) : nullptr;
  // The lock notice is a group found as the parent of its description label, so the label must
  // stay a direct child of it.
  engine::GameObject* lockGroup = unLockDesc ? unLockDesc->gameObject()->parent() : nullptr;
  if (record && record->active) {
    if (lockGroup) lockGroup->setActive(false);
    maps->SetCurMapIndex(mapIndex);
  } else if (lockGroup) {
    lockGroup->setActive(true);
  }
  engine::log::info("GameR.mapManager.SetCurMapIndex:" +
                    std::to_string(maps ? maps->curMapIndex1 : 0));
  auto& world = engine::World::get();
  // A wipe may still have a step pending when the screen is shown again; without the cancel two
  // chains of steps would run at once.
  world.cancelInvoke(*this, "WipeStep");
  world.invoke(*this, "WipeStep", kWipeStep);
}

void MapUI::WipeStep() {
  engine::Sprite* picture = map.get();
  if (!picture) {
    // With no picture no wipe can finish, so the flags are cleared here; otherwise bPress would
    // block the map buttons for good.
    bChange = bOpen = bPress = false;
    return;
  }
  // Opened again, the buttons answer once more.
  if (mapWipe::step(*picture, a, bChange, bOpen, mapName, kClosedBelow)) bPress = false;
  if (bChange || bOpen) engine::World::get().invoke(*this, "WipeStep", kWipeStep);
}

void MapUI::MapBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "BackBtn") {
    ShowMap(false);
    if (RecommandEquiped* overview = RecommandEquiped::recommandEquipedScript.get())
      overview->ShowRecommandEquiped(true);
    return;
  }
  // Takes names with something before "Map", such as "3Map", and only between wipes. "BackBtn" is
  // handled above, so leaving works during a wipe too.
  if (name.size() <= 3 || name.compare(name.size() - 3, 3, "Map") != 0 || bPress) return;
  auto n = BtnClick::numberBefore(name, "Map");
  if (!n) return; // told by the reader
  // Checked before mapIndex is touched, so a bad button leaves the chosen map and its picture as
  // they were.
  if (*n < 1 || *n > MapManagerR::mapCount()) {
    engine::log::warning("MapUI: no map for \"" + name + "\"");
    return;
  }
  mapIndex = *n;
  bChange = true;
  bPress = true;
  ShowMapSelf();
}

void MapUI::StartGame() {
  if (UpgradeTjUI* dialog = UpgradeTjUI::upgradeTjUIScript.get()) dialog->ShowUpgradeTj(true);
}

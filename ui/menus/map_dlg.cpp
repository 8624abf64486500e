/*
 * Runs the dialog that unlocks a map by watching advertisements. Show() saves the state and fills
 * the texts from the map manager's curUnlockMap, "Watch" asks for an advertisement, and Reward()
 * counts one and unlocks the map once the need is met. The map is fetched afresh at each of these
 * steps and is not kept in the dialog, so curUnlockMap must stay the same from opening to reward.
 */
#include "ui/menus/map_dlg.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/show_message.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/store.h"
#include "ui/menus/string_zn.h"

engine::Ref<MapDlg> MapDlg::mapDlgScript;

namespace {

// Null when there is no map manager or no map is set; callers must test it.
MapR* shownMap() {
  return GameR::mapManager ? GameR::mapManager->curUnlockMap : nullptr;
}

using uiHelpers::toast;

} // namespace

void MapDlg::resetStatics() {
  mapDlgScript.reset();
}

void MapDlg::route() {
  BtnClick::setScreenHandler(GameState::MAPDLG, [] {
    if (MapDlg* dialog = MapDlg::mapDlgScript.get()) dialog->MapDlgBtnResponse();
  });
}

void MapDlg::describe(engine::ClassBuilder<MapDlg>& c) {
  c.field("mapDlgObj", &MapDlg::mapDlgObj)
      .method("Show", &MapDlg::Show)
      .method("MapDlgBtnResponse", &MapDlg::MapDlgBtnResponse)
      .method("Reward", &MapDlg::Reward);
}

void MapDlg::start() {
  route();
  mapDlgScript = this;
  // Hides the panel directly: Show(false) would write preGameState, still NONE here, into the game
  // state.
  if (engine::GameObject* panel = mapDlgObj.get()) panel->setActive(false);
}

void MapDlg::onDestroy() {
  if (mapDlgScript.get() == this) mapDlgScript.reset();
}

// The child may be a path such as "Unlock/Watch/Need". A missing panel, child or label ends in the
// same warning, and the dialog carries on without that text.
void MapDlg::setText(const char* child, const std::string& text) {
  engine::GameObject* panel = mapDlgObj.get();
  engine::GameObject* o = panel ? panel->findChild(child) : nullptr;
  engine::Label* label = o ? o->get<engine::Label>() : nullptr;
  if (label)
    label->setText(text);
  else
    engine::log::warning(std::string("MapDlg: the panel has no label \"") + child + "\"");
}

void MapDlg::Show(bool bShow) {
  engine::GameObject* panel = mapDlgObj.get();
  if (!bShow) {
    GameR::gameState = preGameState;
    if (panel) panel->setActive(false);
    return;
  }
  // Saved before the state is overwritten, since closing puts this value back.
  preGameState = GameR::gameState;
  GameR::gameState = GameState::MAPDLG;
  if (MapR* m = shownMap()) {
    setText("Unlock/Title", StringZn::UnlockMap + " " + m->name);
    setText("Unlock/Watch/Need",
            StringZn::Format(StringZn::WatchVideo, m->watchAdCount) + " " + StringZn::UnlockMap);
    setText("Unlock/Watch/Watched", StringZn::Format(StringZn::WatchedVideo, m->hasWatchedAdCount));
    setText("Unlock/PassedLevel",
            StringZn::Format(StringZn::PassedLevel + "\r\n" + StringZn::UnlockMap, m->passedLevel));
    engine::GameObject* bg = panel ? panel->findChild("Unlock/MapBg") : nullptr;
    // The index counts from 0 and the picture names from 1, so index 0 shows "map1".
    if (engine::Sprite* sprite = bg ? bg->get<engine::Sprite>() : nullptr)
      sprite->setSpriteName("map" + std::to_string(m->index + 1));
  } else {
    // The dialog still opens in this case, with the texts it had before, and "Close" works as
    // usual.
    engine::log::warning("MapDlg: shown with no map to unlock");
  }
  if (panel) panel->setActive(true);
}

void MapDlg::UpdateMapDlg() {
  if (MapR* m = shownMap())
    setText("Unlock/Watch/Watched", StringZn::Format(StringZn::WatchedVideo, m->hasWatchedAdCount));
}

void MapDlg::MapDlgBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "Close") {
    Show(false);
  } else if (name == "Watch") {
    MapR* m = shownMap();
    // Nothing is counted here; that is left to Reward(). Without a map the text is just
    // "UnlockMap".
    AdsManager::ShowRewardAds(3, "UnlockMap" + (m ? m->name : std::string()));
  }
}

void MapDlg::Reward() {
  MapR* m = shownMap();
  if (!m) return;
  m->set_HasWatchedAdCount(m->hasWatchedAdCount + 1);
  // Compares the count after the increase. With a need of 3, going from 1 to 2 refreshes the
  // dialog and stays open; going from 2 to 3 falls through to the unlock.
  if (m->hasWatchedAdCount < m->watchAdCount) {
    UpdateMapDlg();
    toast(StringZn::HasWatchedOneRewardAd);
    return;
  }
  // The map is made active and the dialog closed, which restores the earlier state, before the
  // store's map tab is shown again.
  m->set_Active(true);
  Show(false);
  if (Store* store = Store::storeScript.get()) store->ShowMap(true);
  toast(StringZn::Format(StringZn::UnlockMapSuccess, {m->name}));
}

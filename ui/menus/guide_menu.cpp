/*
 * Leads the player through a fixed chain of store buttons, one tip at a time. Each handled click
 * hides its tip, runs the matching store action itself and shows the next tip, with coins granted
 * first where the action costs some. The chain ends at "Play", which records the tutorial as done
 * and hands over to the level list. Store must be present, as its methods do the work of the
 * steps.
 */
#include "ui/menus/guide_menu.h"

#include "engine/scene/game_object.h"
#include "game/state/game_r.h"
#include "game/state/player_prefs.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/level_s.h"
#include "ui/menus/store.h"

engine::Ref<GuideMenu> GuideMenu::guideMenuScript;

namespace {

constexpr const char* kGuidedKey = "GuidedMenuStr";

// The sub-tips of the steps that have them, by index.
const char* subTip(int guide, int index) {
  // Step 2 with index 1 gives "Upgrade"; an index other than 0 or 1, or another step, gives null,
  // and then only the step's own tip is switched.
  if (guide == 2) return index == 0 ? "BuyM" : index == 1 ? "Upgrade" : nullptr;
  if (guide == 4) return index == 0 ? "LW8" : index == 1 ? "BuyClipsButton" : nullptr;
  return nullptr;
}

void grant(int coins) {
  if (PlayerR* p = uiHelpers::player()) p->addCoins(coins);
}

} // namespace

void GuideMenu::resetStatics() {
  guideMenuScript.reset();
}

void GuideMenu::route() {
  BtnClick::setScreenHandler(GameState::GUIDEMENU, [] {
    if (GuideMenu* guide = GuideMenu::guideMenuScript.get()) guide->GuideMenuBtnResponse();
  });
}

void GuideMenu::describe(engine::ClassBuilder<GuideMenu>& c) {
  c.field("guideMenuObj", &GuideMenu::guideMenuObj)
      .method("GuideMenuBtnResponse", &GuideMenu::GuideMenuBtnResponse);
}

void GuideMenu::awake() {
  m_guidedMenu = Persist::PlayerPrefs::GetBool(kGuidedKey, false);
  // Published in awake() and not in start(), so the static is already filled when the scene's
  // start calls run.
  guideMenuScript = this;
  uiHelpers::setActive(guideMenuObj, false);
}

void GuideMenu::onDestroy() {
  if (guideMenuScript.get() == this) guideMenuScript.reset();
}

void GuideMenu::setGuidedMenu(bool guided) {
  m_guidedMenu = guided;
  Persist::PlayerPrefs::SetBool(kGuidedKey, guided);
  Persist::PlayerPrefs::Flush();
}

// Null when the overlay or the child is missing; ShowGuide() then skips that object.
engine::GameObject* GuideMenu::tip(const std::string& path) const {
  engine::GameObject* overlay = guideMenuObj.get();
  return overlay ? overlay->findChild(path) : nullptr;
}

void GuideMenu::Show(bool bShow, int guide, int index) {
  if (bShow) {
    preGameState = GameR::gameState;
    curGuide = guide;
    GameR::gameState = GameState::GUIDEMENU;
  } else {
    GameR::gameState = preGameState;
  }
  uiHelpers::setActive(guideMenuObj, bShow);
  ShowGuide(bShow, guide, index);
}

void GuideMenu::ShowGuide(bool bShow, int guide, int index) {
  const std::string step = "guide" + std::to_string(guide);
  // Step 2 with index 0 switches "guide2" and then "guide2/BuyM". The parent goes off together
  // with the sub-tip, so moving to index 1 has to switch "guide2" on again.
  if (engine::GameObject* o = tip(step)) o->setActive(bShow);
  if (const char* sub = subTip(guide, index))
    if (engine::GameObject* o = tip(step + "/" + sub)) o->setActive(bShow);
}

void GuideMenu::GuideMenuBtnResponse() {
  const std::string name = BtnClick::btnname;
  Store* store = Store::storeScript.get();
  // Without a store no click is handled, "Play" included.
  if (!store) return;
  if (name == "Defense") {
    // ShowGuide() hides just the tip; unlike Show(false, ...) it leaves the game state and the
    // overlay alone while the store action runs.
    ShowGuide(false, 1, 0);
    store->StoreBtnResponse("Defense");
    Show(true, 2, 0);
  } else if (name == "BuyM") {
    // Granted before the purchase so that it can be afforded: with 10 coins and a price of 50 the
    // player has 60, pays 50 and is back at 10.
    grant(store->getMedicalPrice());
    ShowGuide(false, 2, 0);
    store->DefenseBtnResponse("BuyM");
    Show(true, 2, 1);
  } else if (name == "Upgrade") {
    // The price is read before the upgrade runs, since afterwards it could be that of the
    // following level.
    grant(store->getUpgradePrice());
    ShowGuide(false, 2, 1);
    store->DefenseBtnResponse("Upgrade");
    Show(true, 3, 0);
  } else if (name == "Weapon") {
    ShowGuide(false, 3, 0);
    store->StoreBtnResponse("Weapon");
    Show(true, 4, 0);
  } else if (name == "LW8") {
    ShowGuide(false, 4, 0);
    store->WeaponBtnResponse("LW8");
    Show(true, 4, 1);
  } else if (name == "BuyClipsButton") {
    grant(store->getClips5Price());
    // The step's tip goes with its first sub-tip.
    ShowGuide(false, 4, 0);
    store->WeaponBtnResponse("BuyClipsButton");
    Show(true, 5, 0);
  } else if (name == "TabMap") {
    ShowGuide(false, 5, 0);
    store->StoreBtnResponse("TabMap");
    Show(true, 6, 0);
  } else if (name == "Map1") {
    ShowGuide(false, 6, 0);
    store->MapBtnResponse("Map1");
    Show(true, 7, 0);
  } else if (name == "Play") {
    // The flag is stored first and the overlay closed next, so the level list gets "Play" with the
    // tutorial finished and the state given back.
    setGuidedMenu(true);
    Show(false, 7, 0);
    if (LevelS* list = LevelS::levelScript.get()) list->LevelBtnResponse("Play");
  }
}

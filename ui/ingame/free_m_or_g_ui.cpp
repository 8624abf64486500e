/*
 * Offers medical packs or grenades for an advertisement while the game's time stands still.
 * Opening stores the item and the opener's origin; the button handler and the later grant both
 * read these stored values, so they must survive until the offer is closed. Closing restores the
 * time scale, while the button handler restores the game state.
 */
#include "ui/ingame/free_m_or_g_ui.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<FreeMOrGUI> FreeMOrGUI::freeMOrGUIScript;

namespace {

constexpr int kMedicals = 1;
// Must agree with the number written in the offer texts and the toasts.
constexpr int kItems = 3;

} // namespace

void FreeMOrGUI::resetStatics() {
  freeMOrGUIScript.reset();
}

void FreeMOrGUI::route() {
  BtnClick::setScreenHandler(GameState::FREEMORG, [] {
    if (FreeMOrGUI* offer = freeMOrGUIScript.get()) offer->FreeMOrGBtnResponse();
  });
}

void FreeMOrGUI::describe(engine::ClassBuilder<FreeMOrGUI>& c) {
  c.field("FreeMOrGObj", &FreeMOrGUI::FreeMOrGObj)
      .field("prop", &FreeMOrGUI::prop)
      .field("desc", &FreeMOrGUI::desc)
      .method("FreeMOrGBtnResponse", &FreeMOrGUI::FreeMOrGBtnResponse)
      .method("GetFreeMorG", &FreeMOrGUI::GetFreeMorG);
}

void FreeMOrGUI::start() {
  freeMOrGUIScript = this;
}

void FreeMOrGUI::onDestroy() {
  if (freeMOrGUIScript.get() == this) freeMOrGUIScript.reset();
}

void FreeMOrGUI::ShowFreeMOrG(bool show, int item, int origin) {
  // Closing returns before the item and origin are stored, so the arguments passed along with
  // false have no effect.
  if (!show) {
    engine::Time::setTimeScale(1);
    uiHelpers::setActive(FreeMOrGObj, false);
    return;
  }
  // The draw is kept in the member, so the picture, the text and the later grant all speak of the
  // same item.
  propIndex = item == -1 ? engine::sharedRandom().range(1, 3) : item;
  fr = origin;
  bool medicals = propIndex == kMedicals;
  if (engine::Sprite* picture = prop.get())
    picture->setSpriteName(medicals ? "14" : "JuJi_Play_W8");
  uiHelpers::setText(desc, medicals ? "You can get 3+ medicals by watching a video"
                                    : "You can get 3+ grenades by watching a video");
  uiHelpers::setActive(FreeMOrGObj, true);
  GameR::gameState = GameState::FREEMORG;
  engine::Time::setTimeScale(0);
}

void FreeMOrGUI::FreeMOrGBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "Close") {
    // Starts the time again before a possible reload below, so the restarted level does not begin
    // frozen.
    ShowFreeMOrG(false, -1, -1);
    if (PlayUI* hud = PlayUI::playUIScript.get())
      hud->ShowPlay(true);
    else
      GameR::gameState = GameState::GAMEPLAY;
    // Still the origin given at opening, not the -1 passed in the closing call above.
    if (fr == -1) {
      engine::World& world = engine::World::get();
      world.loadScene(world.activeScene().buildIndex);
    }
  } else if (name == "Continue") {
    AdsManager::ShowRewardAds(2, "");
  }
}

void FreeMOrGUI::GetFreeMorG() {
  PropManagerR* props = GameR::propManager.get();
  // Without the prop manager nothing is granted and no toast appears.
  if (!props) return;
  if (propIndex == kMedicals) {
    if (PropR* medical = props->medical)
      medical->setCount(engine::mathf::saturatingAdd(medical->count, kItems), false);
    uiHelpers::toast("Get 3+ medicals");
    return;
  }
  // Grenades are counted twice, as a prop and as the clips of the BOMB weapon, so both rise by the
  // same amount to stay in step.
  if (PropR* grenade = props->getCurSelectedGrenades())
    grenade->setCount(engine::mathf::saturatingAdd(grenade->count, kItems), false);
  WeaponManagerR* weapons = GameR::weaponManager.get();
  if (WeaponR* inHand = weapons ? weapons->GetWeapon(static_cast<int>(GUNS::BOMB)) : nullptr)
    inHand->setClips(engine::mathf::saturatingAdd(inHand->clips, kItems), false);
  uiHelpers::toast("Get 3+ grenades");
}

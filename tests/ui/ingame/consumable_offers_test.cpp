/*
 * Checks the offers that give grenades or medicals for watching an advertisement, played in a
 * loaded mission. An offer is opened from the HUD or directly, its button starts an advertisement,
 * and the items arrive only when that advertisement pays. The game state follows along, from play
 * to the offer, to the item dialog where there is one, and back. The free item offer also stops
 * the time, and the origin it was opened with decides whether closing it resumes play or loads the
 * level again.
 */
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "engine/widgets/sprite.h"
#include "game/state/guns.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "tests/ui/ingame/map_scene_fixture.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/free_m_or_g_ui.h"
#include "ui/ingame/grenade_ui.h"
#include "ui/ingame/medical_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/menus/get_msg.h"

namespace {

constexpr int kBomb = static_cast<int>(GUNS::BOMB);

// Carried grenades are counted twice, as an item and as the clips of this weapon, and the tests
// compare both.
class ConsumableOffersTest : public map_testing::MapSceneTest {
public:
  // These helpers are public because the functions in the offer table call them from outside the
  // class.
  int medicals() { return GameR::propManager->medical->count; }
  int grenades() { return GameR::propManager->getCurSelectedGrenadesCount(); }
  int grenadeClips() { return weapon(kBomb).clips; }
  engine::GameObject* itemDialog() { return GetMsg::getMsgScript->getMsgObj.get(); }
};

// What differs between the two HUD offers, so that one test body can drive both.
struct Offer {
  const char* name;
  GameState state;
  // Opens the offer from the HUD as the player does.
  std::function<void(ConsumableOffersTest&)> open;
  // Looked up at the time of the call: the table is built before a scene exists, when the dialog
  // scripts are still unset.
  std::function<engine::GameObject*()> panel;
  std::function<int(ConsumableOffersTest&)> count;
};

const Offer kOffers[] = {
    {"grenade", GameState::GRENADESHOP,
     [](ConsumableOffersTest&) {
       // The first press takes the grenade in hand, the second asks for more.
       map_testing::MapSceneTest::hud("GenageBtn");
       map_testing::MapSceneTest::hud("GenageBtn");
     },
     [] { return GrenadeUI::grenadeUIScript->panelObj.get(); },
     [](ConsumableOffersTest& t) { return t.grenades(); }},
    {"medical", GameState::MEDICALSHOP,
     [](ConsumableOffersTest&) { map_testing::MapSceneTest::hud("MedicalBtn"); },
     [] { return MedicalUI::medicalUIScript->panelObj.get(); },
     [](ConsumableOffersTest& t) { return t.medicals(); }},
};

TEST_F(ConsumableOffersTest, EachOfferPaysThreeItemsPerPaidAdvertisementAndClosesToPlay) {
  // With health missing, the medical button could not be relied on to open its offer.
  ASSERT_EQ(player().blood, 100) << "the medical button opens its offer at full health";
  for (const Offer& offer : kOffers) {
    SCOPED_TRACE(offer.name);
    GameR::gameState = GameState::GAMEPLAY;
    offer.open(*this);
    engine::GameObject* panel = offer.panel();
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(GameR::gameState, offer.state);
    int before = offer.count(*this);
    // Both counts are taken after the offer has opened, since opening the grenade offer also takes
    // the grenade in hand.
    int clips = grenadeClips();

    click(under(panel, "Watch"));
    // Half a second passes without payment, which shows that the click alone gives nothing. The
    // same advertisement then pays below, with no second click.
    world().advance(0.5);
    EXPECT_EQ(offer.count(*this), before) << "an advertisement that does not pay grants nothing";
    EXPECT_EQ(GameR::gameState, offer.state);

    adPays();
    EXPECT_EQ(offer.count(*this), before + 3);
    EXPECT_EQ(GameR::gameState, GameState::GETMSG) << "the item dialog shows what came";
    // The item dialog covers the offer and has to be confirmed before the offer can be used again.
    click(under(itemDialog(), "OK"));
    EXPECT_EQ(GameR::gameState, offer.state) << "the item dialog returns to the offer";
    EXPECT_TRUE(panel->activeInHierarchy()) << "the offer stays open";

    click(under(panel, "Watch"));
    adPays();
    click(under(itemDialog(), "OK"));
    // Two paid advertisements of three items each make 6, counted from before the first.
    EXPECT_EQ(offer.count(*this), before + 6) << "a second paid advertisement pays again";
    if (offer.state == GameState::GRENADESHOP) {
      // Medicals have no weapon behind them, so the clips are compared for grenades alone.
      EXPECT_EQ(grenadeClips(), clips + 6) << "the grenade in hand gets the same";
    }

    click(under(panel, "Close"));
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  }
}

TEST_F(ConsumableOffersTest, FireHeldWithTheLastGrenadeThrownOpensTheGrenadeOffer) {
  // One press only takes the grenade in hand; a second would open the offer and hide what is
  // tested here.
  hud("GenageBtn");
  world().advance(1);
  // The last grenade thrown: none in hand, none left.
  GameR::propManager->getCurSelectedGrenades()->count = 0;
  // The item count, the loaded clips and the bullets are all emptied, because a leftover in one of
  // them would still be a grenade to throw.
  weapon(kBomb).clips = 0;
  weapon(kBomb).bullets = 0;
  engine::GameObject* fire = world().findByName("FireBtn");
  ASSERT_NE(fire, nullptr);
  // The button is pressed and never released: the offer has to open during the hold, within two
  // frames.
  fire->get<FireBtnClick>()->OnPress(true);
  world().stepFrames(2);
  EXPECT_EQ(GameR::gameState, GameState::GRENADESHOP);
  EXPECT_TRUE(GrenadeUI::grenadeUIScript->panelObj->activeInHierarchy());
}

TEST_F(ConsumableOffersTest, TheFreeItemOfferStopsTheTimeAndPaysItsItemWithAToast) {
  FreeMOrGUI* offer = FreeMOrGUI::freeMOrGUIScript.get();
  ASSERT_NE(offer, nullptr);
  struct Case {
    int item;
    const char* sprite;
    const char* toast;
  };
  for (auto [item, sprite, toast] :
       {Case{1, "14", "Get 3+ medicals"}, Case{2, "JuJi_Play_W8", "Get 3+ grenades"}}) {
    SCOPED_TRACE(item);
    // The arguments are show, item and origin. Item 1 is medicals and item 2 grenades; origin 0
    // returns to play on closing.
    offer->ShowFreeMOrG(true, item, 0);
    EXPECT_EQ(GameR::gameState, GameState::FREEMORG);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(offer->prop->getSpriteName(), sprite);
    int medicalsBefore = medicals(), grenadesBefore = grenades(), clips = grenadeClips();
    click(under(offer->FreeMOrGObj.get(), "Continue"));
    EXPECT_EQ(medicals(), medicalsBefore) << "nothing before the advertisement pays";
    adPays();
    // Two payments of three give 6 of the chosen item, and the other item's count must not move.
    adPays();
    bool medical = item == 1;
    EXPECT_EQ(medicals(), medicalsBefore + (medical ? 6 : 0));
    EXPECT_EQ(grenades(), grenadesBefore + (medical ? 0 : 6));
    EXPECT_EQ(grenadeClips(), clips + (medical ? 0 : 6));
    EXPECT_TRUE(offer->FreeMOrGObj->activeSelf()) << "the offer stays open";
    EXPECT_EQ(text(world().findByName("Toast")), toast);
    click(under(offer->FreeMOrGObj.get(), "Close"));
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(offer->FreeMOrGObj->activeSelf());
  }
  // The same instance is still registered, so closing did not load the scene again.
  EXPECT_EQ(FreeMOrGUI::freeMOrGUIScript.get(), offer) << "another origin keeps the level";
}

TEST_F(ConsumableOffersTest, TheFreeItemOfferDrawsEitherItemForItemMinusOne) {
  FreeMOrGUI* offer = FreeMOrGUI::freeMOrGUIScript.get();
  std::set<int> drawn;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // Fixed seeds make the draws repeatable. Comparing the whole set demands that both items turn
    // up within 40 draws and that no other value does.
    engine::reseedShared(seed);
    offer->ShowFreeMOrG(true, -1, 0);
    drawn.insert(offer->propIndex);
    offer->ShowFreeMOrG(false, -1, -1);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST_F(ConsumableOffersTest, ClosingTheFreeItemOfferOfOriginMinusOneRestartsTheLevel) {
  // A Ref, not a plain pointer: the offer is destroyed with its scene, and the Ref can still be
  // asked afterwards whether it is alive.
  engine::Ref<FreeMOrGUI> offer = FreeMOrGUI::freeMOrGUIScript;
  offer->ShowFreeMOrG(true, 1, -1);
  click(under(offer->FreeMOrGObj.get(), "Close"));
  // The scene is replaced while frames run, so the checks wait for two of them.
  world().stepFrames(2);
  EXPECT_EQ(world().activeScene().name, "map1");
  EXPECT_FALSE(offer) << "the scene was loaded again";
  EXPECT_NE(FreeMOrGUI::freeMOrGUIScript.get(), nullptr);
  // Opening the offer had stopped the time; the restarted level must not begin frozen.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

} // namespace

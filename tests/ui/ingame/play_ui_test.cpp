/*
 * Tests the HUD component on a small scene built by hand, with bare objects for the panel, the
 * scope, the zoom slider and the guide. SetUp wires these into the component while its object is
 * inactive and then activates it, so creation runs with the references in place. Clicks go through
 * BtnClick objects that are told apart by name, and the tests follow them to the HUD's flags, the
 * scope, the sounds and the game state.
 */
#include "ui/ingame/play_ui.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/slider.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/ui/ingame/ingame_fixture.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/fire_btn_click.h"

namespace {

using ingame_testing::InGameTest;

class PlayUITest : public InGameTest {
protected:
  // Builds the scene from the outside in: the crosshair's canvas and the widgets come first, then
  // the HUD is activated. Each test therefore starts right after the HUD's creation, before its
  // delayed reveal.
  void SetUp() override {
    InGameTest::SetUp();
    startUp();
    auto& world = engine::World::get();
    missionSounds();
    // The crosshair's canvas, which the HUD shows and hides with itself.
    m_crosshairCanvas = world.createObject("ArmCanvas");
    m_crosshairCanvas->add<engine::RectTransform>();
    m_crosshairCanvas->add<engine::Canvas>();
    auto* arm = world.createObject("Arm");
    arm->setParent(m_crosshairCanvas, false);
    arm->add<engine::RectTransform>();
    arm->add<ArmR>();

    // Starts outside play, so that the first test can see the HUD itself change the state.
    GameR::gameState = GameState::MENU;
    auto* hudObject = world.createObject("PlayUI");
    // Kept inactive until the references are assigned; an active object could be set up with empty
    // ones.
    hudObject->setActive(false);
    m_hud = hudObject->add<PlayUI>();
    m_panel = world.createObject("Panel");
    auto* sliderObject = world.createObject("CameraFovS");
    m_slider = sliderObject->add<engine::Slider>();
    // Halfway, so that the field of view derived from it at creation lies in the middle between
    // fovmin and fovmax and not at a limit.
    m_slider->setValue(0.5f);
    m_scope = world.createObject("Slight");
    m_guide = world.createObject("YDPanel");
    m_hud->playUI = m_panel;
    m_hud->cameraFovS = m_slider;
    m_hud->slight = m_scope;
    m_hud->ydPanel = m_guide;
    // The object names are what the router goes by. The last two are there as names that must
    // change none of the HUD's flags.
    for (const char* name : {"ReloadBtn", "Jump", "Crouch", "Zoom", "Sniper", "Unknown"})
      m_buttons.push_back(world.createObject(name)->add<BtnClick>());
    hudObject->setActive(true);
  }
  // A name without a button does nothing here and raises no failure, so the names must match the
  // list in SetUp.
  void click(const std::string& name) {
    for (BtnClick* b : m_buttons)
      if (b->gameObject()->name() == name) b->OnClick();
  }
  // Returns the first index that matches, or -1; the tests assert on that before they use it as a
  // gun.
  int gunWhere(bool sniper) {
    auto& weapons = GameR::weaponManager->weapons;
    for (size_t i = 0; i < weapons.size(); ++i)
      if (GameR::weaponManager->isSniper(static_cast<int>(i)) == sniper) return static_cast<int>(i);
    return -1;
  }

  PlayUI* m_hud = nullptr;
  engine::GameObject* m_panel = nullptr;
  engine::GameObject* m_crosshairCanvas = nullptr;
  engine::Slider* m_slider = nullptr;
  engine::GameObject* m_scope = nullptr;
  engine::GameObject* m_guide = nullptr;
  std::vector<BtnClick*> m_buttons;
};

TEST_F(PlayUITest, CreationEntersPlayAndTheHudShowsHalfARealSecondLater) {
  EXPECT_EQ(PlayUI::playUIScript.get(), m_hud);
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  // With the slider at 0.5 the view is fovmin plus half the distance to fovmax.
  EXPECT_FLOAT_EQ(GameR::fov, GameR::fovmin + 0.5f * (GameR::fovmax - GameR::fovmin));
  EXPECT_FALSE(m_slider->gameObject()->activeSelf());
  EXPECT_FALSE(m_scope->activeSelf());
  EXPECT_FALSE(m_guide->activeSelf());

  engine::World::get().clock().setTimeScale(0); // a dialog's pause does not hold the reveal
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(m_panel->activeSelf());
  EXPECT_FALSE(m_crosshairCanvas->activeSelf());
  EXPECT_TRUE(GameR::IsPlayedGame());
  // Together with the frame before, this stays under the half second. The next 0.15 s passes it,
  // and the panel and the crosshair appear together.
  engine::World::get().advance(0.4);
  EXPECT_FALSE(m_panel->activeSelf());
  engine::World::get().advance(0.15);
  EXPECT_TRUE(m_panel->activeSelf());
  EXPECT_TRUE(m_crosshairCanvas->activeSelf());
  // The guide depends on ydcount: below 2 it comes with the reveal, from 2 on it stays hidden.
  EXPECT_EQ(m_guide->activeSelf(), GameR::gameManager->ydcount < 2);
}

TEST_F(PlayUITest, RoutedButtonsSetTheOneShotFlagsWithTheClickSound) {
  struct Case {
    const char* name;
    bool PlayUI::*flag;
  };
  const Case cases[] = {
      {"ReloadBtn", &PlayUI::bReload}, {"Jump", &PlayUI::bJump}, {"Crouch", &PlayUI::bCrouch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearSounds();
    click(c.name);
    EXPECT_TRUE(m_hud->*c.flag);
    EXPECT_EQ(played(), std::vector<std::string>{"button"});
    // The HUD does not clear its flags by itself, and the check after the loop needs all of them
    // false.
    m_hud->*c.flag = false;
    engine::World::get().stepFrames(20);
  }
  // Names the HUD does not answer change nothing.
  for (const char* name : {"Sniper", "Unknown"}) {
    click(name);
    EXPECT_FALSE(m_hud->bReload || m_hud->bJump || m_hud->bCrouch || m_hud->bZoom) << name;
  }
  // In another state the HUD does not get the click.
  GameR::gameState = GameState::PAUSE;
  click("Jump");
  EXPECT_FALSE(m_hud->bJump);
}

// The flag and the scope are separate results of one click. A rifle gets only bZoom, while a
// sniper gun also toggles bSight, so a second click leaves the scope again with bZoom set as
// before.
TEST_F(PlayUITest, ZoomPlaysItsOwnSoundAndTogglesTheScopeOnlyForSniperGuns) {
  int rifle = gunWhere(false);
  int sniper = gunWhere(true);
  ASSERT_GE(rifle, 0);
  ASSERT_GE(sniper, 0);
  player().curSelectedGun = rifle;
  clearSounds();
  click("Zoom");
  EXPECT_TRUE(m_hud->bZoom);
  EXPECT_FALSE(m_hud->bSight) << "no scope for this gun";
  EXPECT_EQ(played(), std::vector<std::string>{"switch"}) << "no click sound";

  player().curSelectedGun = sniper;
  m_hud->bZoom = false;
  engine::World::get().stepFrames(20);
  click("Zoom");
  EXPECT_TRUE(m_hud->bZoom);
  EXPECT_TRUE(m_hud->bSight);
  EXPECT_TRUE(m_slider->gameObject()->activeSelf());
  EXPECT_TRUE(m_scope->activeSelf());
  m_hud->bZoom = false;
  click("Zoom");
  EXPECT_TRUE(m_hud->bZoom);
  EXPECT_FALSE(m_hud->bSight);
  EXPECT_FALSE(m_scope->activeSelf());

  // During a scoped shot the button only plays its sound.
  m_hud->bZoom = false;
  // Set by hand in place of a real shot. While it holds, neither the flag nor the scope may
  // change.
  m_hud->bShooting = true;
  engine::World::get().stepFrames(20);
  clearSounds();
  click("Zoom");
  EXPECT_FALSE(m_hud->bZoom);
  EXPECT_FALSE(m_hud->bSight);
  EXPECT_EQ(played(), std::vector<std::string>{"switch"});
}

TEST_F(PlayUITest, HidingForADialogAndShowingAgainReturnsToPlay) {
  // Gets past the reveal first; before it the panel is hidden anyway and hiding it would prove
  // nothing.
  engine::World::get().advance(0.6);
  ASSERT_TRUE(m_panel->activeSelf());
  m_hud->ShowPlay(false);
  GameR::gameState = GameState::PAUSE;
  EXPECT_FALSE(m_panel->activeSelf());
  EXPECT_FALSE(m_crosshairCanvas->activeSelf());
  // Fire held by a finger does not survive a dialog.
  FireBtnClick::bPressedFireBtn = true;
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(FireBtnClick::bPressedFireBtn);

  m_hud->ShowPlay(true);
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_TRUE(m_panel->activeSelf());
  EXPECT_TRUE(m_crosshairCanvas->activeSelf());
  // The counterpart to the check above: in play the same flag has to survive the frame, or holding
  // fire would stop at once.
  FireBtnClick::bPressedFireBtn = true;
  engine::World::get().stepFrames(1);
  EXPECT_TRUE(FireBtnClick::bPressedFireBtn);
}

// Brackets the eight seconds with checks at 7.9 s and 8.1 s. A count of 2 is the first value at
// which ShowPlay no longer brings up the guide.
TEST_F(PlayUITest, TheGuideShowsForEightSecondsWhileFewMissionsWereFinished) {
  GameR::gameManager->ydcount = 0;
  m_hud->ShowPlay(true);
  EXPECT_TRUE(m_guide->activeSelf());
  engine::World::get().advance(7.9);
  EXPECT_TRUE(m_guide->activeSelf());
  engine::World::get().advance(0.2);
  EXPECT_FALSE(m_guide->activeSelf());
  GameR::gameManager->ydcount = 2;
  m_hud->ShowPlay(true);
  EXPECT_FALSE(m_guide->activeSelf());
}

} // namespace

/*
 * Checks when the fire button counts as held. Two sources drive the same static flag: the player's
 * finger, and auto fire, which follows a ray cast from the camera at short intervals. The first
 * fixture runs the game with its weapon table and covers the finger, the one-shot guns, the stored
 * auto-fire switch, the tutorial button and the zoom slider. The second builds a small world with
 * one target in front of the camera and covers the ray, which also colours the crosshair.
 */
#include "ui/ingame/fire_btn_click.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/ui/ingame/ingame_fixture.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/camera_slider_click.h"
#include "ui/ingame/fire_btn_click_guide.h"

namespace {

using ingame_testing::InGameTest;

// The game's run with its weapon table: a held button against the one-shot guns.
class FireBtnClickTest : public InGameTest {
protected:
  // The weapon table comes from the game's start-up, so that has to run before the button is
  // created. The frame then lets the button take its first update.
  void SetUp() override {
    InGameTest::SetUp();
    startUp();
    m_button = engine::World::get().createObject("FireBtn")->add<FireBtnClick>();
    engine::World::get().stepFrames(1);
  }
  // The first gun of the table that the predicate picks; -1 when none.
  int gunWhere(const std::function<bool(const WeaponR&)>& pick) {
    auto& weapons = GameR::weaponManager->weapons;
    // Slots of the table may be empty and are skipped.
    for (size_t i = 0; i < weapons.size(); ++i)
      if (weapons[i] && pick(*weapons[i])) return static_cast<int>(i);
    return -1;
  }
  // Steps to the frame right after an aiming ray, so the next frames are ray-free.
  void stepPastARay() {
    // The button notes the time of its last ray, so a changed value means that a ray has just been
    // cast. The limit of 20 frames ends the loop should none come.
    float last = m_button->preAimedFireTime;
    for (int i = 0; i < 20 && m_button->preAimedFireTime == last; ++i)
      engine::World::get().stepFrames(1);
  }
  FireBtnClick* m_button = nullptr;
};

TEST_F(FireBtnClickTest, HeldFireStaysForAutomaticsAndLastsOneFrameForPistolsAndSnipers) {
  struct Case {
    const char* kind;
    std::function<bool(const WeaponR&)> pick;
    bool heldAfterAFrame;
  };
  // The predicates do not overlap: a gun marked as both pistol and sniper counts as a pistol.
  const Case cases[] = {
      {"rifle", [](const WeaponR& w) { return !w.IsPistol && !w.IsSniper; }, true},
      {"pistol", [](const WeaponR& w) { return w.IsPistol; }, false},
      {"sniper", [](const WeaponR& w) { return w.IsSniper && !w.IsPistol; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int gun = gunWhere(c.pick);
    // Without this check a missing kind would put -1 into the selected gun.
    ASSERT_GE(gun, 0) << "the table has such a gun";
    player().curSelectedGun = gun;
    // Keeps the first frame after the press free of rays, so that what it shows is the one-shot
    // rule alone.
    stepPastARay();
    m_button->OnPress(true);
    EXPECT_TRUE(FireBtnClick::bPressedFireBtn);
    // One frame is enough for a pistol or sniper to drop the flag, although the finger is still
    // down.
    engine::World::get().stepFrames(1);
    EXPECT_EQ(FireBtnClick::bPressedFireBtn, c.heldAfterAFrame);
    // Rays that miss leave a held button alone; the one-shot rule keeps it off.
    engine::World::get().stepFrames(20);
    EXPECT_EQ(FireBtnClick::bPressedFireBtn, c.heldAfterAFrame);
    // A lifted finger can reach the button through all three calls; together they must clear the
    // shared flag and the button's own.
    m_button->OnPress(false);
    m_button->OnRelease();
    m_button->OnClick();
    EXPECT_FALSE(FireBtnClick::bPressedFireBtn);
    EXPECT_FALSE(m_button->_isPressedFire);
  }
}

TEST_F(FireBtnClickTest, TheStoredAutoFireSwitchIsTakenOncePerRunByTheFirstFireButton) {
  EXPECT_FALSE(FireBtnClick::IsAutoFire) << "nothing stored: off";
  // The pause dialog's toggle turned it on in an earlier run.
  GameR::set_IsAutoFire(true);
  // The switch must be written out before the restart, because the new run knows only what was
  // stored.
  store().save();
  restart();
  // Restarting alone does not bring the switch back; it is read when the first fire button of the
  // run starts.
  EXPECT_FALSE(FireBtnClick::IsAutoFire);
  startUp();
  engine::World::get().createObject("FireBtn")->add<FireBtnClick>();
  engine::World::get().stepFrames(1);
  EXPECT_TRUE(FireBtnClick::IsAutoFire) << "the pause dialog's mark is true again";
  // Switched off in this run (as the toggle does): the next mission's button keeps that.
  FireBtnClick::IsAutoFire = false;
  engine::World::get().createObject("FireBtn2")->add<FireBtnClick>();
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(FireBtnClick::IsAutoFire);
}

TEST_F(FireBtnClickTest, TheTutorialButtonHoldsFireAndTellsTheTutorial) {
  auto* guide = engine::World::get().createObject("FireBtnGuide")->add<FireBtnClickGuide>();
  int told = 0;
  std::string nameSeen;
  // Stands in for the tutorial screen and records how often it is told and under which name.
  BtnClick::setScreenHandler(GameState::GUIDEPLAY, [&] {
    ++told;
    nameSeen = BtnClick::btnname;
  });
  guide->OnPress(true);
  EXPECT_TRUE(FireBtnClick::bPressedFireBtn);
  guide->OnPress(false);
  EXPECT_FALSE(FireBtnClick::bPressedFireBtn);
  guide->OnPress(true);
  guide->OnRelease();
  EXPECT_FALSE(FireBtnClick::bPressedFireBtn);
  // The handler refers to locals of this test, so it is removed before they go; the last press
  // also needs it gone.
  BtnClick::setScreenHandler(GameState::GUIDEPLAY, nullptr);
  // Three presses and releases were made, but only the two presses with a handler in place count;
  // letting go tells nothing.
  EXPECT_EQ(told, 2);
  // The tutorial sees the name of the ordinary fire button, not that of the object, which is
  // "FireBtnGuide".
  EXPECT_EQ(nameSeen, "FireBtn");
  guide->OnPress(true); // no tutorial: nothing to tell
  EXPECT_TRUE(FireBtnClick::bPressedFireBtn);
}

TEST_F(FireBtnClickTest, TheZoomSliderReportsWhileHeld) {
  auto* slider = engine::World::get().createObject("CameraFovS")->add<CameraSliderClick>();
  slider->OnPress(true);
  EXPECT_TRUE(CameraSliderClick::bClickCameraSlider);
  slider->OnRelease();
  EXPECT_FALSE(CameraSliderClick::bClickCameraSlider);
  // Pressed again so that OnClick has a raised flag to clear; either way of ending the touch must
  // do it.
  slider->OnPress(true);
  slider->OnClick();
  EXPECT_FALSE(CameraSliderClick::bClickCameraSlider);
}

// A content folder whose project names the layer "GRayCast", with a camera looking at a box on
// that layer: the aiming ray's target.
class AimRayTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantorel_aim_XXXXXX").string();
    // mkdtemp writes the final name into the buffer it is given, so the folder is taken from the
    // pattern afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    std::filesystem::create_directories(m_folder + "/scenes");
    std::ofstream(m_folder + "/project.json")
        << R"({"scenes": [], "layers": {"Default": 0, "GRayCast": 8}, "tags": ["MainCamera"]})";
    engine::World::get().resetForTest();
    // The content must be in place before the button starts, since the button finds its target
    // layer by name in this project.
    engine::World::get().scenes().setContent(engine::Content::open(m_folder));
    engine::World::get().setFrameStep(1.0 / 60.0);
    auto& world = engine::World::get();
    auto* cam = world.createObject("MainCamera");
    cam->setTag("MainCamera");
    cam->add<engine::Camera>();
    m_target = world.createObject("Target");
    // Layer 8 is "GRayCast" in the project file above.
    m_target->setLayer(8);
    // Straight ahead of the camera, which stands unmoved at the origin.
    m_target->transform().setPosition({0, 0, 10});
    m_target->add<engine::BoxCollider>();
    // The crosshair whose colour the ray sets.
    auto* canvasObject = world.createObject("Canvas");
    canvasObject->add<engine::RectTransform>();
    canvasObject->add<engine::Canvas>();
    auto* arm = world.createObject("Arm");
    arm->setParent(canvasObject, false);
    arm->add<engine::RectTransform>();
    m_arm = arm->add<ArmR>();
    for (int i = 0; i < 4; ++i) {
      auto* bar = world.createObject("Bar" + std::to_string(i));
      bar->setParent(arm, false);
      bar->add<engine::RectTransform>();
      m_arm->arms.push_back(bar->add<engine::UiImage>());
    }
    m_button = world.createObject("FireBtn")->add<FireBtnClick>();
    // The ray may meet every layer, so the target's layer number alone decides whether the aim
    // counts.
    m_button->bulletMask = engine::LayerMask::all();
    world.stepFrames(1);
  }
  void TearDown() override {
    // The world goes first, then its content, then the folder they were read from. The error code
    // keeps a failed removal from throwing.
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  glm::vec4 barColor() const { return m_arm->arms[0]->getColor(); }

  std::string m_folder;
  engine::GameObject* m_target = nullptr;
  ArmR* m_arm = nullptr;
  FireBtnClick* m_button = nullptr;
};

TEST_F(AimRayTest, AutoFireFollowsTheAimWithinARayIntervalAndTheCrosshairTurnsRed) {
  EXPECT_EQ(m_button->GRayCastLayer, 8);
  FireBtnClick::IsAutoFire = true;
  // Slightly more than the 0.1 s between rays, so at least one ray falls into the wait.
  engine::World::get().advance(0.12);
  EXPECT_TRUE(FireBtnClick::bPressedFireBtn) << "fire starts within 0.1 s of the aim";
  EXPECT_TRUE(m_arm->IsAimedColor);
  EXPECT_EQ(barColor(), glm::vec4(1, 0, 0, 1));

  // The box stays where it is and the ray still meets it; only its layer no longer matches.
  m_target->setLayer(0); // the aim now rests on something that is not a target
  engine::World::get().advance(0.12);
  EXPECT_FALSE(FireBtnClick::bPressedFireBtn) << "and stops within 0.1 s of leaving it";
  EXPECT_FALSE(m_arm->IsAimedColor);
  EXPECT_EQ(barColor(), glm::vec4(1, 1, 1, 1));

  // Held by the finger, a miss does not stop fire.
  m_button->OnPress(true);
  // Long enough for several rays, all of which miss the target layer. Auto fire is still on, and
  // it may stop only the fire it started itself.
  engine::World::get().advance(0.3);
  EXPECT_TRUE(FireBtnClick::bPressedFireBtn);
}

TEST_F(AimRayTest, WithoutAutoFireTheAimOnlyColours) {
  engine::World::get().advance(0.12);
  EXPECT_FALSE(FireBtnClick::bPressedFireBtn);
  // The colour follows the aim whether or not auto fire is on.
  EXPECT_TRUE(m_arm->IsAimedColor);
  // An empty mask (the default) never meets anything.
  m_button->bulletMask = engine::LayerMask::none();
  engine::World::get().advance(0.12);
  EXPECT_FALSE(m_arm->IsAimedColor);
}

} // namespace

#include "game/player/fps_player.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/messages.h"
#include "engine/scene/time.h"
#include "game/player/weapon_behavior.h"
#include "tests/game/player/player_rig_fixture.h"

namespace {

using player_testing::PlayerRigTest;

class FPSPlayerTest : public PlayerRigTest {
protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    buildMap();
  }
  void hit(float amount) { engine::send(*playerObject(), "ApplyDamage", amount); }
  // A fresh mission state between cases.
  void resetMission(float blood, float defence) {
    record().blood = blood;
    record().defensePower = defence;
    GameR::gameManager->bGameOver = false;
    GameR::gameManager->bWin = true;
    GameR::gameState = GameState::GAMEPLAY;
    advance(1.0); // past any pain-sound gate
    clearSounds();
  }
};

TEST_F(FPSPlayerTest, DamageScalesByDefenceAndHealthZeroEndsTheMission) {
  struct Case {
    float blood, defence, damage, expectedBlood;
    bool gameOver;
  };
  for (auto c :
       {Case{100, 0.5f, 20, 90, false}, Case{100, 1, 31, 69, false}, Case{10, 1, 10, 0, true},
        Case{10.01f, 1, 10, 0.01f, false}, Case{30, 2, 20, 0, true}}) {
    SCOPED_TRACE("blood " + std::to_string(c.blood) + " damage " + std::to_string(c.damage));
    resetMission(c.blood, c.defence);
    hit(c.damage);
    EXPECT_NEAR(record().blood, c.expectedBlood, 1e-4f);
    EXPECT_EQ(GameR::gameManager->bGameOver, c.gameOver);
    EXPECT_EQ(GameR::gameManager->bWin, !c.gameOver);
  }
}

TEST_F(FPSPlayerTest, ADeadPlayerOrAPausedMissionTakesNoDamageAndNoFeedback) {
  resetMission(10, 1);
  hit(10);
  ASSERT_TRUE(GameR::gameManager->bGameOver);
  // The game over happens once: later hits find the player dead and change nothing.
  GameR::gameManager->bGameOver = false;
  advance(1.0);
  clearSounds();
  hit(50);
  EXPECT_EQ(record().blood, 0);
  EXPECT_FALSE(GameR::gameManager->bGameOver);
  EXPECT_TRUE(soundsAtPoint().empty());

  resetMission(100, 1);
  GameR::gameState = GameState::PAUSE;
  hit(50);
  EXPECT_EQ(record().blood, 100);
  EXPECT_TRUE(soundsAtPoint().empty());
}

TEST_F(FPSPlayerTest, DeathPutsTheWeaponAwayAndRollsTheView) {
  weapons()->currentWeapon = 1;
  resetMission(5, 1);
  hit(5);
  EXPECT_EQ(weapons()->currentWeapon, 0);
  advance(1.0);
  ASSERT_EQ(record().blood, 0);
  engine::Transform* holder = engine::Camera::main()->transform().parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_NEAR(holder->eulerAngles().z, 270, 1.0f);
  // The look is off and the body may tip over.
  EXPECT_FALSE(look()->enabled());
  EXPECT_FALSE(body()->freezeRotation());
}

TEST_F(FPSPlayerTest, TheViewRollIsClearedEveryStepWhileAlive) {
  engine::Transform* holder = engine::Camera::main()->transform().parent();
  ASSERT_NE(holder, nullptr);
  for (int i = 0; i < 5; ++i) {
    glm::vec3 e = holder->eulerAngles();
    holder->setEulerAngles({e.x, e.y, 25});
    engine::World::get().step(0.02);
    EXPECT_NEAR(std::fmod(holder->eulerAngles().z + 180.0f, 360.0f) - 180.0f, 0, 0.5f);
  }
}

TEST_F(FPSPlayerTest, PainSoundsFollowTheHitAndTheRemainingHealth) {
  struct Case {
    float blood, defence, damage;
    std::string clip;
  };
  for (auto c : {Case{100, 0.5f, 20, "painLittle"}, Case{100, 1, 31, "painBig"},
                 Case{100, 0.5f, 62, "painBig"}, Case{45, 1, 10, "painBig"},
                 Case{60, 1, 10, "painLittle"}}) {
    SCOPED_TRACE("blood " + std::to_string(c.blood) + " damage " + std::to_string(c.damage));
    resetMission(c.blood, c.defence);
    hit(c.damage);
    EXPECT_EQ(soundsAtPoint(), std::vector<std::string>{c.clip});
  }
}

TEST_F(FPSPlayerTest, ASecondHitWithinHalfASecondIsSilent) {
  resetMission(100, 1);
  hit(5);
  ASSERT_EQ(soundsAtPoint().size(), 1u);
  advance(0.45);
  hit(5);
  EXPECT_EQ(soundsAtPoint().size(), 1u);
  advance(0.35); // past the longest gate
  hit(5);
  EXPECT_EQ(soundsAtPoint().size(), 2u);
}

TEST_F(FPSPlayerTest, HoldingBreathHurtsWithTheDrowningClip) {
  resetMission(100, 1);
  walker()->holdingBreath = true;
  walker()->diveStartTime = engine::Time::time();
  hit(5);
  EXPECT_EQ(soundsAtPoint(), std::vector<std::string>{"painDrown"});
}

TEST_F(FPSPlayerTest, HealingAddsUpToTheMissionsFullHealth) {
  struct Case {
    float blood, heal, expected;
  };
  for (auto c : {Case{50, 20, 70}, Case{90, 25, 100}, Case{100, 10, 100}, Case{0, 10, 0}}) {
    SCOPED_TRACE("blood " + std::to_string(c.blood));
    record().blood = c.blood;
    engine::send(*playerObject(), "HealPlayer", c.heal);
    EXPECT_FLOAT_EQ(record().blood, c.expected);
  }
  // Armour that raised the mission's health raises the cap with it.
  record().blood = 150;
  advance(0.1);
  record().blood = 120;
  engine::send(*playerObject(), "HealPlayer", 50.0f);
  EXPECT_FLOAT_EQ(record().blood, 150);
}

TEST_F(FPSPlayerTest, TheZoomButtonTogglesOnlyWithAWeaponThatAims) {
  weapons()->currentWeapon = 1;
  press("Zoom");
  EXPECT_TRUE(state()->zoomed);
  advance(1.0);
  EXPECT_TRUE(state()->zoomed) << "a button press latches";
  press("Zoom");
  EXPECT_FALSE(state()->zoomed);

  // The unarmed slot cannot aim.
  weapons()->currentWeapon = 0;
  press("Zoom");
  EXPECT_FALSE(state()->zoomed);

  // Neither can a player climbing with the gun lowered.
  weapons()->currentWeapon = 1;
  walker()->climbing = true;
  press("Zoom");
  EXPECT_FALSE(state()->zoomed);
}

// Records what the HUD's one-shot flags were in its physics step.
class FlagProbe : public engine::Component {
public:
  struct Seen {
    bool jump, crouch, zoom;
  };
  std::vector<Seen> seen;
  void fixedUpdate() override {
    PlayUI* ui = PlayUI::playUIScript.get();
    if (ui && (ui->bJump || ui->bCrouch || ui->bZoom))
      seen.push_back({ui->bJump, ui->bCrouch, ui->bZoom});
  }
};
class LateFlagProbe : public FlagProbe {
public:
  using Base = FlagProbe;
  static void describe(engine::ClassBuilder<LateFlagProbe>& c) { c.order(1000); }
};

TEST_F(FPSPlayerTest, EveryRigStepSeesAPressUntilThePlayerStateConsumesIt) {
  auto* early = playerObject()->add<FlagProbe>();
  auto* late = playerObject()->add<LateFlagProbe>();
  weapons()->currentWeapon = 1;
  for (const char* button : {"Jump", "Crouch", "Zoom"}) {
    SCOPED_TRACE(button);
    early->seen.clear();
    late->seen.clear();
    press(button);
    stepFrames(4);
    // The press lasts exactly one physics step for the components before the player state
    // (the movement and the weapons run there) and is gone for anything after it.
    ASSERT_EQ(early->seen.size(), 1u);
    EXPECT_EQ(early->seen[0].jump, std::string(button) == "Jump");
    EXPECT_EQ(early->seen[0].crouch, std::string(button) == "Crouch");
    EXPECT_EQ(early->seen[0].zoom, std::string(button) == "Zoom");
    EXPECT_TRUE(late->seen.empty());
    EXPECT_FALSE(hud()->bJump || hud()->bCrouch || hud()->bZoom);
    advance(1.0);
  }
  // And the movement and the player state acted on each press.
  EXPECT_TRUE(walker()->crouched);
  EXPECT_TRUE(state()->zoomed);
}

} // namespace

namespace {

// Answers what the use ray sends, in order.
class UseReceiver : public engine::Component {
public:
  std::vector<std::string> heard;
  void PickUpItem() { heard.push_back("PickUpItem"); }
  void ActivateObject() { heard.push_back("ActivateObject"); }
  static void describe(engine::ClassBuilder<UseReceiver>& c) {
    c.method("PickUpItem", &UseReceiver::PickUpItem)
        .method("ActivateObject", &UseReceiver::ActivateObject);
  }
};

TEST_F(FPSPlayerTest, TheUseKeyActivatesAUsableObjectInView) {
  engine::GameObject* target = engine::World::get().createObject("Switch");
  auto* receiver = target->add<UseReceiver>();
  engine::GameObject* panel = engine::World::get().createObject("Panel");
  panel->setParent(target, false);
  panel->setTag("Usable");
  panel->transform().setPosition(engine::Camera::main()->transform().position() +
                                 glm::vec3(0, 0, 1.2f));
  panel->add<engine::BoxCollider>()->setSize({0.5f, 0.5f, 0.2f});
  state()->use = "e";
  auto& input = engine::Input::get();
  input.setKeyHeld(engine::Key::E, true);
  advance(0.5);
  input.setKeyHeld(engine::Key::E, false);
  stepFrames(2);
  // Sent upwards from the panel; once per press however long the key is held.
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"PickUpItem", "ActivateObject"}));
}

TEST_F(FPSPlayerTest, TheUseRayIsCastOnlyOnAFreshPressOfTheUseKey) {
  state()->use = "e";
  auto* physics = engine::World::get().system<engine::PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  auto queriesOver = [&](double seconds) {
    long before = physics->queryCount();
    advance(seconds);
    return physics->queryCount() - before;
  };
  queriesOver(0.5); // settles the player on the floor
  long idle = queriesOver(1.0);
  engine::Input::get().setKeyHeld(engine::Key::E, true);
  long held = queriesOver(1.0);
  engine::Input::get().setKeyHeld(engine::Key::E, false);
  // The same standing player over the same steps: the press adds the one ray of its first step,
  // and no step casts one while the key is up or still held.
  EXPECT_EQ(held - idle, 1);
}

TEST_F(FPSPlayerTest, APlayerWithAnyHealthLeftStillMoves) {
  // One threshold for alive: a sliver of health still walks.
  record().blood = 0.5f;
  glm::vec3 start = playerObject()->transform().position();
  auto& input = engine::Input::get();
  input.touchBegin(1, 150, 120);
  stepFrames(1);
  input.touchMove(1, 150, 220);
  advance(1.0);
  input.touchEnd(1);
  EXPECT_GT(playerObject()->transform().position().z - start.z, 0.8f);
  EXPECT_TRUE(look()->enabled());
}

} // namespace

namespace {

TEST_F(FPSPlayerTest, ThePauseKeyStopsAndRestoresTime) {
  state()->pauseGame = "p";
  auto& input = engine::Input::get();
  input.pressKey(engine::Key::P);
  stepFrames(3);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  float t = engine::Time::time();
  stepFrames(10);
  EXPECT_EQ(engine::Time::time(), t);
  input.pressKey(engine::Key::P);
  stepFrames(3);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

} // namespace

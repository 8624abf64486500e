/*
 * Exercises PlayerRManager in a small world with a floor, a character controller, a stick and
 * targets. The rig is driven by the stick, by direct calls and by stepped time; results are read
 * from the global player record, the selected gun and the messages caught by RigEars and
 * FlagReceiver. The order of SetUp matters: the global records come first, then the tagged
 * controller and the stick, then the rig, and after one frame InitPlayer ties the rig to the
 * record and the controller.
 */
#include "game/player/player_r_manager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/timed_calls.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/player/tools_r.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "tests/game/player/world_objects_fixture.h"
#include "ui/ingame/joystick.h"
#include "ui/ingame/move_r.h"
#include "ui/ingame/play_ui.h"

namespace {

using world_objects_testing::FlagReceiver;
using world_objects_testing::WorldObjectsTest;

constexpr int kBomb = static_cast<int>(GUNS::BOMB);
constexpr int kRifle = static_cast<int>(GUNS::SCAR);
// A plain number with no GUNS name; the knife test first confirms through isKnife() that it counts
// as a knife.
constexpr int kKnife = 55;

// Hears the messages the rig sends to its own object.
class RigEars : public engine::Component {
public:
  std::vector<std::string> heard;
  void ShootSound() { heard.push_back("ShootSound"); }
  void ShootEmptySound() { heard.push_back("ShootEmptySound"); }
  void ClipSound() { heard.push_back("ClipSound"); }
  // The rig's messages find their receiver by method name, so each method has to be registered
  // under the name that is sent.
  static void describe(engine::ClassBuilder<RigEars>& c) {
    c.method("ShootSound", &RigEars::ShootSound)
        .method("ShootEmptySound", &RigEars::ShootEmptySound)
        .method("ClipSound", &RigEars::ClipSound);
  }
};

// A floor, the character controller tagged "PlayerObj" standing on it, the body above it, the
// stick, and the rig holding a rifle; the main camera at the origin looks along +Z.
class PlayerRManagerTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    PlayerRManager::player = std::make_unique<PlayerR>();
    GameR::weaponManager = std::make_unique<WeaponManagerR>();
    GameR::propManager = std::make_unique<PropManagerR>();
    GameR::gameManager = std::make_unique<GameManagerR>();
    GameR::gameState = GameState::GAMEPLAY;
    record().curSelectedGun = kRifle;

    auto& world = engine::World::get();
    // Shots go along +Z at eye height, clear of the floor.
    world.findByName("Main Camera")->transform().setPosition({0, 3, 0});
    // The slab is 1 thick and centred at -0.5, so its top is at 0. The controller, 2 high and
    // centred at 1.05, starts 0.05 above it.
    wall({0, -0.5f, 0}, {60, 1, 60});
    ccObject = world.createObject("PlayerObj");
    ccObject->setTag("PlayerObj");
    ccObject->transform().setPosition({0, 1.05f, 0});
    cc = ccObject->add<engine::CharacterController>();
    cc->setHeight(2);
    cc->setRadius(0.4f);
    body = world.createObject("Body");
    // 0.8 above the controller's 1.05; InitPlayer keeps this gap as ccHeight, and standing up must
    // restore it.
    body->transform().setPosition({0, 1.85f, 0});

    engine::GameObject* games = world.createObject("Games");
    stick = world.createObject("Stick")->add<Joystick>();
    auto* move = games->add<MoveR>();
    move->leftJoystick = stick;
    GamePlayR::move = move;

    engine::GameObject* rigObject = world.createObject("Rig");
    ears = rigObject->add<RigEars>();
    rig = rigObject->add<PlayerRManager>();
    rig->playerController = body;
    stepFrames(1);
    rig->InitPlayer(glm::quat(1, 0, 0, 0));
  }

  void TearDown() override {
    // Some tests leave gameplay, so the global state is put back here. The managers are released
    // only after the base TearDown has run.
    GameR::gameState = GameState::GAMEPLAY;
    WorldObjectsTest::TearDown();
    GameR::weaponManager.reset();
    GameR::propManager.reset();
    GameR::gameManager.reset();
  }

  PlayerR& record() const { return *PlayerRManager::player; }
  // Follows curSelectedGun: after a test selects another gun, this returns that one.
  WeaponR& gun() const { return *GameR::weaponManager->GetCurSelectWeapon(); }

  engine::GameObject* ccObject = nullptr;
  engine::CharacterController* cc = nullptr;
  engine::GameObject* body = nullptr;
  Joystick* stick = nullptr;
  RigEars* ears = nullptr;
  PlayerRManager* rig = nullptr;
};

TEST_F(PlayerRManagerTest, InitPlayerMakesItTheRecordsRig) {
  EXPECT_EQ(record().playerManager.get(), rig);
  EXPECT_EQ(rig->controller.get(), cc);
  EXPECT_EQ(record().playerController.get(), body);
  EXPECT_NEAR(rig->ccHeight, 0.8f, 1e-4);
  EXPECT_FALSE(rig->enableShoot);
}

TEST_F(PlayerRManagerTest, AStickInsideTheDeadZoneStopsThePlayer) {
  // The player is set moving first, so that the dead zone has a speed to bring to 0.
  stick->position = {0, 1};
  advance(0.5);
  ASSERT_GT(record().moveSpeed, 0);
  struct Case {
    glm::vec2 input;
    bool moves;
  };
  // The dead zone is taken per axis: (0.14, -0.14) is about 0.198 long and still stops the player,
  // while 0.16 on one axis alone moves him. With x at -0.2, the small y of 0.1 does not matter.
  for (auto [input, moves] : {Case{{0.14f, -0.14f}, false}, Case{{0.0f, 0.0f}, false},
                              Case{{0.0f, 0.16f}, true}, Case{{-0.2f, 0.1f}, true}}) {
    stick->position = input;
    glm::vec3 before = ccObject->transform().position();
    advance(0.2);
    glm::vec3 after = ccObject->transform().position();
    // Height is left out, so settling on the floor does not count as moving.
    float moved = glm::length(glm::vec2(after.x - before.x, after.z - before.z));
    if (moves) {
      EXPECT_GT(moved, 0.05f) << input.x << "," << input.y;
    } else {
      EXPECT_EQ(record().moveSpeed, 0) << input.x << "," << input.y;
      EXPECT_LT(moved, 1e-4f) << input.x << "," << input.y;
    }
  }
}

TEST_F(PlayerRManagerTest, SpeedRisesTenPerSecondToSixAndStandingUpGivesItAtOnce) {
  // Half a stick does not mean half the speed: 10 per second for 0.3 s gives 3, and a further
  // second ends at the cap of 6. The slack of 0.25 covers a frame's step of about 0.17.
  stick->position = {0, 0.5f};
  advance(0.3);
  EXPECT_NEAR(record().moveSpeed, 3.0f, 0.25f);
  advance(1.0);
  EXPECT_FLOAT_EQ(record().moveSpeed, 6.0f);
  rig->DoHide();
  EXPECT_TRUE(rig->bSquat);
  advance(0.5);
  EXPECT_FLOAT_EQ(record().moveSpeed, 2.5f);
  rig->DoNoHide();
  // No frame is stepped after DoNoHide, so the full speed must be back at once instead of climbing
  // from 2.5.
  EXPECT_FLOAT_EQ(record().moveSpeed, 6.0f);
  EXPECT_NEAR(body->transform().position().y - ccObject->transform().position().y, 0.8f, 1e-4);
}

TEST_F(PlayerRManagerTest, AJumpRisesForThreeTenthsAndEndsAfterSixTenths) {
  // Lets the controller drop the last bit onto the floor, so that ground is the height it rests
  // at.
  advance(0.5);
  float ground = ccObject->transform().position().y;
  rig->Jump();
  advance(0.3);
  float top = ccObject->transform().position().y;
  EXPECT_GT(top - ground, 0.5f);
  EXPECT_TRUE(rig->bJump);
  // Brackets the end of the jump at 0.6 s: 0.55 s in it still runs, and at 0.65 s it is over.
  advance(0.25);
  EXPECT_TRUE(rig->bJump);
  advance(0.1);
  EXPECT_FALSE(rig->bJump);
  advance(1.0);
  EXPECT_NEAR(ccObject->transform().position().y, ground, 0.1f);
  // No jump from a crouch.
  rig->DoHide();
  rig->Jump();
  EXPECT_FALSE(rig->bJump);
}

TEST_F(PlayerRManagerTest, NoReloadStartsWithinHalfASecondOfAShot) {
  gun().bullets = 0;
  gun().clips = 3;
  gun().bulletsPerClip = 10;
  // Stands for a shot fired just now, without firing one.
  rig->beginShootTime = now();
  // The answer true does not mean that a reload has begun: so soon after a shot bReload stays
  // false, and the same call starts it 0.55 s later.
  EXPECT_TRUE(rig->ReloadGun(false));
  EXPECT_FALSE(rig->bReload);
  advance(0.55);
  EXPECT_TRUE(rig->ReloadGun(false));
  EXPECT_TRUE(rig->bReload);
  EXPECT_EQ(ears->heard, std::vector<std::string>{"ClipSound"});
  // A second request while it runs starts nothing.
  EXPECT_TRUE(rig->ReloadGun(true));
  EXPECT_EQ(ears->heard.size(), 1u);
  // setShoot(true) completes the reload: the magazine goes from 0 to 10 and one of the 3 clips is
  // used up.
  rig->setShoot(true);
  EXPECT_EQ(gun().bullets, 10);
  EXPECT_EQ(gun().clips, 2);
  EXPECT_FALSE(rig->bReload);
  // A full magazine refuses a forced reload without a word.
  EXPECT_FALSE(rig->ReloadGun(true));
  EXPECT_FALSE(rig->bReload);
}

TEST_F(PlayerRManagerTest, AShotGoesThroughTheCrosshairToWhatItHits) {
  gun().bullets = 5;
  gun().bulletsPerClip = 5;
  gun().shootingInterval = 0.2f;
  rig->enableShoot = true;
  FlagReceiver* target = this->target({0, 3, 5});
  // The tag goes on the child, while the hit is heard by the receiver on the parent.
  target->gameObject()->child(0)->setTag("GangsterBody");
  // Longer than the firing interval of 0.2 s, so the first shot is not held back.
  advance(0.5);
  rig->shoot();
  EXPECT_EQ(target->heard, std::vector<bool>{false});
  EXPECT_EQ(ears->heard, std::vector<std::string>{"ShootSound"});
  EXPECT_EQ(gun().bullets, 4);
  EXPECT_EQ(record().shootCount, 1);
  EXPECT_EQ(record().shoothited, 1);
  // Within the firing interval nothing more goes off.
  rig->shoot();
  EXPECT_EQ(record().shootCount, 1);
  // The target has to go because the pack is put in the same spot on the line of fire.
  engine::World::get().destroy(target->gameObject());

  // A medical pack in the line heals and goes.
  engine::GameObject* pack = wall({0, 3, 5}, {0.3f, 0.3f, 0.3f});
  pack->setTag("Medical");
  record().blood = 40;
  advance(0.3);
  rig->shoot();
  EXPECT_FLOAT_EQ(record().blood, 100);
  EXPECT_TRUE(pack->isDestroyed());
  // The pack was struck by the shot but does not count as a hit, so the number stays at 1.
  EXPECT_EQ(record().shoothited, 1);
}

TEST_F(PlayerRManagerTest, AThrowInTheCooldownCountsTheShotButThrowsNothing) {
  // The grenades are counted apart from the bullets of the bomb as a gun. A shot in the cooldown
  // takes a bullet, 5 to 4, and leaves the 3 grenades alone.
  PropR* grenades = GameR::propManager->getCurSelectedGrenades();
  ASSERT_NE(grenades, nullptr);
  grenades->count = 3;
  record().curSelectedGun = kBomb;
  gun().bullets = 5;
  // A cooldown of 10 s that starts now still has about 9 s to run when the shot comes.
  PlayUI::gCoolTime = 10;
  PlayUI::gStartCoolTime = now();
  rig->enableShoot = true;
  advance(1.0);
  rig->shoot();
  EXPECT_EQ(record().shootCount, 1);
  EXPECT_EQ(GameR::weaponManager->GetWeapon(kBomb)->bullets, 4);
  EXPECT_FALSE(engine::isInvoking(*rig, "ThrowBomb"));
  EXPECT_EQ(grenades->count, 3);
  EXPECT_TRUE(rig->enableShoot);

  // Out of the cooldown the throw is on its way.
  PlayUI::gStartCoolTime = now() - 11;
  // Moves the last shot far into the past, so that the firing interval does not block a second
  // shot in the same frame.
  rig->beginShootTime = 0;
  rig->shoot();
  // The throw is a timed call: the grenade leaves the count at once, while ThrowBomb is still
  // pending and shooting is switched off.
  EXPECT_TRUE(engine::isInvoking(*rig, "ThrowBomb"));
  EXPECT_EQ(grenades->count, 2);
  EXPECT_FALSE(rig->enableShoot);
}

TEST_F(PlayerRManagerTest, AKnifeTargetTwoMetresAwayIsHitWhateverTheHeight) {
  record().curSelectedGun = kKnife;
  ASSERT_TRUE(rig->isKnife());
  // Puts the rig 8 below the target's height, so a hit at 2 m is possible only if the distance
  // leaves height out.
  rig->transform().setPosition({0, -5, 0});
  struct Case {
    float distance;
    bool hit;
  };
  // The reach includes its end: 2.0 still hits, 2.1 does not and gives the empty sound.
  for (auto [distance, hit] : {Case{2.0f, true}, Case{1.0f, true}, Case{2.1f, false}}) {
    FlagReceiver* target = this->target({0, 3, distance});
    target->gameObject()->child(0)->setTag("GangsterBody");
    ears->heard.clear();
    stepFrames(1);
    rig->DoKnifeShoot();
    EXPECT_EQ(target->heard.size(), hit ? 1u : 0u) << distance;
    EXPECT_EQ(ears->heard, std::vector<std::string>{hit ? "ShootSound" : "ShootEmptySound"})
        << distance;
    engine::World::get().destroy(target->gameObject());
  }
  // Two of the three cases hit. A knife blow counts as a hit but not as a shot fired.
  EXPECT_EQ(record().shoothited, 2);
  EXPECT_EQ(record().shootCount, 0);
  // 3 across and 4 along give 5; the 107 of height between the points is ignored.
  EXPECT_FLOAT_EQ(ToolsR::Distance2Pos({0, 100, 0}, {3, -7, 4}), 5.0f);
}

TEST_F(PlayerRManagerTest, DamageOutsideGameplayIsIgnoredAndAtZeroTheMissionIsLost) {
  GameR::gameState = GameState::QGAMEOVER;
  rig->ApplyDamage(30);
  EXPECT_FLOAT_EQ(record().blood, 100);
  GameR::gameState = GameState::GAMEPLAY;
  record().defensePower = 0.5f;
  rig->ApplyDamage(30);
  // The full 30 comes off 100, even with defensePower at 0.5.
  EXPECT_FLOAT_EQ(record().blood, 70);
  // 200 is more than the 70 left; the blood stops at 0 instead of going below it, and the game
  // ends without a win.
  rig->ApplyDamage(200);
  EXPECT_FLOAT_EQ(record().blood, 0);
  EXPECT_TRUE(GameR::gameManager->bGameOver);
  EXPECT_FALSE(GameR::gameManager->bWin);
}

} // namespace

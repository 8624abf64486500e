/*
 * Plays the held gun through simulated input and checks what a shot, a swing or an aimed crosshair
 * changes in the world. A typical test builds the map with a chosen gun, lets it settle, places a
 * target in front of the camera, holds the fire flag for some frames and then reads the target's
 * messages, the ammunition and the player's counters. The map has to exist before the held gun or
 * the camera is used, and a target stays where the camera pointed when it was placed. The bomb
 * tests add a mode manager and the HUD, and use no fire input.
 */
#include "game/player/weapon_behavior.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/widgets/slider.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/role_i.h"
#include "game/player/bomb.h"
#include "game/player/ironsights.h"
#include "game/player/player_r_manager.h"
#include "game/player/shell.h"
#include "game/player/shell_ejection.h"
#include "game/player/smooth_mouse_look.h"
#include "game/state/game_r.h"
#include "game/state/mode_manager_r.h"
#include "tests/game/player/weapon_fixture.h"
#include "ui/ingame/qdt.h"

namespace {

using player_testing::DamageReceiver;
using player_testing::WeaponRigTest;

constexpr int kRifle = 1;   // SCAR, automatic.
constexpr int kPistol = 21; // DesertEagle, one shot per press.

class WeaponBehaviorTest : public WeaponRigTest {
protected:
  // Lets the gun finish coming up after the level start.
  void settle() { advance(1.0); }
};

// The rig is rebuilt for each tag so that the counters start afresh. The framework also runs SetUp
// and TearDown around the whole loop, so both have to tolerate being called twice in a row.
TEST_F(WeaponBehaviorTest, TheTagOfTheFirstColliderHitDecidesTheHeadShotFlag) {
  struct Case {
    const char* tag;
    std::vector<bool> heard;
  };
  for (const auto& c :
       {Case{"GangsterHead", {true}}, Case{"GangsterBody", {false}}, Case{"Untagged", {}}}) {
    SCOPED_TRACE(c.tag);
    SetUp();
    buildWithGun(kPistol);
    settle();
    DamageReceiver* target = placeTarget(c.tag);
    stepFrames(2);
    holdFire(true);
    stepFrames(3);
    holdFire(false);
    stepFrames(2);
    EXPECT_EQ(target->heard, c.heard);
    EXPECT_EQ(held()->bulletsLeft, 29) << "a shot that hits nothing still uses its bullet";
    // Only a hit on an opponent counts toward the mission's accuracy.
    EXPECT_EQ(PlayerRManager::player->shootCount, 1);
    EXPECT_EQ(PlayerRManager::player->shoothited, c.heard.empty() ? 0 : 1);
    TearDown();
  }
}

// A wave-mission opponent counts the hits it takes; the shot that hit it must not count again,
// or the accuracy of those missions reads 2.
TEST_F(WeaponBehaviorTest, AHitOnAWaveOpponentCountsOnceForTheAccuracy) {
  buildWithGun(kPistol);
  settle();
  DamageReceiver* target = placeTarget("GangsterBody");
  // The role goes on the parent object, beside the receiver that hears the damage message, while
  // the collider that is hit sits on the child.
  target->gameObject()->add<RoleI>();
  stepFrames(2);
  holdFire(true);
  stepFrames(3);
  holdFire(false);
  stepFrames(2);
  EXPECT_EQ(target->heard, std::vector<bool>{false});
  EXPECT_EQ(PlayerRManager::player->shootCount, 1);
  EXPECT_EQ(PlayerRManager::player->shoothited, 1);
}

TEST_F(WeaponBehaviorTest, AnAutomaticGunFiresAtTheRecordsRateAndWritesItsRecord) {
  buildWithGun(kRifle, 30, 3, 0.1f);
  settle();
  DamageReceiver* target = placeTarget("GangsterBody");
  // The counter may already hold shots, so the difference is compared. At 0.1 s per shot, one
  // second of holding gives shots at 0, 0.1 and so on up to 0.9: ten shots, leaving 30 - 10 = 20
  // bullets.
  int shotsBefore = record().shootCount;
  holdFire(true);
  stepFrames(60); // one second at 60 Hz
  holdFire(false);
  stepFrames(2);
  EXPECT_EQ(target->heard.size(), 10u);
  EXPECT_EQ(held()->bulletsLeft, 20);
  EXPECT_EQ(gunRecord(kRifle)->bullets, 20);
  EXPECT_EQ(record().shootCount - shotsBefore, 10);
  // Another gun's record is left alone.
  EXPECT_NE(gunRecord(kPistol)->bullets, 20);
}

TEST_F(WeaponBehaviorTest, TheMagazineRunsDryAndTheGunStops) {
  // With no spare clips nothing can refill the magazine. The 90 frames are 1.5 s, time for about
  // fifteen shots at this rate, so stopping at three comes from the empty magazine.
  buildWithGun(kRifle, 3, 0, 0.1f);
  settle();
  DamageReceiver* target = placeTarget("GangsterHead");
  holdFire(true);
  stepFrames(90);
  holdFire(false);
  EXPECT_EQ(target->heard, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(held()->bulletsLeft, 0);
  EXPECT_EQ(gunRecord(kRifle)->bullets, 0);
}

TEST_F(WeaponBehaviorTest, APistolFiresOncePerPress) {
  buildWithGun(kPistol);
  settle();
  DamageReceiver* target = placeTarget("GangsterBody");
  for (int press = 1; press <= 3; ++press) {
    holdFire(true);
    // One second is ten times the 0.1 s fire interval, so a gun that repeated while held would be
    // heard about ten times. The short release below makes the next press a new one.
    stepFrames(60);
    holdFire(false);
    stepFrames(6);
    EXPECT_EQ(target->heard.size(), static_cast<size_t>(press)) << "press " << press;
  }
}

TEST_F(WeaponBehaviorTest, NoShotWhileSwitchingReloadingOrBeforeTheGunIsReady) {
  buildWithGun(kRifle);
  settle();
  DamageReceiver* target = placeTarget("GangsterBody");

  // A reload in progress.
  playerObject()->get<Ironsights>()->reloading = true;
  // Fire is called directly, without input, and the comma expression then reads the flag it would
  // have set.
  EXPECT_FALSE((held()->Fire(), held()->shooting));
  playerObject()->get<Ironsights>()->reloading = false;

  // A switch: blocked for its whole time, then the new gun fires.
  gunRecord(kPistol)->bullets = 12;
  // Weapon objects are numbered one above the guns, because index 0 is the empty hands; gun 21 is
  // therefore object 22.
  weapons()->SelectWeapon(kPistol + 1);
  stepFrames(1);
  holdFire(true);
  // Fire is held until 0.1 s before the block ends. The release and the 0.2 s wait then carry the
  // test past the end, and a new press is needed because the pistol fires once per press.
  advance(PlayerWeapons::kSwitchBlock - 0.1);
  EXPECT_TRUE(target->heard.empty());
  holdFire(false);
  advance(0.2);
  holdFire(true);
  stepFrames(3);
  holdFire(false);
  EXPECT_EQ(target->heard.size(), 1u);
  EXPECT_EQ(heldObject()->name(), "22_DesertEagle");
}

TEST_F(WeaponBehaviorTest, AHitPushesARigidBodyAlongTheShot) {
  buildWithGun(kPistol);
  settle();
  placeTarget("Untagged");
  auto* crate = engine::World::get().findByName("Target");
  // The body goes on the parent of the collider that is hit. Gravity is off, so the velocity
  // measured below comes from the shot.
  auto* body = crate->add<engine::Rigidbody>();
  body->setUseGravity(false);
  holdFire(true);
  stepFrames(3);
  holdFire(false);
  stepFrames(3);
  glm::vec3 forward = engine::Camera::main()->transform().forward();
  EXPECT_GT(glm::dot(body->velocity(), forward), 0.1f);
}

TEST_F(WeaponBehaviorTest, ShootingAMedicalPackHealsToFullAndDestroysIt) {
  buildWithGun(kPistol);
  settle();
  // Starting above 100 shows that the health ends at exactly 100 even when it was higher.
  record().blood = 120;
  placeTarget("Medical");
  holdFire(true);
  stepFrames(3);
  holdFire(false);
  stepFrames(2);
  EXPECT_EQ(record().blood, 100);
  // The object named Part carries the Medical tag and the collider, so it is the one that has to
  // disappear.
  EXPECT_EQ(engine::World::get().findByName("Part"), nullptr);
}

} // namespace

namespace {

TEST_F(WeaponBehaviorTest, RecoilClimbsTheViewAndGrowsInLongBursts) {
  buildWithGun(kRifle);
  settle();
  WeaponBehavior* gun = held();
  gun->useViewClimb = true;
  gun->kickSide = 0; // leaves only the steady drift to the right
  struct Case {
    bool increase;
    int burst;
    float factor;
  };
  // Without the increase the climb keeps its plain size. A burst of 2 gives 1.2 * 0.5 = 0.6 of it,
  // and a burst of 5 gives 2^(1.2 / 1.75) * 0.5, about 0.80.
  for (auto c : {Case{false, 0, 1.0f}, Case{true, 2, 1.2f * 0.5f},
                 Case{true, 5, std::pow(2.0f, 1.2f / 1.75f) * 0.5f}}) {
    SCOPED_TRACE(c.burst);
    gun->useRecoilIncrease = c.increase;
    gun->bulletsJustFired = c.burst;
    SmoothMouseLook* view = look();
    float before = view->recoilX;
    gun->WeaponKick();
    EXPECT_NEAR(view->recoilX - before, c.factor * gun->viewClimbRight, 1e-4f);
    // Undoes the kick so that the next case starts from the same view.
    view->recoilX = before;
  }
}

TEST_F(WeaponBehaviorTest, TheUnarmedObjectNeverFires) {
  record().curSelectedGun = -1; // index 0: the empty hands
  // The map is built directly because buildWithGun first requires a weapon record for its gun
  // number. The selection has to be written before this call.
  buildMap(1.0);
  settle();
  ASSERT_TRUE(held()->unarmed);
  DamageReceiver* target = placeTarget("GangsterBody");
  holdFire(true);
  advance(0.5);
  holdFire(false);
  EXPECT_TRUE(target->heard.empty());
}

} // namespace

namespace {

constexpr int kRocket = 0;   // RPG
constexpr int kGrenade = 23; // BOMB, the grenade in hand
constexpr int kSniper = 19;  // AWP

std::vector<Shell*> rockets() {
  return engine::World::get().findAll<Shell>();
}

TEST_F(WeaponBehaviorTest, TheRocketLauncherLaunchesARocketAimedAHundredMetresAlongTheShot) {
  for (bool onTarget : {false, true}) {
    SCOPED_TRACE(onTarget ? "at a target" : "at nothing");
    SetUp();
    buildWithGun(kRocket, 1, 2, 1.2f, 2.5f, 1);
    settle();
    DamageReceiver* target = onTarget ? placeTarget("GangsterBody") : nullptr;
    stepFrames(2);
    holdFire(true);
    stepFrames(2);
    holdFire(false);
    std::vector<Shell*> launched = rockets();
    ASSERT_EQ(launched.size(), 1u);
    engine::Transform& cam = engine::Camera::main()->transform();
    glm::vec3 muzzle = held()->muzzleFlash->transform().position();
    // The end point is measured from the muzzle but its direction is compared with the camera's. A
    // dot product of 0.999 allows about 2.5 degrees between them. The target stands only 6 m away,
    // so the same 100 m in both cases shows that a hit does not shorten the flight.
    glm::vec3 aim = launched[0]->m_EndPos - muzzle;
    EXPECT_NEAR(glm::length(aim), 100.0f, 0.5f);
    EXPECT_GT(glm::dot(glm::normalize(aim), cam.forward()), 0.999f);
    if (target) {
      EXPECT_TRUE(target->heard.empty()) << "the rocket's blast decides the damage";
    }
    TearDown();
  }
}

TEST_F(WeaponBehaviorTest, TheGrenadeLeavesTheHandOneSecondAfterThePress) {
  buildWithGun(kGrenade, 1, 3, 1.0f, 1.0f, 1);
  engine::GameObject* holder = engine::World::get().createObject("Res");
  auto* res = holder->add<GameResR>();
  res->bombalone = engine::World::get().content()->loadTemplate("Props/Grenade");
  ASSERT_TRUE(res->bombalone);
  // The shared resource pointer has to be set before the throw and is cleared at the end, since it
  // refers to a component in this test's world.
  GamePlayR::gameRes = res;
  settle();
  DamageReceiver* target = placeTarget("GangsterBody");
  holdFire(true);
  stepFrames(2);
  holdFire(false);
  EXPECT_EQ(held()->bulletsLeft, 0);
  // Two frames and 0.9 s make about 0.93 s since the press, just short of the throw; the next 0.2
  // s bring it to about 1.13 s, just past it.
  advance(0.9);
  EXPECT_TRUE(engine::World::get().findAll<Bomb>().empty());
  advance(0.2);
  std::vector<Bomb*> thrown = engine::World::get().findAll<Bomb>();
  ASSERT_EQ(thrown.size(), 1u);
  // The hand takes the next grenade at once, once the throw's interval is over.
  EXPECT_EQ(gunRecord(kGrenade)->clips, 2);
  EXPECT_EQ(held()->bulletsLeft, 1);
  EXPECT_TRUE(target->heard.empty()) << "the grenade hits nothing by ray";
  stepFrames(2);
  glm::vec3 v = thrown[0]->gameObject()->get<engine::Rigidbody>()->velocity();
  EXPECT_GT(glm::dot(v, engine::Camera::main()->transform().forward()), 10.0f);
  GamePlayR::gameRes = nullptr;
}

TEST_F(WeaponBehaviorTest, AShotFlashesLightsAndThrowsAShellOnTheShellLayer) {
  buildWithGun(kRifle);
  settle();
  auto* flash = held()->muzzleFlash->get<engine::Renderer>();
  auto* light = held()->muzzleLightObj->get<engine::Light>();
  ASSERT_FALSE(flash->enabled());
  ASSERT_FALSE(light->enabled());
  holdFire(true);
  stepFrames(1);
  holdFire(false);
  EXPECT_TRUE(flash->enabled());
  float alpha = flash->material()->getColor("_TintColor").a;
  // The lower bound is 0.4 minus one frame of fading at 6.5 per second, about 0.29, because the
  // flash may already have faded for the frame in which it appeared.
  EXPECT_GE(alpha, 0.4f - 6.5f / 60);
  EXPECT_LE(alpha, 0.5f);
  EXPECT_TRUE(light->enabled());
  EXPECT_FLOAT_EQ(light->intensity(), 8.0f) << "held for a moment before it fades";
  std::vector<ShellEjection*> shells = engine::World::get().findAll<ShellEjection>();
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0]->gameObject()->layer(), engine::World::get().layerIndex("Shell"));
  EXPECT_EQ(shells[0]->gunObj.get(), heldObject());
  EXPECT_NE(shells[0]->lerpShell.get(), nullptr);
  advance(0.3);
  EXPECT_FALSE(flash->enabled()) << "the flash fades out";
  EXPECT_FALSE(light->enabled());
}

TEST_F(WeaponBehaviorTest, TheFireModeKeySwitchesAnAutomaticGunToOneShotPerPress) {
  buildWithGun(kRifle);
  settle();
  held()->fireModeSelectable = true;
  // Binds the fire mode to the key that is pressed below; the gun must also be marked selectable.
  state()->fireMode = "m";
  DamageReceiver* target = placeTarget("GangsterBody");
  engine::Input::get().setKeyHeld(engine::Key::M, true);
  stepFrames(3);
  engine::Input::get().setKeyHeld(engine::Key::M, false);
  stepFrames(3);
  EXPECT_TRUE(held()->semiAuto);
  EXPECT_FLOAT_EQ(held()->muzzleFlashReduction, 3.5f);
  holdFire(true);
  // Half a second covers five fire intervals, so a gun still on automatic would hit more than
  // once.
  advance(0.5);
  holdFire(false);
  stepFrames(2);
  EXPECT_EQ(target->heard.size(), 1u);
  // A gun without a selectable mode ignores the key.
  held()->fireModeSelectable = false;
  engine::Input::get().setKeyHeld(engine::Key::M, true);
  stepFrames(3);
  engine::Input::get().setKeyHeld(engine::Key::M, false);
  EXPECT_TRUE(held()->semiAuto);
}

TEST_F(WeaponBehaviorTest, EveryShotWithTheScopeUpDropsTheScope) {
  // The 1.3 s fire interval is far longer than the two frames of holding, so one bullet is used.
  buildWithGun(kSniper, 10, 3, 1.3f);
  settle();
  hud()->bSight = true;
  holdFire(true);
  stepFrames(2);
  holdFire(false);
  EXPECT_TRUE(hud()->bShooting) << "the HUD drops the scope and brings it back";
  EXPECT_EQ(held()->bulletsLeft, 9);
}

TEST_F(WeaponBehaviorTest, AMeleeSwingAlternatesSidesWithoutUsingBullets) {
  buildWithGun(kPistol);
  settle();
  // A swing delay above zero turns the fire press of this pistol into a melee swing.
  held()->meleeSwingDelay = 0.3f;
  auto* camera = engine::Camera::main()->gameObject()->get<engine::Animation>();
  std::vector<std::string> swings;
  for (int press = 0; press < 2; ++press) {
    holdFire(true);
    stepFrames(2);
    holdFire(false);
    // Looks for either clip just after the press. A left swing that is still playing at the second
    // press is not added twice, because it equals the last entry.
    for (const char* clip : {"CameraMeleeSwingLeft", "CameraMeleeSwingRight"})
      if (camera->isPlaying(clip) && (swings.empty() || swings.back() != clip))
        swings.push_back(clip);
    advance(0.5);
  }
  EXPECT_EQ(swings, (std::vector<std::string>{"CameraMeleeSwingLeft", "CameraMeleeSwingRight"}));
  EXPECT_EQ(held()->bulletsLeft, 30);
}

} // namespace

namespace {

TEST_F(WeaponBehaviorTest, ABurstIsCountedUntilAQuarterSecondPause) {
  buildWithGun(kRifle, 30, 3, 0.1f);
  settle();
  holdFire(true);
  advance(0.45); // shots at 0, 0.1 .. 0.4
  holdFire(false);
  EXPECT_EQ(held()->bulletsJustFired, 5);
  // The last shot came at 0.4 s. It is now 0.6 s, a pause of 0.2 s that keeps the count; the next
  // wait makes the pause 0.4 s and clears it.
  advance(0.15);
  EXPECT_EQ(held()->bulletsJustFired, 5) << "a short pause keeps the burst";
  advance(0.2);
  EXPECT_EQ(held()->bulletsJustFired, 0);
}

} // namespace

namespace {

TEST_F(WeaponBehaviorTest, TheMuzzleSmokesAtEveryShotAndTheBarrelAfterALongBurst) {
  buildWithGun(kRifle, 30, 3, 0.1f);
  settle();
  auto* muzzleSmoke = held()->muzzleSmokeParticles->get<engine::ParticleSystem>();
  auto* barrelSmoke = held()->barrelSmokeParticles->get<engine::ParticleSystem>();
  ASSERT_NE(muzzleSmoke, nullptr);
  ASSERT_NE(barrelSmoke, nullptr);
  const int longBurst = held()->barrelSmokeShots;
  holdFire(true);
  stepFrames(1);
  EXPECT_TRUE(muzzleSmoke->isPlaying());
  holdFire(false);
  stepFrames(3);
  EXPECT_FALSE(barrelSmoke->isPlaying()) << "one shot is not a long burst";
  // Longer than the quarter-second pause that ends a burst, so the single shot above does not
  // count toward the next one.
  advance(0.5);
  holdFire(true);
  // Ends halfway between two shots to fire exactly the needed number: for 5 shots it holds 0.45 s,
  // with shots at 0, 0.1 and so on up to 0.4.
  advance(0.1 * longBurst - 0.05);
  holdFire(false);
  stepFrames(3);
  EXPECT_TRUE(barrelSmoke->isPlaying());
}

} // namespace

namespace {

// Counts the defusal messages that reach a bomb's collider object.
class BombCounter : public engine::Component {
public:
  int breaked = 0;
  void Breaked() { ++breaked; }
  // Publishes the method under its name, so that a message sent by name can reach it.
  static void describe(engine::ClassBuilder<BombCounter>& c) {
    c.method("Breaked", &BombCounter::Breaked);
  }
};
// The initializer registers the component before the tests run; the constant's value is not read.
const bool kBombCounterRegistered = engine::registerComponent<BombCounter>("WeaponBombCounter");

// In a bomb mission the held gun's frame step is the aim check: the crosshair held on a bomb
// starts the HUD's bar once, and the bar defuses it in about 3.4 s; looking off hides the bar,
// and looking back starts it from empty.
class BombAimTest : public WeaponBehaviorTest {
protected:
  void SetUp() override {
    WeaponBehaviorTest::SetUp();
    GameR::modeManager = std::make_unique<ModeManagerR>();
  }
  // The mode manager is released after the base teardown, so it is still there while the rig is
  // taken down.
  void TearDown() override {
    WeaponBehaviorTest::TearDown();
    GameR::modeManager.reset();
  }

  // The authored HUD, whose messages panel holds the defusal bar.
  void addHud() {
    engine::TemplateRef hud = engine::World::get().content()->loadTemplate("UI/Hud");
    ASSERT_TRUE(hud);
    ASSERT_NE(engine::World::get().instantiate(hud), nullptr);
    advance(0.6);
    ASSERT_NE(QDT::qdt.get(), nullptr);
  }
  // A bomb collider straight ahead of the camera.
  BombCounter* placeBomb() {
    auto& world = engine::World::get();
    engine::GameObject* bomb = world.createObject("Bomb");
    bomb->setTag("BombBreak");
    engine::Transform& cam = engine::Camera::main()->transform();
    bomb->transform().setPosition(cam.position() + cam.forward() * 5.0f);
    bomb->add<engine::BoxCollider>()->setSize({0.6f, 0.6f, 0.6f});
    return bomb->add<BombCounter>();
  }
  // Needs addHud first, as the panel pointer is used unchecked. A missing slider counts as hidden,
  // and so does one under an inactive parent.
  bool barShown() const {
    engine::Slider* bar = QDT::qdt->breakBombSlider.get();
    return bar && bar->gameObject()->activeInHierarchy();
  }
};

TEST_F(BombAimTest, TheCrosshairHeldOnABombDefusesItInAboutThreeAndAHalfSeconds) {
  buildWithGun(kPistol);
  GameR::modeManager->curMode = GameMode::BreakBomb;
  GameR::gameState = GameState::GAMEPLAY;
  addHud();
  settle();
  BombCounter* bomb = placeBomb();
  // The bomb is placed after settling, so the count begins here: 3.2 s is short of the 3.4 s the
  // bar needs, and the 0.4 s that follow take it past.
  advance(3.2);
  EXPECT_TRUE(BreakBombModeManager::breakingBomb);
  EXPECT_TRUE(barShown());
  EXPECT_EQ(bomb->breaked, 0);
  advance(0.4);
  EXPECT_GE(bomb->breaked, 1);
}

TEST_F(BombAimTest, LookingOffHidesTheBarAndLookingBackStartsItFromEmpty) {
  buildWithGun(kPistol);
  GameR::modeManager->curMode = GameMode::BreakBomb;
  GameR::gameState = GameState::GAMEPLAY;
  addHud();
  settle();
  BombCounter* bomb = placeBomb();
  advance(2.5);
  ASSERT_TRUE(barShown());
  look()->rotationX += 90.0f;
  advance(0.5);
  EXPECT_FALSE(barShown());
  EXPECT_FALSE(BreakBombModeManager::breakingBomb);
  // Turning back by the same angle puts the crosshair on the bomb again, as the bomb has not
  // moved. Had the bar kept its first 2.5 s, it would finish about 0.9 s from here; instead it is
  // unfinished after 3.0 s and done by 3.8 s.
  look()->rotationX -= 90.0f;
  advance(3.0);
  EXPECT_EQ(bomb->breaked, 0) << "the bar started again from empty";
  advance(0.8);
  EXPECT_GE(bomb->breaked, 1);
}

// Outside the bomb mission the gun checks no aim: a hostage is rescued by standing near it.
TEST_F(BombAimTest, InOtherMissionsTheGunStartsNoBar) {
  buildWithGun(kPistol);
  GameR::modeManager->curMode = GameMode::HostageRescue;
  GameR::gameState = GameState::GAMEPLAY;
  addHud();
  settle();
  BombCounter* bomb = placeBomb();
  // Longer than the 3.4 s a defusal takes, so a bar that had started would have finished.
  advance(4.0);
  EXPECT_FALSE(barShown());
  EXPECT_FALSE(BreakBombModeManager::breakingBomb);
  EXPECT_EQ(bomb->breaked, 0);
}

} // namespace

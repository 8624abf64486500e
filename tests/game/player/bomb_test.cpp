/*
 * Drives thrown grenades through a small physics world and checks whom the blast reaches, how
 * often it fires and how much it hurts. Each test takes its reach from the power of the selected
 * grenade in the global prop manager, spawns a bomb from a template and either calls the blast
 * directly or lets the bomb fall. Tagged receivers record each damage message, so the tests count
 * messages instead of looking at the bomb's inner state.
 */
#include "game/player/bomb.h"

#include <memory>

#include "game/missions/gangster_s.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::FlagReceiver;
using world_objects_testing::WorldObjectsTest;

// A floor to land on and the prop table with its selected grenade of a chosen power.
class GrenadeTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    GameR::propManager = std::make_unique<PropManagerR>();
    ASSERT_NE(GameR::propManager->getCurSelectedGrenades(), nullptr);
    wall({0, -0.5f, 0}, {60, 1, 60});
  }
  // The world goes first, so the prop table is still there while its objects are torn down.
  void TearDown() override {
    WorldObjectsTest::TearDown();
    GameR::propManager.reset();
  }
  void setPower(int power) { GameR::propManager->getCurSelectedGrenades()->power = power; }
  Bomb* drop(glm::vec3 at) {
    Bomb* bomb = Bomb::Throw(tpl("Props/Grenade"), at, glm::vec3(0.0f));
    EXPECT_NE(bomb, nullptr);
    return bomb;
  }
};

TEST_F(GrenadeTest, HurtsEveryGangsterWithinItsPowerWhateverStandsBetween) {
  setPower(5);
  struct Case {
    glm::vec3 at;
    const char* tag;
    bool hurt;
  };
  // Power 5 serves as the radius, edge included: 5.0 m is hurt, 5.01 m is not. The untagged target
  // at 2 m shows that the tag decides as well as the distance.
  const Case cases[] = {
      {{5.0f, 0.1f, 0}, "Gangsters", true}, {{0, 0.1f, -5.01f}, "Gangsters", false},
      {{-3, 0.1f, 0}, "Gangsters", true},   {{0, 0.1f, 2}, "Untagged", false},
      {{0, 3.1f, 3.9f}, "Gangsters", true}, // three-dimensional distance 4.92
  };
  wall({2.5f, 1, 0}, {0.3f, 3, 3}); // between the grenade and the first one
  std::vector<FlagReceiver*> receivers;
  for (auto& c : cases) receivers.push_back(target(c.at, c.tag));
  Bomb* bomb = drop({0, 0.1f, 0});
  bomb->Explode();
  for (size_t i = 0; i < receivers.size(); ++i) {
    EXPECT_EQ(receivers[i]->heard.size(), cases[i].hurt ? 1u : 0u) << "case " << i;
    if (!receivers[i]->heard.empty()) {
      // The message carries a flag, and a blast sends it as false.
      EXPECT_FALSE(receivers[i]->heard[0]);
    }
  }
}

TEST_F(GrenadeTest, ExplodesOnceAtItsFirstContact) {
  setPower(4);
  FlagReceiver* gangster = target({2, 0.5f, 0}, "Gangsters");
  Bomb* bomb = drop({0, 1.5f, 0});
  engine::Ref<engine::GameObject> ref(bomb->gameObject());
  // Six frames are 0.1 s, in which the bomb falls only about 5 cm of its 1.5 m, so nothing may
  // have happened yet.
  stepFrames(6);
  ASSERT_TRUE(ref) << "still falling";
  EXPECT_TRUE(gangster->heard.empty());
  advance(1.0);
  EXPECT_FALSE(ref) << "removed at the blast";
  EXPECT_EQ(gangster->heard.size(), 1u);
  int explosions = 0;
  for (auto* o : engine::World::get().objects())
    if (o->name().rfind("GrenadeExplosion", 0) == 0) ++explosions;
  EXPECT_EQ(explosions, 1);
  advance(1.0);
  // The extra second would show a second blast as a second message.
  EXPECT_EQ(gangster->heard.size(), 1u);
}

TEST_F(GrenadeTest, ThrowPushesItAlongTheForce) {
  Bomb* bomb = Bomb::Throw(tpl("Props/Grenade"), {0, 1.5f, 0}, {0, 0, 2000});
  ASSERT_NE(bomb, nullptr);
  stepFrames(3);
  auto* body = bomb->gameObject()->get<engine::Rigidbody>();
  // A force over one 0.02 s step: 2000 x 0.02 / mass.
  EXPECT_NEAR(body->velocity().z, 2000 * 0.02f / body->mass(), 1.0f);
}

TEST_F(GrenadeTest, NoGangstersMeansAHarmlessBangAndNoSelectionMeansNoReach) {
  engine::testing::LogCapture log;
  Bomb* bomb = drop({0, 0.1f, 0});
  bomb->Explode();
  EXPECT_TRUE(log.errors().empty());
  // TearDown resets the pointer again, which does nothing on an empty one.
  GameR::propManager.reset();
  EXPECT_FLOAT_EQ(Bomb::blastRadius(), 0.0f);
}

TEST_F(GrenadeTest, AGrenadeTemplateWithoutBombIsRefused) {
  engine::testing::LogCapture log;
  EXPECT_EQ(Bomb::Throw(tpl("Effects/HitWall"), {0, 1, 0}, {}), nullptr);
  EXPECT_EQ(Bomb::Throw(engine::TemplateRef(), {0, 1, 0}, {}), nullptr);
  // One error for the template that lacks the component and one for the empty reference.
  EXPECT_EQ(log.errors().size(), 2u);
}

// The blast hurts like a body hit of the gun in hand; with the grenade itself in hand that is
// the grenade's own record.
TEST_F(GrenadeTest, ABlastWithTheGrenadeInHandHurtsByTheGrenadeRecord) {
  setPower(5);
  PlayerRManager::player = std::make_unique<PlayerR>();
  GameR::weaponManager = std::make_unique<WeaponManagerR>();
  // Selecting the grenade makes GetCurSelectWeapon return its record, which the test then fills
  // with known numbers.
  PlayerRManager::player->curSelectedGun = static_cast<int>(GUNS::BOMB);
  WeaponR* grenade = GameR::weaponManager->GetCurSelectWeapon();
  ASSERT_NE(grenade, nullptr);
  grenade->LV = 0;
  grenade->set_attackPower(40);
  engine::GameObject* opponent = engine::World::get().createObject("Gangster");
  opponent->setTag("Gangsters");
  opponent->transform().setPosition({3, 0.1f, 0});
  auto* gangster = opponent->add<GangsterS>();
  gangster->defense = 0.5f;
  float before = gangster->gBlood;
  drop({0, 0.1f, 0})->Explode();
  // Attack power 40 against a defense of 0.5 costs 20 blood; at 3 m the target is well within the
  // reach of 5.
  EXPECT_FLOAT_EQ(gangster->gBlood, before - 20.0f);
  // TearDown clears the prop table only, so these two globals are released here to keep them out
  // of later tests.
  GameR::weaponManager.reset();
  PlayerRManager::player.reset();
}

} // namespace

#include "game/player/weapon_anim_r.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/messages.h"
#include "engine/scene/world.h"
#include "game/player/player_r_manager.h"
#include "game/player/sniper_anim.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/player_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

constexpr int kShellGun = static_cast<int>(GUNS::AWP);
constexpr int kBomb = static_cast<int>(GUNS::BOMB);
constexpr int kRifle = static_cast<int>(GUNS::SCAR);

// Stands in for the rig and its sound controllers above the arms model.
class ArmsListener : public engine::Component {
public:
  std::vector<std::pair<std::string, float>> heard;
  // The flag's value is dropped; the tests look only at when the call comes.
  void setShoot(bool) { heard.push_back({"setShoot", engine::Time::time()}); }
  void InsertshellSound() { heard.push_back({"InsertshellSound", engine::Time::time()}); }
  void BoltpullSound() { heard.push_back({"BoltpullSound", engine::Time::time()}); }
  // Registers the methods under the names by which messages find them.
  static void describe(engine::ClassBuilder<ArmsListener>& c) {
    c.method("setShoot", &ArmsListener::setShoot)
        .method("InsertshellSound", &ArmsListener::InsertshellSound)
        .method("BoltpullSound", &ArmsListener::BoltpullSound);
  }
};

class WeaponAnimRTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    // New records for each test keep an interval written by one test from reaching the next.
    PlayerRManager::player = std::make_unique<PlayerR>();
    GameR::weaponManager = std::make_unique<WeaponManagerR>();
  }

  // The rig object with the arms model `model` below it, holding `gun`.
  template <class Anim> Anim* arms(const std::string& model, int gun, double shootLength = 1.0) {
    // The gun is selected before the component exists, so its first frame already sees the right
    // one.
    PlayerRManager::player->curSelectedGun = gun;
    auto& world = engine::World::get();
    engine::GameObject* rig = world.createObject("Rig");
    listener = rig->add<ArmsListener>();
    engine::GameObject* m = world.createObject(model);
    m->setParent(rig, false);
    animation = m->add<engine::Animation>();
    struct Clip {
      const char* name;
      double length;
    };
    // The clips play once, so isPlaying turns false at a clip's end. Only the length of shoot1
    // varies, because the firing interval is derived from it.
    for (Clip c :
         {Clip{"draw", 0.5}, Clip{"reload", 1.0}, Clip{"shoot1", shootLength}, Clip{"pullpin", 1.0},
          Clip{"throw", 1.0}, Clip{"deploy", 0.4}, Clip{"idle", 1.0}, Clip{"shootfast", 0.3}})
      animation->addClip(engine::AnimationClip::make(c.name, c.length, engine::WrapMode::Once));
    // Added after the clips, so that they are all in place when the component starts.
    auto* anim = m->add<Anim>();
    stepFrames(1);
    // Taken after the first frame, so the offsets leave out the setup.
    start = now();
    return anim;
  }

  WeaponR* record() const { return GameR::weaponManager->GetCurSelectWeapon(); }

  // What the rig heard, with times from `start`.
  std::vector<std::pair<std::string, float>> heard() const {
    auto out = listener->heard;
    for (auto& h : out) h.second -= start;
    return out;
  }

  // Each call of arms() sets these anew, so after several calls they refer to the latest rig only.
  ArmsListener* listener = nullptr;
  engine::Animation* animation = nullptr;
  float start = 0;
};

TEST_F(WeaponAnimRTest, TheFiringIntervalFollowsTheModelAndTheClip) {
  struct Case {
    const char* model;
    bool sniper;
    double clip;
    float interval;
  };
  // The usual interval is 0.22 times the length of shoot1, so the 0.5 s clip of v_awp gives 0.11.
  // With SniperAnim, v_spas12ex2_2 gets three times that, 0.66, and v_sfgun half, 0.11. The v_m249
  // models have a fixed 0.067, which the 3 s clip of v_m249gold proves, as scaling would give
  // 0.66.
  for (auto [model, sniper, clip, interval] :
       {Case{"v_ak47", false, 1.0, 0.22f}, Case{"v_spas12ex2_2", false, 1.0, 0.22f},
        Case{"v_spas12ex2_2", true, 1.0, 0.66f}, Case{"v_m249", true, 1.0, 0.067f},
        Case{"v_m249gold", true, 3.0, 0.067f}, Case{"v_sfgun", true, 1.0, 0.11f},
        Case{"v_sfgun2", true, 1.0, 0.22f}, Case{"v_awp", true, 0.5, 0.11f}}) {
    WeaponAnimR* anim =
        sniper ? arms<SniperAnim>(model, kRifle, clip) : arms<WeaponAnimR>(model, kRifle, clip);
    anim->draw();
    EXPECT_NEAR(record()->shootingInterval, interval, 1e-4) << model << (sniper ? " sniper" : "");
  }
}

TEST_F(WeaponAnimRTest, ADrawWithTheGrenadeInHandDeploysAndKeepsTheInterval) {
  auto* anim = arms<SniperAnim>("v_m249", kBomb);
  // Drawing this model with a rifle in hand would write 0.067, so an unchanged value shows that
  // the grenade takes precedence over the model.
  float before = record()->shootingInterval;
  anim->draw();
  EXPECT_TRUE(animation->isPlaying("deploy"));
  EXPECT_EQ(record()->shootingInterval, before);
}

TEST_F(WeaponAnimRTest, AShotRestartsItsClipAndTellsTheRigAtItsEnd) {
  auto* anim = arms<WeaponAnimR>("v_ak47", kRifle);
  anim->reload();
  advance(0.5);
  anim->shoot1();
  EXPECT_FALSE(animation->isPlaying("reload"));
  ASSERT_TRUE(animation->isPlaying("shoot1"));
  // No frame has run since the shot, so the clip must stand exactly at its beginning.
  EXPECT_FLOAT_EQ((*animation)["shoot1"]->time(), 0.0f);
  advance(1.1);
  auto h = heard();
  // The reload was cut off at 0.5 s and must not report an end of its own. The one call comes from
  // the shot, at 0.5 + 1.0 = 1.5 s.
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0].first, "setShoot");
  EXPECT_NEAR(h[0].second, 1.5, 0.05);
  EXPECT_TRUE(anim->bShoot);
}

TEST_F(WeaponAnimRTest, TheShellReloadInsertsTwiceThenBoltsThenReleasesTheRig) {
  auto* anim = arms<SniperAnim>("v_awp", kShellGun);
  anim->reload();
  advance(2.0);
  auto h = heard();
  // Must be fatal, since the loop below indexes four entries.
  ASSERT_EQ(h.size(), 4u);
  // The bolt and the release share the time 1.5, so only their order in the list shows that the
  // bolt comes first.
  const std::pair<const char*, float> expected[] = {{"InsertshellSound", 0.1f},
                                                    {"InsertshellSound", 0.6f},
                                                    {"BoltpullSound", 1.5f},
                                                    {"setShoot", 1.5f}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(h[i].first, expected[i].first) << i;
    // The tolerance is a little over two frames at 60 Hz, as calls can land only on a frame.
    EXPECT_NEAR(h[i].second, expected[i].second, 0.04) << i;
  }
}

TEST_F(WeaponAnimRTest, TheThrowPullsThrowsAndDeploysOnItsTimeline) {
  auto* anim = arms<WeaponAnimR>("v_grenade", kBomb);
  anim->shoot1();
  EXPECT_TRUE(animation->isPlaying("pullpin"));
  // The pin clip lasts 1 s but gives way to the throw between 0.58 and 0.63 s.
  advance(0.58);
  EXPECT_TRUE(animation->isPlaying("pullpin"));
  advance(0.05);
  EXPECT_TRUE(animation->isPlaying("throw"));
  // Now at 1.08 s; the throw is cut short as well, with the deploy starting by 1.13 s.
  advance(0.45);
  EXPECT_TRUE(animation->isPlaying("throw"));
  advance(0.05);
  EXPECT_TRUE(animation->isPlaying("deploy"));
  EXPECT_TRUE(heard().empty());
  // The deploy clip lasts 0.4 s, so a start near 1.1 s ends near 1.5 s, and only then is the rig
  // released.
  advance(0.5);
  auto h = heard();
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0].first, "setShoot");
  EXPECT_NEAR(h[0].second, 1.5, 0.05);
}

TEST_F(WeaponAnimRTest, AReloadWithTheGrenadeInHandPlaysNothingAndReleasesAtOnce) {
  auto* anim = arms<WeaponAnimR>("v_grenade", kBomb);
  anim->reload();
  EXPECT_FALSE(animation->isPlaying());
  // Nothing was played whose end could release the rig, so the call has to arrive within these two
  // frames.
  stepFrames(2);
  ASSERT_EQ(heard().size(), 1u);
  EXPECT_EQ(heard()[0].first, "setShoot");
}

} // namespace

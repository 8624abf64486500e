#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/missions/break_bomb.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/q_gangster_sound_controller.h"
#include "game/missions/terrorist.h"
#include "game/missions/zombie_q.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/decoration/bb_full.h"
#include "game/player/decoration/fan_rotate.h"
#include "game/player/decoration/keep_pos.h"
#include "game/player/decoration/material_motion.h"
#include "game/player/decoration/shift_uv.h"
#include "game/player/edge_climb_trigger_activate.h"
#include "game/player/effects_manager_r.h"
#include "game/player/elevator_crush_collider.h"
#include "game/player/moving_elevator.h"
#include "game/player/moving_platform.h"
#include "game/player/player_weapons.h"
#include "game/player/remove_template_root.h"
#include "game/player/smooth_mouse_look.h"
#include "game/player/weapon_behavior.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/continue_ui.h"
#include "ui/ingame/fire_btn_click_guide.h"
#include "ui/ingame/free_m_or_g_ui.h"
#include "ui/ingame/grenade_ui.h"
#include "ui/ingame/loading_panel.h"
#include "ui/ingame/medical_ui.h"
#include "ui/ingame/move_r.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/pause_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/qdt.h"
#include "ui/ingame/show_message.h"
#include "ui/ingame/tj_wp_ui.h"
#include "ui/ingame/try_wp_ui.h"
#include "ui/ingame/weapon_shop.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/guide_play.h"
#include "ui/menus/new_p_gift_ui.h"
#include "ui/menus/no_coins.h"
#include "ui/menus/panel_all.h"
#include "ui/menus/play_rate_fps1.h"
#include "ui/menus/wp_recommend.h"
#include "ui/menus/wp_recommend2.h"

namespace {

// The two parts the player's gun and the autopilot aim at, one of each under the root.
void expectOneHeadAndBody(const engine::GameObject& o) {
  int heads = 0, bodies = 0;
  for (auto* c : o.children()) {
    heads += c->tag() == "GangsterHead";
    bodies += c->tag() == "GangsterBody";
  }
  EXPECT_EQ(heads, 1);
  EXPECT_EQ(bodies, 1);
}

constexpr int kMapCount = 5;
// A wave places up to five gangsters, each on a point of its own.
constexpr size_t kMostGangstersOfAWave = 5;

std::string sceneOf(int map) {
  return "map" + std::to_string(map);
}
std::string mapNode(int map) {
  return "Map" + std::to_string(map);
}

// Every point of a group: the group object itself and all its descendants.
std::vector<engine::GameObject*> pointsOf(engine::GameObject* group) {
  return group ? group->descendants(true, true) : std::vector<engine::GameObject*>{};
}

float groundDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The map scenes as the game loads them: a fresh run on an empty store with the game state
// started (as the menu scene does), then the scene of the chosen map loaded by name for a
// sniper mission at level 1 and its first frames run.
class MapScenesTest : public state_testing::StateTest {
protected:
  void SetUp() override {
    StateTest::SetUp();
    engine::World::get().setFrameStep(1.0 / 60.0);
    startUp();
    ASSERT_NE(GameR::mapManager, nullptr);
    m_maps = GameR::mapManager.get();
  }

  // Loads the map's scene and runs a few frames; false when the load was refused.
  bool load(int map) {
    m_maps->SetCurMapIndex(map);
    GangsterManagerS::curSelectLevel = 1;
    if (!engine::World::get().loadScene(sceneOf(map))) return false;
    engine::World::get().stepFrames(3);
    return engine::World::get().activeScene().name == sceneOf(map);
  }

  // The number of start points the map table gives the map.
  int tablePositions(int map) const { return m_maps->GetMapByIndex(map - 1)->playerPosCount; }
  // Sniper positions whose point groups the missions read: a map without start points still
  // plays its missions on position 0.
  int pointPositions(int map) const { return std::max(1, tablePositions(map)); }

  // Hidden screens count too: the HUD hides its crosshair while no mission is played.
  std::vector<engine::GameObject*> allTagged(const char* tag) const {
    std::vector<engine::GameObject*> out;
    for (auto* o : engine::World::get().objects(true))
      if (o->tag() == tag) out.push_back(o);
    return out;
  }
  engine::GameObject* tagged(const char* tag) const {
    auto all = allTagged(tag);
    return all.empty() ? nullptr : all.front();
  }
  engine::GameObject* positionGroup(int map, int k, const char* group) const {
    engine::GameObject* root = tagged("GenerateGangstersPoints");
    return root ? root->findChild(mapNode(map) + "/Pos" + std::to_string(k) + "/" + group)
                : nullptr;
  }

  MapManagerR* m_maps = nullptr;
};

TEST_F(MapScenesTest, EveryMapLoadsWithoutAnErrorLine) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    engine::testing::LogCapture log;
    auto desc = engine::World::get().content()->scene(sceneOf(map));
    ASSERT_NE(desc, nullptr);
    EXPECT_TRUE(desc->errors.empty()) << desc->errors.front();
    ASSERT_TRUE(load(map));
    engine::World::get().advance(1.0);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  }
}

// The missions look these up by tag and by name; a missing one silently leaves a mission
// without gangsters, medical packs or a placed player.
TEST_F(MapScenesTest, EveryTreeAndTagTheMissionsReadIsThere) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    // Each is found by the first object with its tag, so a second one would be a trap.
    for (const char* tag : {"Games", "Arms", "Player", "FPSCamera", "MainCamera", "TowardTo",
                            "GenerateGangstersPoints", "PlayerPosition", "MAP"})
      EXPECT_EQ(allTagged(tag).size(), 1u) << "one object tagged " << tag;

    for (int k = 0; k < pointPositions(map); ++k) {
      SCOPED_TRACE("Pos" + std::to_string(k));
      EXPECT_GE(pointsOf(positionGroup(map, k, "FreePoint")).size(), kMostGangstersOfAWave);
      EXPECT_GE(pointsOf(positionGroup(map, k, "HidePoint")).size(), 2u);
      EXPECT_NE(positionGroup(map, k, "Medical"), nullptr);
    }
    // The aim point rides with the player, at chest height.
    engine::GameObject* player = tagged("Player");
    engine::GameObject* toward = tagged("TowardTo");
    ASSERT_TRUE(player && toward);
    glm::vec3 offset = toward->transform().position() - player->transform().position();
    EXPECT_LT(groundDistance(offset, glm::vec3(0.0f)), 0.01f);
    EXPECT_GT(offset.y, 0.0f);
    EXPECT_LT(offset.y, 0.7f);
  }
}

// Start points: exactly as many as the map table says, each standing on a floor, up on a
// building where the table says the player stands above the gangsters, and looking at them.
TEST_F(MapScenesTest, StartPointsMatchTheMapTableAndOverlookTheirPoints) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    engine::GameObject* branch = tagged("PlayerPosition")->findChild(mapNode(map));
    ASSERT_NE(branch, nullptr);
    ASSERT_EQ(static_cast<int>(branch->children().size()), tablePositions(map));
    const MapR& record = *m_maps->GetMapByIndex(map - 1);
    // The level's own geometry, not the player standing on one of the points.
    engine::LayerMask level =
        ~engine::LayerMask::of(engine::World::get().content()->layerIndex("Player"));
    for (int k = 0; k < tablePositions(map); ++k) {
      SCOPED_TRACE("PlayerPos" + std::to_string(k));
      engine::GameObject* start = branch->findChild("PlayerPos" + std::to_string(k));
      ASSERT_NE(start, nullptr);
      glm::vec3 at = start->transform().position();
      auto floor = engine::Physics::raycast(at, {0, -1, 0}, 2.0f, level);
      ASSERT_TRUE(floor) << "a start point stands on something";
      EXPECT_NEAR(at.y - floor->point.y, 0.8f, 0.05f);

      std::vector<engine::GameObject*> free = pointsOf(positionGroup(map, k, "FreePoint"));
      float lowest = 1e9f;
      for (auto* p : free) lowest = std::min(lowest, p->transform().position().y);
      bool above = record.posPlayerAtUp[k];
      if (above)
        EXPECT_GT(floor->point.y - lowest, 3.0f) << "the table puts the player above";
      else
        EXPECT_LT(std::abs(floor->point.y - lowest), 0.5f) << "the table puts the player level";

      // Every spawn point is in sight of the eye, so a wave can be shot from the post.
      glm::vec3 eye = floor->point + glm::vec3(0, 1.45f, 0);
      glm::vec3 facing = start->transform().forward();
      int ahead = 0;
      for (auto* p : free) {
        glm::vec3 chest = p->transform().position() + glm::vec3(0, 1.2f, 0);
        auto blocked = engine::Physics::linecast(eye, chest, level);
        EXPECT_FALSE(blocked) << p->path() << " is hidden by "
                              << (blocked && blocked->gameObject ? blocked->gameObject->path()
                                                                 : "");
        if (glm::dot(glm::normalize(chest - eye), facing) > 0.5f) ++ahead;
      }
      EXPECT_GE(ahead, static_cast<int>(free.size()) / 2) << "the start point faces its points";

      // A gangster waits at his hiding point until he sees the player: behind anything taller
      // than he is he could never be shot, and the mission could only be lost by time.
      for (auto* p : pointsOf(positionGroup(map, k, "HidePoint"))) {
        glm::vec3 head = p->transform().position() + glm::vec3(0, 1.65f, 0);
        EXPECT_FALSE(engine::Physics::linecast(eye, head, level)) << p->path() << " hides the head";
      }

      // The player takes a medical pack by shooting it: it lies on a floor within sight.
      glm::vec3 medical = positionGroup(map, k, "Medical")->transform().position();
      auto under = engine::Physics::raycast(medical, {0, -1, 0}, 0.5f, level);
      EXPECT_TRUE(under) << "the medical pack lies on something";
      EXPECT_LT(groundDistance(medical, at), 5.0f);
      EXPECT_FALSE(engine::Physics::linecast(eye, medical + glm::vec3(0, 0.1f, 0), level));
    }
  }
}

// The gangsters spawn on the free points and walk between free and hide points on the
// navigation mesh, so every point must lie on it and be reachable from every other.
TEST_F(MapScenesTest, TheNavigationMeshBuildsAndReachesEveryPoint) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    auto* nav = engine::World::get().system<engine::NavigationWorld>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->hasMesh());
    for (int k = 0; k < pointPositions(map); ++k) {
      SCOPED_TRACE("Pos" + std::to_string(k));
      std::vector<engine::GameObject*> points = pointsOf(positionGroup(map, k, "FreePoint"));
      for (auto* p : pointsOf(positionGroup(map, k, "HidePoint"))) points.push_back(p);
      ASSERT_FALSE(points.empty());
      auto from = nav->samplePosition(points.front()->transform().position(), 0.5f);
      ASSERT_TRUE(from);
      for (auto* p : points) {
        glm::vec3 at = p->transform().position();
        auto on = nav->samplePosition(at, 0.5f);
        ASSERT_TRUE(on) << p->path() << " is off the mesh";
        EXPECT_LT(groundDistance(*on, at), 0.2f) << p->path();
        auto path = nav->findPath(*from, *on);
        ASSERT_FALSE(path.empty()) << p->path() << " cannot be reached";
        EXPECT_LT(glm::distance(path.back(), *on), 0.3f) << p->path() << " is reached only nearby";
      }
    }
  }
}

// Footsteps and hit effects read the surface from the collider's tag.
TEST_F(MapScenesTest, EveryLevelColliderCarriesASurfaceTag) {
  const std::set<std::string> surfaces = {"Dirt", "Wood", "Metal", "Water"};
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    engine::GameObject* level = engine::World::get().findByName(mapNode(map));
    ASSERT_NE(level, nullptr);
    int colliders = 0;
    for (auto* o : level->descendants(false, true))
      if (auto* c = o->get<engine::Collider>()) {
        ++colliders;
        EXPECT_TRUE(c->isStatic()) << o->path();
        EXPECT_TRUE(surfaces.count(o->tag())) << o->path() << " is tagged " << o->tag();
      }
    EXPECT_GT(colliders, 10) << "a level of a few boxes is no level";
  }
}

TEST_F(MapScenesTest, GamesAndArmsCarryTheirComponentsAndThePublishedStaticsAreThisScenes) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    engine::GameObject* games = tagged("Games");
    ASSERT_NE(games, nullptr);
    auto* res = games->get<GameResR>();
    ASSERT_NE(res, nullptr);
    EXPECT_NE(games->get<GamePlayR>(), nullptr);
    EXPECT_NE(games->get<GameSoundResPlayR>(), nullptr);
    EXPECT_NE(games->get<EffectsManagerR>(), nullptr);
    EXPECT_NE(games->get<GangsterManagerS>(), nullptr);
    auto* move = games->get<MoveR>();
    ASSERT_NE(move, nullptr);

    engine::GameObject* arms = tagged("Arms");
    ASSERT_NE(arms, nullptr);
    auto* arm = arms->get<ArmR>();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->arms.size(), 4u);
    EXPECT_EQ(move->arm.get(), arm);

    EXPECT_EQ(GamePlayR::gameRes.get(), res);
    EXPECT_EQ(GamePlayR::move.get(), move);
    EXPECT_EQ(GamePlayR::arm.get(), arm);
    EXPECT_EQ(GamePlayR::Canvas.get(), arms->parent());
    EXPECT_EQ(GamePlayR::gameSoundResPlay.get(), games->get<GameSoundResPlayR>());

    // The map slot of this scene holds its level; the sky and the muzzle flash are set.
    ASSERT_EQ(res->maps.size(), static_cast<size_t>(kMapCount));
    EXPECT_EQ(res->maps[map - 1].get(), engine::World::get().findByName(mapNode(map)));
    EXPECT_NE(res->skybox1, nullptr);
    EXPECT_NE(res->fireEffect.get(), nullptr);
    for (auto* effect : {&res->hitWallEffect, &res->bloodOutEffectGreen, &res->bloodOutEffectRed,
                         &res->zombieDieExplosion, &res->lineEf, &res->bombalone})
      EXPECT_TRUE(*effect);

    // The mission start handed this scene's objects to the tables: one weapon object per gun
    // in gun order, and the decoy's original.
    const auto& guns = GameR::weaponManager->weapons;
    ASSERT_EQ(res->weapons.size(), guns.size());
    for (size_t g = 0; g < guns.size(); ++g) {
      ASSERT_NE(res->weapons[g].get(), nullptr) << "gun " << g;
      EXPECT_NE(res->weapons[g]->get<WeaponBehavior>(), nullptr) << "gun " << g;
      EXPECT_EQ(guns[g]->pref.get(), res->weapons[g].get()) << "gun " << g;
    }
    ASSERT_NE(res->decoy.get(), nullptr);
    EXPECT_EQ(GameR::propManager->decoy->pref.get(), res->decoy.get());
    EXPECT_EQ(m_maps->GetMapByIndex(map - 1)->pref.get(), res->maps[map - 1].get());
    EXPECT_NE(games->get<GameSoundResPlayR>()->nextWave, nullptr);
  }
}

// What a level-1 sniper mission does with the scene: the player goes to the first start point
// (map 5 has none and keeps the rig's place), and 3 s after the banner the first wave stands
// on distinct free points of position 0.
TEST_F(MapScenesTest, ASniperMissionPlacesThePlayerAndItsFirstWaveOnTheScenesPoints) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    engine::GameObject* player = engine::World::get().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    glm::vec3 expected = tablePositions(map) > 0
                             ? tagged("PlayerPosition")
                                   ->findChild(mapNode(map) + "/PlayerPos0")
                                   ->transform()
                                   .position()
                             : engine::World::get().findByName("PlayerRig")->transform().position();
    EXPECT_LT(groundDistance(player->transform().position(), expected), 0.3f);

    // The frame the wave appears in, before anyone walks off his point.
    std::vector<engine::GameObject*> gangsters;
    for (int frame = 0; frame < 4 * 60 && gangsters.empty(); ++frame) {
      engine::World::get().stepFrames(1);
      gangsters = engine::World::get().findAllWithTag("Gangsters");
    }
    std::vector<engine::GameObject*> free = pointsOf(positionGroup(map, 0, "FreePoint"));
    ASSERT_EQ(gangsters.size(), 3u) << "level 1 sends its whole quota of 3 at once";
    std::set<engine::GameObject*> taken;
    for (auto* g : gangsters) {
      auto nearest = std::min_element(free.begin(), free.end(), [&](auto* a, auto* b) {
        return groundDistance(a->transform().position(), g->transform().position()) <
               groundDistance(b->transform().position(), g->transform().position());
      });
      ASSERT_NE(nearest, free.end());
      EXPECT_LT(groundDistance((*nearest)->transform().position(), g->transform().position()),
                0.2f);
      taken.insert(*nearest);
    }
    EXPECT_EQ(taken.size(), gangsters.size()) << "one gangster per point";
  }
}

// The screens a mission walks through: each wakes up in every map scene and publishes itself,
// and each is there once, so a call through its static reaches the one the player sees.
TEST_F(MapScenesTest, EveryScreenOfTheMainRoadIsInEveryMap) {
  struct Screen {
    const char* type;
    bool (*published)();
  };
  const Screen screens[] = {
      {"PlayUI", [] { return PlayUI::playUIScript.get() != nullptr; }},
      {"QDT", [] { return QDT::qdt.get() != nullptr; }},
      {"ShowMessage", [] { return ShowMessage::msg.get() != nullptr; }},
      {"OverUI", [] { return OverUI::overUIScript.get() != nullptr; }},
      {"ContinueUI", [] { return ContinueUI::continueUIScript.get() != nullptr; }},
      {"PauseUI", [] { return PauseUI::pauseUIScript.get() != nullptr; }},
      {"LoadingPanel", [] { return LoadingPanel::LoadingPanelScript.get() != nullptr; }},
      {"GetMsg", [] { return GetMsg::getMsgScript.get() != nullptr; }},
      {"NoCoins", [] { return NoCoins::noCoinsScript.get() != nullptr; }},
      {"PlayRateFps1", [] { return PlayRateFps1::playRateScript.get() != nullptr; }},
      {"TJWpUI", [] { return TJWpUI::tJWpUIScript.get() != nullptr; }},
      {"GrenadeUI", [] { return GrenadeUI::grenadeUIScript.get() != nullptr; }},
      {"MedicalUI", [] { return MedicalUI::medicalUIScript.get() != nullptr; }},
      {"FreeMOrGUI", [] { return FreeMOrGUI::freeMOrGUIScript.get() != nullptr; }},
      {"WeaponShop", [] { return WeaponShop::Instance.get() != nullptr; }},
      {"TryWpUI", [] { return TryWpUI::Instance.get() != nullptr; }},
      {"TryWpUIOver", [] { return TryWpUIOver::Instance2.get() != nullptr; }},
      {"GuidePlay", [] { return GuidePlay::guidePlayScript.get() != nullptr; }},
      {"NewPGiftUI", [] { return NewPGiftUI::newpGiftUIScript.get() != nullptr; }},
      {"WpRecommend", [] { return WpRecommend::wpRecommendScript.get() != nullptr; }},
  };
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    std::map<std::string, int> counts;
    for (auto* o : engine::World::get().objects(true))
      for (auto& c : o->components()) ++counts[c->classInfo().name];
    for (const Screen& screen : screens) {
      EXPECT_EQ(counts[screen.type], 1) << screen.type;
      EXPECT_TRUE(screen.published()) << screen.type << " did not wake up in this scene";
    }
    EXPECT_NE(PanelAll::GetPanelAll(), nullptr) << "dialogs have a root to open under";
    // The tutorial's tips carry the names of the controls they point at.
    auto inTutorial = [](engine::GameObject* o) {
      for (; o; o = o->parent())
        if (o->name() == "GuidePlay") return true;
      return false;
    };
    for (const char* object : {"StickBg", "FireBtn"}) {
      auto all = engine::World::get().objects(true);
      EXPECT_EQ(std::count_if(all.begin(), all.end(),
                              [&](auto* o) { return o->name() == object && !inTutorial(o); }),
                1)
          << object;
    }
    EXPECT_EQ(counts["WpRecommend2"], 2) << "the pause and result panels' offer cards";
  }
}

// The rig's bullets sound where they strike the scene: turned round to the wall behind the
// first start point of map 1, a shot plays one of the rig's impact clips at the wall.
TEST_F(MapScenesTest, TheRigsGunSoundsWhereItStrikesAWallOfMapOne) {
  ASSERT_TRUE(load(1));
  engine::World& world = engine::World::get();
  SmoothMouseLook* look = SmoothMouseLook::smoothMouseLook.get();
  ASSERT_NE(look, nullptr);
  look->rotationX += 180.0f;
  world.advance(2.5);
  auto* audio = engine::AudioSystem::get();
  audio->clearEvents();
  // The held gun's trigger: the pistol of a first mission.
  auto* weapons = world.findFirst<PlayerWeapons>();
  ASSERT_NE(weapons, nullptr);
  WeaponBehavior* gun = weapons->currentBehavior();
  ASSERT_NE(gun, nullptr);
  gun->Fire();
  world.advance(0.5);
  EXPECT_EQ(PlayerRManager::player->shootCount, 1);

  engine::GameObject* wall = world.findByName("WallSouth");
  ASSERT_NE(wall, nullptr);
  float wallZ = wall->transform().position().z;
  int impacts = 0;
  for (const engine::SoundEvent& e : audio->events(engine::SoundEventKind::AtPoint)) {
    if (e.clip.rfind("impactDefault", 0) != 0) continue;
    ++impacts;
    EXPECT_NEAR(e.position.z, wallZ, 0.5f) << "the impact sounds at the wall";
  }
  EXPECT_GT(impacts, 0) << "no impact sound";
}

// A level-one rescue has 50 s and the stick walks about a metre a second: every hostage spot
// lies a short walk from where the player starts, in sight of the eye, and on the ground a way
// on the mesh leads there (from a roof the way is the drop). On map 1 the bomb ahead of the
// first stand is in sight over its sandbags, for a player to defuse it without moving.
TEST_F(MapScenesTest, HostageSpotsLieAShortWalkInSightAndMapOnesBombAheadIsSeen) {
  engine::LayerMask level =
      ~engine::LayerMask::of(engine::World::get().content()->layerIndex("Player"));
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    auto* nav = engine::World::get().system<engine::NavigationWorld>();
    ASSERT_NE(nav, nullptr);
    engine::GameObject* player = engine::World::get().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    glm::vec3 start = player->transform().position();
    auto floor = engine::Physics::raycast(start, {0, -1, 0}, 2.0f, level);
    ASSERT_TRUE(floor);
    glm::vec3 eye = floor->point + glm::vec3(0, 1.45f, 0);
    bool roof = floor->point.y > 3.0f;
    engine::GameObject* group =
        tagged("GenerateGangstersPoints")->findChild(mapNode(map) + "/BombBreak");
    ASSERT_NE(group, nullptr);
    ASSERT_GE(group->children().size(), 5u);
    for (engine::GameObject* spot : group->children()) {
      glm::vec3 at = spot->transform().position();
      float ground = groundDistance(at, start);
      EXPECT_GE(ground, 4.0f) << spot->path();
      EXPECT_LE(ground, roof ? 30.0f : 18.0f) << spot->path();
      auto blocked = engine::Physics::linecast(eye, at + glm::vec3(0, 0.8f, 0), level);
      EXPECT_FALSE(blocked) << spot->path() << " is hidden by "
                            << (blocked && blocked->gameObject ? blocked->gameObject->path() : "");
      if (roof) continue;
      auto from = nav->samplePosition(floor->point, 0.5f);
      auto to = nav->samplePosition(at, 0.5f);
      ASSERT_TRUE(from && to) << spot->path();
      auto path = nav->findPath(*from, *to);
      ASSERT_FALSE(path.empty()) << spot->path() << " cannot be walked to";
      EXPECT_LT(glm::distance(path.back(), *to), 0.3f) << spot->path();
    }
    if (map != 1) continue;
    glm::vec3 facing = player->transform().forward();
    glm::vec2 ahead = glm::normalize(glm::vec2(facing.x, facing.z));
    engine::GameObject* bomb = nullptr;
    glm::vec3 centre{0.0f};
    for (auto* b : engine::World::get().findAllWithTag("BombBreak")) {
      auto* collider = b->get<engine::Collider>();
      ASSERT_NE(collider, nullptr);
      glm::vec3 c = b->transform().transformPoint(collider->center());
      if (glm::dot(glm::normalize(glm::vec2(c.x - eye.x, c.z - eye.z)), ahead) > 0.95f) {
        bomb = b;
        centre = c;
      }
    }
    ASSERT_NE(bomb, nullptr) << "no bomb lies ahead";
    auto first = engine::Physics::linecast(eye, centre, level);
    ASSERT_TRUE(first) << "the line ends inside the bomb";
    EXPECT_EQ(first->gameObject.get(), bomb)
        << "the bomb is hidden by " << (first->gameObject ? first->gameObject->path() : "");
  }
}

// Shooting the whole wave of a level-1 mission wins it on every map: the gangsters of the
// scene's template take the hits wherever the points put them.
TEST_F(MapScenesTest, KillingTheFirstWaveWinsALevelOneMission) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    engine::World::get().advance(3.5);
    auto gangsters = engine::World::get().findAllWithTag("Gangsters");
    ASSERT_EQ(gangsters.size(), 3u);
    for (int shot = 0; shot < 60 && !engine::World::get().findAllWithTag("Gangsters").empty();
         ++shot) {
      for (auto* g : engine::World::get().findAllWithTag("Gangsters"))
        engine::World::get().send(*g, "ApplyDamage", true);
      engine::World::get().advance(0.2);
    }
    EXPECT_TRUE(engine::World::get().findAllWithTag("Gangsters").empty());
    engine::World::get().advance(1.0);
    EXPECT_TRUE(GameR::gameManager->bGameOver);
    EXPECT_TRUE(GameR::gameManager->bWin);
  }
}

// The offers' objects the code looks up by name: the weapon offer's copy, the cards, the
// weapon panel's grid, the trial's pictures and the tutorial's tips.
TEST_F(MapScenesTest, EveryMapCarriesTheOffersObjects) {
  const char* dialogChildren[] = {"Bg1",
                                  "Bg2",
                                  "Bg3",
                                  "front/P90",
                                  "front/SL8G",
                                  "front/WA2000",
                                  "front/M249",
                                  "front/AS50",
                                  "front/AK47",
                                  "front/AWP",
                                  "front/M16",
                                  "front/Bomb",
                                  "front/Close",
                                  "front/Buy/Price",
                                  "front/Get",
                                  "front/BuyCoin",
                                  "front/TryGun/WatchCount",
                                  "front/TryGun/WatchedCount",
                                  "front/Equipe",
                                  "front/Equiped",
                                  "front/Mask",
                                  "front/GunName",
                                  "front/Property/line1/value",
                                  "front/Property/line2/value",
                                  "front/Property/line3/value",
                                  "front/Property/line4/value",
                                  "front/Gun1",
                                  "front/Gun10"};
  const char* tips[] = {"guide1/sfy/SwitchBtn", "guide1/sfy/MedicalBtn", "guide1/sfy/Crouch",
                        "guide1/sfy/ReloadBtn", "guide1/sfy/GenageBtn",  "guide1/sfy/FireBtn",
                        "guide1/ClipCount",     "guide2/MoveAround",     "guide2/RotateAround"};
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    engine::GameObject* copy = WpRecommend::wpRecommendScript->wpRecommendObj.get();
    ASSERT_NE(copy, nullptr);
    for (const char* path : dialogChildren) EXPECT_NE(copy->findChild(path), nullptr) << path;
    WpRecommend2* card = WpRecommend2::wpRecommendScript.get();
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->wpName.get(), nullptr);
    EXPECT_NE(card->bg3.get(), nullptr);
    engine::GameObject* grid = WeaponShop::Instance->ScrollViewLeft.get();
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(WeaponShop::Instance->leftGridLayoutGroup.get(), nullptr);
    for (int i = 1; i <= WeaponShop::kWeapons; ++i)
      EXPECT_NE(grid->findChild("BtnWp" + std::to_string(i) + "/TxtName"), nullptr) << i;
    TryWpUI* trials[] = {TryWpUI::Instance.get(), TryWpUIOver::Instance2.get()};
    for (TryWpUI* trial : trials) {
      ASSERT_NE(trial, nullptr);
      EXPECT_EQ(trial->ImgWps->children().size(), GameR::weaponManager->weapons.size())
          << "one picture per weapon";
      EXPECT_NE(trial->TryWpUIPanel->findChild("ImgBg/BtnTryOnce"), nullptr);
      EXPECT_NE(trial->WpName.get(), nullptr);
    }
    EXPECT_FALSE(TryWpUIOver::Instance2->BtnClose->activeSelf()) << "the result's has no close";
    EXPECT_FALSE(TryWpUIOver::Instance2->IsSwitchWp);
    engine::GameObject* overlay = GuidePlay::guidePlayScript->guidePlayObj.get();
    for (const char* path : tips) EXPECT_NE(overlay->findChild(path), nullptr) << path;
    EXPECT_NE(overlay->findChild("guide1/sfy/FireBtn")->get<FireBtnClickGuide>(), nullptr);
  }
}

} // namespace

// The wave missions read "Map n/<group>" directly, beside the sniper's positions, and their
// managers spawn from the terrorist templates of every map.
TEST_F(MapScenesTest, EveryMapHasTheWaveMissionsPointsManagersAndTemplates) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    auto* nav = engine::World::get().system<engine::NavigationWorld>();
    ASSERT_NE(nav, nullptr);
    engine::GameObject* root = tagged("GenerateGangstersPoints");
    ASSERT_NE(root, nullptr);
    for (const char* group : {"FreePoint", "HidePoint"}) {
      SCOPED_TRACE(group);
      std::vector<engine::GameObject*> points =
          pointsOf(root->findChild(mapNode(map) + "/" + group));
      EXPECT_GE(points.size(), 5u);
      for (auto* p : points) {
        auto on = nav->samplePosition(p->transform().position(), 0.5f);
        ASSERT_TRUE(on) << p->path() << " is off the mesh";
      }
    }
    std::vector<engine::GameObject*> spots = pointsOf(root->findChild(mapNode(map) + "/BombBreak"));
    EXPECT_GE(spots.size(), 5u);
    for (size_t i = 0; i < spots.size(); ++i) {
      ASSERT_TRUE(nav->samplePosition(spots[i]->transform().position(), 0.5f)) << spots[i]->path();
      for (size_t j = 0; j < i; ++j)
        EXPECT_GE(
            groundDistance(spots[i]->transform().position(), spots[j]->transform().position()),
            5.0f);
    }
    auto bombs = allTagged("BombBreak");
    EXPECT_GE(bombs.size(), 1u);
    EXPECT_LE(bombs.size(), 5u);
    for (auto* bomb : bombs) {
      auto* component = bomb->get<BreakBomb>();
      ASSERT_NE(component, nullptr) << bomb->path();
      EXPECT_TRUE(component->explosionEffect);
      EXPECT_NE(bomb->get<engine::Collider>(), nullptr);
    }
    ASSERT_NE(HostageRescueModeManager::hostageRescueModeManager.get(), nullptr);
    EXPECT_TRUE(HostageRescueModeManager::hostageRescueModeManager->hostagePref);
    ASSERT_NE(BreakBombModeManager::breakBombModeManager.get(), nullptr);
    EXPECT_TRUE(BreakBombModeManager::breakBombModeManager->bombPref);
    GangsterQModeManager* q = GangsterQModeManager::gangsterQModeManager.get();
    ASSERT_NE(q, nullptr);
    ASSERT_FALSE(q->gangsterAK47.empty());
    ASSERT_FALSE(q->gangsterM4.empty());
    for (auto* list : {&q->gangsterAK47, &q->gangsterM4}) {
      for (const engine::TemplateRef& t : *list) {
        ASSERT_TRUE(t);
        engine::GameObject* o = engine::World::get().instantiate(t);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), "Gangsters");
        Terrorist* terrorist = o->get<Terrorist>();
        ASSERT_NE(terrorist, nullptr);
        EXPECT_TRUE(terrorist->headObj);
        EXPECT_TRUE(terrorist->fireEffectParticleSystem);
        EXPECT_NE(o->get<engine::NavMeshAgent>(), nullptr);
        EXPECT_NE(o->get<QGangsterSoundController>(), nullptr);
        auto* animator = o->get<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_TRUE(animator->controller());
        for (const char* p : {"iBLState", "iNLState", "fShoot", "fDie"})
          EXPECT_TRUE(animator->hasParameter(engine::Animator::paramId(p))) << p;
        EXPECT_EQ(animator->layerCount(), 2);
        expectOneHeadAndBody(*o);
        engine::World::get().destroy(o);
      }
    }
  }
}

namespace {

// A zombie template as both hordes spawn it: its three components, the five clips, its stats
// and the parts the player's gun and the autopilot aim at.
void expectZombie(const engine::TemplateRef& t) {
  ASSERT_TRUE(t);
  engine::GameObject* o = engine::World::get().instantiate(t);
  ASSERT_NE(o, nullptr);
  SCOPED_TRACE(o->name());
  EXPECT_EQ(o->tag(), "Gangsters");
  ZombieQ* z = o->get<ZombieQ>();
  ASSERT_NE(z, nullptr);
  EXPECT_NE(o->get<ZombieQAnim>(), nullptr);
  ZBSound* voice = o->get<ZBSound>();
  ASSERT_NE(voice, nullptr);
  EXPECT_FALSE(voice->zombieSound.empty());
  EXPECT_FALSE(voice->zombieAttack.empty());
  EXPECT_FALSE(voice->zombieDie.empty());
  EXPECT_TRUE(voice->hited);
  EXPECT_TRUE(z->headObj);
  EXPECT_GT(z->blood, 0);
  EXPECT_EQ(z->fullBlood, z->blood);
  EXPECT_GT(z->attackforce, 0);
  EXPECT_NE(o->get<engine::NavMeshAgent>(), nullptr);
  auto* animation = o->get<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  for (const char* clip : {"idle", "walk", "attack", "hited", "death"})
    EXPECT_GT(animation->clipLength(clip), 0) << clip;
  expectOneHeadAndBody(*o);
  engine::World::get().destroy(o);
}

TEST_F(MapScenesTest, EveryMapHasTheHordesCrystalManagersAndTemplates) {
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    auto* nav = engine::World::get().system<engine::NavigationWorld>();
    ASSERT_NE(nav, nullptr);
    engine::GameObject* root = tagged("GenerateGangstersPoints");
    ASSERT_NE(root, nullptr);
    engine::GameObject* crystal = root->findChild(mapNode(map) + "/DestroyObjPos");
    ASSERT_NE(crystal, nullptr);
    glm::vec3 at = crystal->transform().position();
    ASSERT_TRUE(nav->samplePosition(at, 0.5f)) << "the crystal's spot is off the mesh";
    // In sight of the first stand point and out of the 4 m in which a zombie turns on it.
    engine::GameObject* first = tagged("PlayerPosition")->findChild(mapNode(map) + "/PlayerPos0");
    engine::GameObject* rig = tagged("Player");
    glm::vec3 stand = first ? first->transform().position() : rig->transform().position();
    EXPECT_GT(groundDistance(stand, at), 4.0f);
    glm::vec3 eye = stand + glm::vec3(0, 0.65f, 0);
    EXPECT_FALSE(
        engine::Physics::linecast(eye, at + glm::vec3(0, 1.2f, 0), engine::LayerMask::of(0)))
        << "the crystal is hidden from the stand point";

    ZombieQModeManager* zq = ZombieQModeManager::zombieQModeManager.get();
    ASSERT_NE(zq, nullptr);
    EXPECT_TRUE(zq->destroyEffect);
    for (auto* pool : {&zq->zombies1, &zq->zombies2, &zq->bosss}) {
      ASSERT_FALSE(pool->empty());
      for (const auto& t : *pool) expectZombie(t);
    }
    EXPECT_EQ(engine::World::get().findAll<TargetCamera>().size(), 1u);
    EliteQModeManager* eq = EliteQModeManager::eliteQModeManager.get();
    ASSERT_NE(eq, nullptr);
    ASSERT_EQ(eq->zombies.size(), 3u) << "one template per ZType";
    for (const auto& t : eq->zombies) expectZombie(t);
    EXPECT_FALSE(eq->gangsterAK47.empty());
    EXPECT_FALSE(eq->gangsterM4.empty());
    for (auto* list : {&eq->gangsterAK47, &eq->gangsterM4})
      for (const auto& t : *list) {
        engine::GameObject* o = engine::World::get().instantiate(t);
        ASSERT_NE(o, nullptr);
        EXPECT_NE(o->get<Terrorist>(), nullptr);
        engine::World::get().destroy(o);
      }
  }
}

} // namespace
// The moving platforms, the triggers beside them, the freed template parts and the decoration
// are in every map, the platforms on the layer the player rides on.
TEST_F(MapScenesTest, EveryMapHasItsPlatformsTriggersLooseTemplatePartsAndDecoration) {
  auto& world = engine::World::get();
  EXPECT_EQ(world.layerName(15), "MovingPlatform");
  EXPECT_EQ(world.layerIndex("MovingPlatform"), 15);
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(sceneOf(map));
    ASSERT_TRUE(load(map));
    auto* elevator = world.findFirst<MovingElevator>();
    ASSERT_NE(elevator, nullptr);
    EXPECT_EQ(elevator->gameObject()->layer(), 15);
    ASSERT_NE(elevator->pointB.get(), nullptr);
    EXPECT_LT(elevator->pointB->transform().position().y, elevator->pointA.y);
    auto* crush = elevator->gameObject()->getInChildren<ElevatorCrushCollider>();
    ASSERT_NE(crush, nullptr);
    auto* trigger = crush->gameObject()->get<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_NE(crush->squishSnd, nullptr);

    auto* platform = world.findFirst<MovingPlatform>();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->gameObject()->layer(), 15);
    EXPECT_TRUE(platform->pointA && platform->pointB);

    auto* edge = world.findFirst<EdgeClimbTriggerActivate>();
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(edge->triggerToActivate.get(), nullptr);
    EXPECT_FALSE(edge->triggerToActivate->enabled());

    // The template's root freed its parts and went.
    EXPECT_EQ(world.findFirst<RemoveTemplateRoot>(), nullptr);
    engine::GameObject* crate = world.findByName("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->parent(), nullptr);

    EXPECT_NE(world.findFirst<FanRotate1>(), nullptr);
    EXPECT_NE(world.findFirst<FanRotate2>(), nullptr);
    EXPECT_NE(world.findFirst<FanRotate3>(), nullptr);
    EXPECT_EQ(world.findAll<MaterialMotion::MaterialMotion>().size(), 2u);
    EXPECT_NE(world.findFirst<BBFull>(), nullptr);
    EXPECT_NE(world.findFirst<KeepPos>(), nullptr);
    EXPECT_NE(world.findFirst<MaterialMontion::ShiftUV>(), nullptr);
  }
}

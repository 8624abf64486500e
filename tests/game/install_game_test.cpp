#include "game/install_game.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/missions/break_bomb.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/gangster_anim_s.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_q.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/gangster_s.h"
#include "game/missions/gangster_sound_controller_new.h"
#include "game/missions/gangster_sound_controller_s.h"
#include "game/missions/hostage.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/q_gangster_sound_controller.h"
#include "game/missions/role_i.h"
#include "game/missions/role_imp.h"
#include "game/missions/terrorist.h"
#include "game/missions/terrorist_for_break_bomb.h"
#include "game/missions/terrorist_for_resued_hostage.h"
#include "game/missions/zombie_q.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/ammo_pickup.h"
#include "game/player/bomb.h"
#include "game/player/breakable_object.h"
#include "game/player/camera_kick.h"
#include "game/player/destroy_effect.h"
#include "game/player/effect_sound.h"
#include "game/player/effects_manager_r.h"
#include "game/player/egg.h"
#include "game/player/explosive_object.h"
#include "game/player/footsteps.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/gun_sway.h"
#include "game/player/health_pickup.h"
#include "game/player/horizontal_bob.h"
#include "game/player/ironsights.h"
#include "game/player/ladder.h"
#include "game/player/level_load_fade.h"
#include "game/player/move.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/shell.h"
#include "game/player/shell_ejection.h"
#include "game/player/smooth_mouse_look.h"
#include "game/player/vertical_bob.h"
#include "game/player/weapon_audio.h"
#include "game/player/weapon_behavior.h"
#include "game/player/weapon_effects.h"
#include "game/player/weapon_pickup.h"
#include "game/state/audio_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_manager.h"
#include "game/state/game_sound_manager_play.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/weapon_recommend.h"

namespace {

struct TypeEntry {
  const char* name;
  const engine::ClassInfo* info;
};

template <class T> TypeEntry entry(const char* name) {
  return {name, &engine::classInfoOf<T>()};
}

// The component types of the missions, the player and the game state, in install order.
std::vector<TypeEntry> gameTypes() {
  return {
      entry<BreakBomb>("BreakBomb"),
      entry<BreakBombModeManager>("BreakBombModeManager"),
      entry<EliteQModeManager>("EliteQModeManager"),
      entry<GamePlayR>("GamePlayR"),
      entry<GameResR>("GameResR"),
      entry<GangsterAnimS>("GangsterAnimS"),
      entry<GangsterManagerS>("GangsterManagerS"),
      entry<GangsterQ>("GangsterQ"),
      entry<GangsterKnifeQ>("GangsterKnifeQ"),
      entry<GangsterSniperQ>("GangsterSniperQ"),
      entry<GangsterQAnim>("GangsterQAnim"),
      entry<GangsterQModeManager>("GangsterQModeManager"),
      entry<GangsterS>("GangsterS"),
      entry<GangsterSoundControllerNew>("GangsterSoundControllerNew"),
      entry<GangsterSoundControllerS>("GangsterSoundControllerS"),
      entry<Hostage>("Hostage"),
      entry<HostageRescueModeManager>("HostageRescueModeManager"),
      entry<QGangsterSoundController>("QGangsterSoundController"),
      entry<RoleImp>("RoleImp"),
      entry<Terrorist>("Terrorist"),
      entry<TerroristForBreakBomb>("TerroristForBreakBomb"),
      entry<TerroristForResuedHostage>("TerroristForResuedHostage"),
      entry<ZombieQ>("ZombieQ"),
      entry<ZombieQAnim>("ZombieQAnim"),
      entry<ZBSound>("ZBSound"),
      entry<ZombieQModeManager>("ZombieQModeManager"),
      entry<TargetCamera>("TargetCamera"),
      entry<AmmoPickup>("AmmoPickup"),
      entry<Bomb>("Bomb"),
      entry<BreakableObject>("BreakableObject"),
      entry<CameraKick>("CameraKick"),
      entry<DestroyEffect>("DestroyEffect"),
      entry<EffectSound>("EffectSound"),
      entry<EffectsManagerR>("EffectsManagerR"),
      entry<Egg>("Egg"),
      entry<ExplosiveObject>("ExplosiveObject"),
      entry<Footsteps>("Footsteps"),
      entry<FPSPlayer>("FPSPlayer"),
      entry<FPSRigidBodyWalker>("FPSRigidBodyWalker"),
      entry<GunSway>("GunSway"),
      entry<HealthPickup>("HealthPickup"),
      entry<HorizontalBob>("HorizontalBob"),
      entry<Ironsights>("Ironsights"),
      entry<Ladder>("Ladder"),
      entry<LevelLoadFade>("LevelLoadFade"),
      entry<Move>("Move"),
      entry<PlayerRManager>("PlayerRManager"),
      entry<PlayerWeapons>("PlayerWeapons"),
      entry<Shell>("Shell"),
      entry<ShellEjection>("ShellEjection"),
      entry<SmoothMouseLook>("SmoothMouseLook"),
      entry<VerticalBob>("VerticalBob"),
      entry<WeaponAudio>("WeaponAudio"),
      entry<WeaponBehavior>("WeaponBehavior"),
      entry<WeaponEffects>("WeaponEffects"),
      entry<WeaponPickup>("WeaponPickup"),
      entry<AudioManager>("AudioManager"),
      entry<GameR>("GameR"),
      entry<GameSoundManager>("GameSoundManager"),
      entry<GameSoundManagerPlay>("GameSoundManagerPlay"),
      entry<GameSoundResPlayR>("GameSoundResPlayR"),
      entry<GameSoundResR>("GameSoundResR"),
  };
}

// Authored scenes and templates name these types; a name spelt differently, or bound to
// another class, would leave their components out of every scene.
TEST(InstallGameTest, EveryGameComponentTypeIsInstalledUnderItsOwnName) {
  auto types = gameTypes();
  for (auto& [name, info] : types) {
    EXPECT_EQ(engine::componentType(name), info) << name;
    EXPECT_EQ(info->name, name);
  }
  // No game class is installed under a second name either: the names bound to the game's
  // classes are exactly the list.
  std::vector<std::string> expected, installed;
  for (auto& t : types) expected.push_back(t.name);
  for (auto& name : engine::componentTypeNames()) {
    const engine::ClassInfo* info = engine::componentType(name);
    bool ours = std::any_of(types.begin(), types.end(), [&](auto& t) { return t.info == info; });
    if (ours) installed.push_back(name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(installed, expected);
}

struct ResetCase {
  const char* name;
  // Moves a static of the class away from its initial value.
  std::function<void()> spoil;
  // Whether the static holds its initial value.
  std::function<bool()> initial;
};

// The resets of the three folders, in install order: by source file in path order.
std::vector<ResetCase> gameResets() {
  return {
      {"BreakBombModeManager", [] { BreakBombModeManager::breakingBomb = true; },
       [] {
         return !BreakBombModeManager::breakingBomb && BreakBombModeManager::curSelectLevel == 1;
       }},
      {"EliteQModeManager", [] { EliteQModeManager::gzCount = 10000000; },
       [] { return EliteQModeManager::gzCount == 0 && EliteQModeManager::ai == 1; }},
      {"GamePlayR", [] { GamePlayR::Canvas = engine::World::get().createObject("Canvas"); },
       [] { return !GamePlayR::Canvas; }},
      {"GangsterManagerS", [] { GangsterManagerS::curSelectLevel = 7; },
       [] { return GangsterManagerS::curSelectLevel == -1; }},
      {"GangsterQModeManager", [] { GangsterQModeManager::eCount = 9; },
       [] { return GangsterQModeManager::eCount == 2 && GangsterQModeManager::ai == 1; }},
      {"GangsterS",
       [] {
         GangsterS::fightingGCount = 4;
         GangsterS::pointsLoaded = true;
       },
       [] { return GangsterS::fightingGCount == 1 && !GangsterS::pointsLoaded; }},
      {"Hostage", [] { Hostage::bPlayGo = true; }, [] { return !Hostage::bPlayGo; }},
      {"HostageRescueModeManager", [] { HostageRescueModeManager::curSelectLevel = 9; },
       [] {
         return HostageRescueModeManager::curSelectLevel == 2 &&
                !HostageRescueModeManager::rescueingHostag;
       }},
      {"RoleI", [] { RoleI::SetPlayerTag("Player"); }, [] { return RoleI::playerTag.empty(); }},
      {"RoleImp", [] { RoleImp::SetTowardTag("TowardTo"); },
       [] { return RoleImp::towardTag.empty(); }},
      {"TerroristForResuedHostage", [] { TerroristForResuedHostage::hostageObjsFound = true; },
       [] { return !TerroristForResuedHostage::hostageObjsFound; }},
      {"ZombieQModeManager",
       [] {
         ZombieQModeManager::curSelectLevel = 10;
         ZombieQModeManager::crystalBlood = -5;
       },
       [] {
         return ZombieQModeManager::curSelectLevel == 1 && ZombieQModeManager::crystalBlood == 100;
       }},
      {"TargetCamera", [] { TargetCamera::sliderValue = 0.4f; },
       [] { return TargetCamera::sliderValue == 0; }},
      {"Egg", [] { Egg::liveTime = 10; }, [] { return Egg::liveTime == Egg::kFirstLiveTime; }},
      {"PlayerRManager", [] { PlayerRManager::player = std::make_unique<PlayerR>(); },
       [] { return !PlayerRManager::player; }},
      {"SmoothMouseLook",
       [] {
         auto* o = engine::World::get().createObject("Look");
         SmoothMouseLook::smoothMouseLook = o->add<SmoothMouseLook>();
       },
       [] { return !SmoothMouseLook::smoothMouseLook; }},
      {"AudioManager",
       [] {
         AudioManager::Instance = engine::World::get().createObject("Music")->add<AudioManager>();
       },
       [] { return !AudioManager::Instance; }},
      {"GameManagerR", [] { GameManagerR::rewardCoins = 30; },
       [] { return GameManagerR::rewardCoins == 0; }},
      {"GameR",
       [] {
         GameR::fov = 12;
         GameR::isAutoFire = 1;
         GameR::mapManager = std::make_unique<MapManagerR>();
       },
       [] { return GameR::fov == 30 && GameR::isAutoFire == -1 && !GameR::mapManager; }},
      {"GameSoundResPlayR",
       [] {
         GameSoundResPlayR::gameSoundResPlayR =
             engine::World::get().createObject("Games")->add<GameSoundResPlayR>();
       },
       [] { return !GameSoundResPlayR::gameSoundResPlayR; }},
      {"GameSoundResR",
       [] {
         GameSoundResR::gameSoundRes =
             engine::World::get().createObject("Sounds")->add<GameSoundResR>();
       },
       [] { return !GameSoundResR::gameSoundRes; }},
      {"WeaponRecommend", [] { WeaponRecommend::wrAl = {18}; },
       [] { return WeaponRecommend::wrAl.empty(); }},
  };
}

TEST(InstallGameTest, TheGameResetsRunTogetherInSourceOrder) {
  std::vector<std::string> expected;
  for (auto& c : gameResets()) expected.push_back(c.name);
  auto names = engine::World::staticResetNames();
  auto at = std::search(names.begin(), names.end(), expected.begin(), expected.end());
  ASSERT_NE(at, names.end()) << "the game's resets are not one ordered run";
  for (auto& name : expected) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

// A reset registered under the right name but running another class's body would pass the
// order check: each named reset must put its own class's statics back, and no later one may.
TEST(InstallGameTest, EachNamedResetPutsItsOwnClassBack) {
  auto& world = engine::World::get();
  auto names = engine::World::staticResetNames();
  for (auto& c : gameResets()) {
    auto at = std::find(names.begin(), names.end(), c.name);
    ASSERT_NE(at, names.end()) << c.name;
    size_t index = static_cast<size_t>(at - names.begin());
    world.resetForTest();
    ASSERT_TRUE(c.initial()) << c.name << " before";
    c.spoil();
    ASSERT_FALSE(c.initial()) << c.name << " spoiled";
    engine::World::runStaticResets(index + 1);
    EXPECT_FALSE(c.initial()) << c.name << " is put back by a reset of another name";
    engine::World::runStaticResets(index);
    EXPECT_TRUE(c.initial()) << c.name;
  }
  world.resetForTest();
}

} // namespace

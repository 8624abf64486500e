/*
 * Checks what installing the game leaves in the engine's registries: the component types that
 * scenes name, and the static resets that put the classes' shared state back between runs. Both
 * are compared with lists written out by hand here, so a slip in registration cannot repeat itself
 * in the expectation. Types are compared by the address of their class info. Resets are checked
 * first by name and order, then by effect: each case spoils a static, runs part of the reset list
 * and looks at the static again. The registries are global, so the tests read them without
 * installing anything.
 */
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
#include "game/player/bomb_r.h"
#include "game/player/breakable_object.h"
#include "game/player/camera_kick.h"
#include "game/player/decoration/bb_full.h"
#include "game/player/decoration/fan_rotate.h"
#include "game/player/decoration/fm.h"
#include "game/player/decoration/keep_pos.h"
#include "game/player/decoration/material_motion.h"
#include "game/player/decoration/rotate1.h"
#include "game/player/decoration/shift_uv.h"
#include "game/player/destroy_effect.h"
#include "game/player/edge_climb_trigger_activate.h"
#include "game/player/effect_sound.h"
#include "game/player/effects_manager_r.h"
#include "game/player/egg.h"
#include "game/player/elevator_crush_collider.h"
#include "game/player/explosive_object.h"
#include "game/player/footsteps.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/gun_sound_controllers.h"
#include "game/player/gun_sway.h"
#include "game/player/health_pickup.h"
#include "game/player/horizontal_bob.h"
#include "game/player/ironsights.h"
#include "game/player/ladder.h"
#include "game/player/level_load_fade.h"
#include "game/player/move.h"
#include "game/player/move_zn.h"
#include "game/player/moving_elevator.h"
#include "game/player/moving_platform.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/remove_template_root.h"
#include "game/player/rig_test_start.h"
#include "game/player/rig_test_target.h"
#include "game/player/shell.h"
#include "game/player/shell_ejection.h"
#include "game/player/smooth_mouse_look.h"
#include "game/player/smooth_mouse_look_old.h"
#include "game/player/sniper_anim.h"
#include "game/player/vertical_bob.h"
#include "game/player/weapon_anim_r.h"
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

// Ties a name as scenes write it to the class it must stand for. The info pointer serves as the
// class's identity, so two entries are the same class exactly when their pointers are equal.
struct TypeEntry {
  const char* name;
  const engine::ClassInfo* info;
};

// The name is passed in rather than taken from the class info, because the test compares it with
// that info's own name. It also differs from the C++ spelling where a class sits in a namespace,
// as with MaterialMontion::ShiftUV, which scenes call ShiftUV.
template <class T> TypeEntry entry(const char* name) {
  return {name, &engine::classInfoOf<T>()};
}

// The component types of the missions, the player and the game state, in install order.
std::vector<TypeEntry> gameTypes() {
  // The order is for reading only: the test sorts the names before it compares them. A name must
  // not appear twice, since the comparison counts entries. Odd spellings such as
  // TerroristForResuedHostage are part of the contract with the scenes and must stay as they are.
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
      entry<BombR>("BombR"),
      entry<BreakableObject>("BreakableObject"),
      entry<CameraKick>("CameraKick"),
      entry<BBFull>("BBFull"),
      entry<FanRotate1>("FanRotate1"),
      entry<FanRotate2>("FanRotate2"),
      entry<FanRotate3>("FanRotate3"),
      entry<FM>("FM"),
      entry<KeepPos>("KeepPos"),
      entry<MaterialMotion::MaterialMotion>("MaterialMotion"),
      entry<Rotate1>("Rotate1"),
      entry<MaterialMontion::ShiftUV>("ShiftUV"),
      entry<DestroyEffect>("DestroyEffect"),
      entry<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate"),
      entry<EffectSound>("EffectSound"),
      entry<EffectsManagerR>("EffectsManagerR"),
      entry<Egg>("Egg"),
      entry<ElevatorCrushCollider>("ElevatorCrushCollider"),
      entry<ExplosiveObject>("ExplosiveObject"),
      entry<Footsteps>("Footsteps"),
      entry<FPSPlayer>("FPSPlayer"),
      entry<FPSRigidBodyWalker>("FPSRigidBodyWalker"),
      entry<AK47SoundController1>("AK47SoundController1"),
      entry<An94SoundController>("An94SoundController"),
      entry<AnacondaSoundController>("AnacondaSoundController"),
      entry<As50gSoundController>("As50gSoundController"),
      entry<Awp1BLTSoundController>("Awp1BLTSoundController"),
      entry<Balrog1SoundController>("Balrog1SoundController"),
      entry<Hk23SoundController>("Hk23SoundController"),
      entry<KnifeSoundController>("KnifeSoundController"),
      entry<M249SoundController>("M249SoundController"),
      entry<M4SoundController>("M4SoundController"),
      entry<M60gSoundController>("M60gSoundController"),
      entry<Mg3SoundController>("Mg3SoundController"),
      entry<QbarrelSoundController>("QbarrelSoundController"),
      entry<SfgunSoundController>("SfgunSoundController"),
      entry<Spas12ex2SoundController>("Spas12ex2SoundController"),
      entry<Trg42SoundController>("Trg42SoundController"),
      entry<GunSway>("GunSway"),
      entry<HealthPickup>("HealthPickup"),
      entry<HorizontalBob>("HorizontalBob"),
      entry<Ironsights>("Ironsights"),
      entry<Ladder>("Ladder"),
      entry<LevelLoadFade>("LevelLoadFade"),
      entry<Move>("Move"),
      entry<MoveZn>("MoveZn"),
      entry<MovingElevator>("MovingElevator"),
      entry<MovingPlatform>("MovingPlatform"),
      entry<PlayerRManager>("PlayerRManager"),
      entry<PlayerWeapons>("PlayerWeapons"),
      entry<RemoveTemplateRoot>("RemoveTemplateRoot"),
      entry<RigTestStart>("RigTestStart"),
      entry<RigTestTarget>("RigTestTarget"),
      entry<Shell>("Shell"),
      entry<ShellEjection>("ShellEjection"),
      entry<SmoothMouseLook>("SmoothMouseLook"),
      entry<SmoothMouseLookOld>("SmoothMouseLookOld"),
      entry<SniperAnim>("SniperAnim"),
      entry<VerticalBob>("VerticalBob"),
      entry<WeaponAnimR>("WeaponAnimR"),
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
  // Looks both ways. The registry must lead from the name to this very class, and the class info
  // must carry the same name, so two classes registered under each other's names fail even though
  // both names exist.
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
    // Picks out the names bound to a listed class and skips the rest, such as the engine's own
    // types. A class bound under a second name passes this filter twice, which makes the installed
    // list one entry longer than the expected one.
    bool ours = std::any_of(types.begin(), types.end(), [&](auto& t) { return t.info == info; });
    if (ours) installed.push_back(name);
  }
  // Only the expected names are sorted. The comparison therefore also relies on componentTypeNames
  // returning its names in sorted order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(installed, expected);
}

// Describes one registered reset by the name it is registered under and by its effect. spoil has
// to make initial return false, or the test stops. initial may look at more statics than spoil
// touches, so a reset that writes a wrong value into one of the others is caught too.
struct ResetCase {
  const char* name;
  // Moves a static of the class away from its initial value.
  std::function<void()> spoil;
  // Whether the static holds its initial value.
  std::function<bool()> initial;
};

// The resets of the three folders, in install order: by source file in path order.
std::vector<ResetCase> gameResets() {
  // Here the order is checked, so a new reset must be entered at its place in the run. Building
  // the list changes nothing: statics are touched and objects created only when a spoil function
  // is called, which lets the order test use the list for its names alone.
  return {
      {"BreakBombModeManager", [] { BreakBombModeManager::breakingBomb = true; },
       [] {
         // The level is checked although only the flag is spoiled, so the reset must leave it at
         // 1.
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
         // One changed static would be enough to count as spoiled. Changing both means the final
         // check proves that the reset restores each of them.
         GangsterS::fightingGCount = 4;
         GangsterS::pointsLoaded = true;
       },
       [] { return GangsterS::fightingGCount == 1 && !GangsterS::pointsLoaded; }},
      {"Hostage", [] { Hostage::bPlayGo = true; }, [] { return !Hostage::bPlayGo; }},
      {"HostageRescueModeManager", [] { HostageRescueModeManager::curSelectLevel = 9; },
       [] {
         // The level starts at 2 here, but at 1 in BreakBombModeManager and ZombieQModeManager and
         // at -1 in GangsterManagerS, so these resets cannot share one value.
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
         // Both values move away from their start, and the reset has to bring 10 back to 1 and -5
         // back to 100.
         ZombieQModeManager::curSelectLevel = 10;
         ZombieQModeManager::crystalBlood = -5;
       },
       [] {
         return ZombieQModeManager::curSelectLevel == 1 && ZombieQModeManager::crystalBlood == 100;
       }},
      {"TargetCamera", [] { TargetCamera::sliderValue = 0.4f; },
       [] { return TargetCamera::sliderValue == 0; }},
      {"Egg", [] { Egg::liveTime = 10; }, [] { return Egg::liveTime == Egg::kFirstLiveTime; }},
      {"M249SoundController", [] { M249SoundController::bSpinUp = false; },
       [] {
         // Of the four flags only bSpinUp starts out true, which is why spoiling means clearing
         // it. A reset that simply cleared all four would fail.
         return M249SoundController::bSpinUp && !M249SoundController::hasSpinUp &&
                !M249SoundController::bSpinDown && !M249SoundController::hasSpinDown;
       }},
      {"MoveZn", [] { MoveZn::Instance = engine::World::get().createObject("Zn")->add<MoveZn>(); },
       [] { return !MoveZn::Instance; }},
      {"PlayerRManager",
       [] {
         // The player object is created here, while the arms belong to the world. The reset must
         // let go of both, or the next run would start with a player and arms from the last one.
         PlayerRManager::player = std::make_unique<PlayerR>();
         PlayerRManager::armObj = engine::World::get().createObject("Arms");
       },
       [] { return !PlayerRManager::player && !PlayerRManager::armObj; }},
      {"SmoothMouseLook",
       [] {
         // The static is set by hand because no frame runs in this test; it does not depend on
         // what the component does when it starts.
         auto* o = engine::World::get().createObject("Look");
         SmoothMouseLook::smoothMouseLook = o->add<SmoothMouseLook>();
       },
       [] { return !SmoothMouseLook::smoothMouseLook; }},
      {"SmoothMouseLookOld",
       [] {
         // This class has a static of the same name as SmoothMouseLook's, but it is a separate
         // variable. A reset that cleared the other class's pointer would leave this one set and
         // fail.
         auto* o = engine::World::get().createObject("OldLook");
         SmoothMouseLookOld::smoothMouseLook = o->add<SmoothMouseLookOld>();
       },
       [] { return !SmoothMouseLookOld::smoothMouseLook; }},
      {"AudioManager",
       [] {
         AudioManager::Instance = engine::World::get().createObject("Music")->add<AudioManager>();
       },
       [] { return !AudioManager::Instance; }},
      {"GameManagerR", [] { GameManagerR::rewardCoins = 30; },
       [] { return GameManagerR::rewardCoins == 0; }},
      {"GameR",
       [] {
         // The three start values differ in kind: 30 for fov, -1 rather than 0 for isAutoFire, and
         // no map manager. A reset that just zeroed everything would not pass.
         GameR::fov = 12;
         GameR::isAutoFire = 1;
         GameR::mapManager = std::make_unique<MapManagerR>();
       },
       [] { return GameR::fov == 30 && GameR::isAutoFire == -1 && !GameR::mapManager; }},
      {"GameSoundResPlayR",
       [] {
         // This holder and GameSoundResR's are two classes with alike names and one pointer each,
         // so each is spoiled and checked on its own.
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

// The expected names must appear as one unbroken block, in this order. Other resets may stand
// before or after the block but not inside it: with A, B expected, X, A, B, Y passes while A, X, B
// does not.
TEST(InstallGameTest, TheGameResetsRunTogetherInSourceOrder) {
  std::vector<std::string> expected;
  for (auto& c : gameResets()) expected.push_back(c.name);
  auto names = engine::World::staticResetNames();
  auto at = std::search(names.begin(), names.end(), expected.begin(), expected.end());
  ASSERT_NE(at, names.end()) << "the game's resets are not one ordered run";
  // The search is content with the first matching block, so a reset registered a second time
  // elsewhere in the list would slip past it. Counting each name catches that.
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
    // The position in the name list is also the argument of runStaticResets, which runs the resets
    // from that index to the end. index + 1 therefore leaves out this reset and those before it.
    size_t index = static_cast<size_t>(at - names.begin());
    // Starts each case from the initial state, so neither the statics spoiled nor the objects
    // created by the case before can influence this one.
    world.resetForTest();
    // Shows that the expectation matches the state after a full reset. Without it, a wrong
    // expected value would look like a broken reset further down.
    ASSERT_TRUE(c.initial()) << c.name << " before";
    c.spoil();
    // If spoiling had no effect, the last check below would pass without the reset doing anything.
    ASSERT_FALSE(c.initial()) << c.name << " spoiled";
    // The later resets have to run first, while the static is still spoiled. After the other call
    // it would already be back and this check would prove nothing. With a reset at index 5,
    // entries from 6 on must leave the static alone.
    engine::World::runStaticResets(index + 1);
    EXPECT_FALSE(c.initial()) << c.name << " is put back by a reset of another name";
    // Adds just the named reset to the run that has shown no effect, so a restored static can only
    // be its work. An earlier reset with a wrong body is not run here; it fails in its own turn of
    // the loop.
    engine::World::runStaticResets(index);
    EXPECT_TRUE(c.initial()) << c.name;
  }
  // These tests use no fixture that would tidy up, so the statics and world objects changed by the
  // last case are put back here for whatever test runs next.
  world.resetForTest();
}

} // namespace

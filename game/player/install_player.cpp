/*
 * Binds the player-side component classes to the names they are known by in the engine, and hands
 * the engine a reset function for those that keep state in static members. The two kinds of call
 * stand side by side: a class is registered first, and its static reset, where it has one, follows
 * directly under the same name. The function holds no state and makes no choices, so a new
 * component of this group needs its own line here, and a second one if it has statics to reset.
 */
#include "game/install_game.h"

#include "engine/scene/world.h"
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

// By source file in path order, each file's entries in the order it defines them.
void installPlayer() {
  using engine::registerComponent;
  using engine::World;
  // The template argument picks the class and the string is the name it is registered under. The
  // compiler does not compare the two, so renaming a class leaves its string as it was, and a slip
  // in the string still builds.
  registerComponent<AmmoPickup>("AmmoPickup");
  registerComponent<Bomb>("Bomb");
  registerComponent<BombR>("BombR");
  registerComponent<BreakableObject>("BreakableObject");
  registerComponent<CameraKick>("CameraKick");
  registerComponent<BBFull>("BBFull");
  registerComponent<FanRotate1>("FanRotate1");
  registerComponent<FanRotate2>("FanRotate2");
  registerComponent<FanRotate3>("FanRotate3");
  registerComponent<FM>("FM");
  registerComponent<KeepPos>("KeepPos");
  // The class sits in a scope of the same name, so it has to be written twice; the registered name
  // is the short one.
  registerComponent<MaterialMotion::MaterialMotion>("MaterialMotion");
  registerComponent<Rotate1>("Rotate1");
  // This scope is spelled differently from the MaterialMotion one above. The spelling has to match
  // the declaration, and the registered name leaves the scope out.
  registerComponent<MaterialMontion::ShiftUV>("ShiftUV");
  registerComponent<DestroyEffect>("DestroyEffect");
  registerComponent<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate");
  registerComponent<EffectSound>("EffectSound");
  registerComponent<EffectsManagerR>("EffectsManagerR");
  registerComponent<Egg>("Egg");
  // Static members outlive the component objects, so creating a fresh Egg does not bring them back
  // to their starting values; the reset function is passed as a pointer for the world to call.
  World::registerStaticReset("Egg", &Egg::resetStatics);
  registerComponent<ElevatorCrushCollider>("ElevatorCrushCollider");
  registerComponent<ExplosiveObject>("ExplosiveObject");
  registerComponent<Footsteps>("Footsteps");
  registerComponent<FPSPlayer>("FPSPlayer");
  registerComponent<FPSRigidBodyWalker>("FPSRigidBodyWalker");
  registerComponent<AK47SoundController1>("AK47SoundController1");
  // ClipInSoundController, the base of this and four more controllers, has no entry: its
  // constructor is protected and wants a delay. The derived classes supply it, for example 0.9
  // here and 1.9 in As50gSoundController.
  registerComponent<An94SoundController>("An94SoundController");
  registerComponent<AnacondaSoundController>("AnacondaSoundController");
  registerComponent<As50gSoundController>("As50gSoundController");
  registerComponent<Awp1BLTSoundController>("Awp1BLTSoundController");
  registerComponent<Balrog1SoundController>("Balrog1SoundController");
  registerComponent<Hk23SoundController>("Hk23SoundController");
  registerComponent<KnifeSoundController>("KnifeSoundController");
  registerComponent<M249SoundController>("M249SoundController");
  // The four spin flags of this gun are shared by its instances, so they need a reset at class
  // level.
  World::registerStaticReset("M249SoundController", &M249SoundController::resetStatics);
  registerComponent<M4SoundController>("M4SoundController");
  registerComponent<M60gSoundController>("M60gSoundController");
  registerComponent<Mg3SoundController>("Mg3SoundController");
  registerComponent<QbarrelSoundController>("QbarrelSoundController");
  registerComponent<SfgunSoundController>("SfgunSoundController");
  registerComponent<Spas12ex2SoundController>("Spas12ex2SoundController");
  registerComponent<Trg42SoundController>("Trg42SoundController");
  registerComponent<GunSway>("GunSway");
  registerComponent<HealthPickup>("HealthPickup");
  registerComponent<HorizontalBob>("HorizontalBob");
  registerComponent<Ironsights>("Ironsights");
  registerComponent<Ladder>("Ladder");
  registerComponent<LevelLoadFade>("LevelLoadFade");
  registerComponent<Move>("Move");
  registerComponent<MoveZn>("MoveZn");
  World::registerStaticReset("MoveZn", &MoveZn::resetStatics);
  registerComponent<MovingElevator>("MovingElevator");
  registerComponent<MovingPlatform>("MovingPlatform");
  registerComponent<PlayerRManager>("PlayerRManager");
  // PlayerRManager::player is reached through the class, not through an instance; HealthPickup and
  // Ironsights both read the player's blood from it.
  World::registerStaticReset("PlayerRManager", &PlayerRManager::resetStatics);
  registerComponent<PlayerWeapons>("PlayerWeapons");
  registerComponent<RemoveTemplateRoot>("RemoveTemplateRoot");
  registerComponent<RigTestStart>("RigTestStart");
  registerComponent<RigTestTarget>("RigTestTarget");
  registerComponent<Shell>("Shell");
  registerComponent<ShellEjection>("ShellEjection");
  registerComponent<SmoothMouseLook>("SmoothMouseLook");
  // The two mouse-look classes are registered apart, each with its own reset, so their statics are
  // independent. Ironsights sets the sensitivity on SmoothMouseLook.
  World::registerStaticReset("SmoothMouseLook", &SmoothMouseLook::resetStatics);
  registerComponent<SmoothMouseLookOld>("SmoothMouseLookOld");
  World::registerStaticReset("SmoothMouseLookOld", &SmoothMouseLookOld::resetStatics);
  registerComponent<SniperAnim>("SniperAnim");
  registerComponent<VerticalBob>("VerticalBob");
  registerComponent<WeaponAnimR>("WeaponAnimR");
  registerComponent<WeaponAudio>("WeaponAudio");
  registerComponent<WeaponBehavior>("WeaponBehavior");
  registerComponent<WeaponEffects>("WeaponEffects");
  registerComponent<WeaponPickup>("WeaponPickup");
}

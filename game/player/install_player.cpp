#include "game/install_game.h"

#include "engine/scene/world.h"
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

// By source file in path order, each file's entries in the order it defines them.
void installPlayer() {
  using engine::registerComponent;
  using engine::World;
  registerComponent<AmmoPickup>("AmmoPickup");
  registerComponent<Bomb>("Bomb");
  registerComponent<BreakableObject>("BreakableObject");
  registerComponent<CameraKick>("CameraKick");
  registerComponent<DestroyEffect>("DestroyEffect");
  registerComponent<EffectSound>("EffectSound");
  registerComponent<EffectsManagerR>("EffectsManagerR");
  registerComponent<Egg>("Egg");
  World::registerStaticReset("Egg", &Egg::resetStatics);
  registerComponent<ExplosiveObject>("ExplosiveObject");
  registerComponent<Footsteps>("Footsteps");
  registerComponent<FPSPlayer>("FPSPlayer");
  registerComponent<FPSRigidBodyWalker>("FPSRigidBodyWalker");
  registerComponent<GunSway>("GunSway");
  registerComponent<HealthPickup>("HealthPickup");
  registerComponent<HorizontalBob>("HorizontalBob");
  registerComponent<Ironsights>("Ironsights");
  registerComponent<Ladder>("Ladder");
  registerComponent<LevelLoadFade>("LevelLoadFade");
  registerComponent<Move>("Move");
  registerComponent<PlayerRManager>("PlayerRManager");
  World::registerStaticReset("PlayerRManager", &PlayerRManager::resetStatics);
  registerComponent<PlayerWeapons>("PlayerWeapons");
  registerComponent<Shell>("Shell");
  registerComponent<ShellEjection>("ShellEjection");
  registerComponent<SmoothMouseLook>("SmoothMouseLook");
  World::registerStaticReset("SmoothMouseLook", &SmoothMouseLook::resetStatics);
  registerComponent<VerticalBob>("VerticalBob");
  registerComponent<WeaponAudio>("WeaponAudio");
  registerComponent<WeaponBehavior>("WeaponBehavior");
  registerComponent<WeaponEffects>("WeaponEffects");
  registerComponent<WeaponPickup>("WeaponPickup");
}

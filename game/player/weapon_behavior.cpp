/*
 * Runs one first-person weapon from the fire button to the impact. update() turns the held button
 * into calls of Fire(), which checks whether a shot is allowed and then starts the shot routine,
 * the flash and the shell; the shot routine casts the rays and hands what they strike to
 * HitObject(). The fixed step prepares those checks: it advances the reload, copies the walker's
 * input, raises or lowers the gun through canShoot and moves the sprint pose. The two sides share
 * canShoot, recoveryTime, shootStartTime and bulletsJustFired, so a change to one of these reaches
 * both.
 */
#include "game/player/weapon_behavior.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/hostage.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/role_i.h"
#include "game/player/camera_kick.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/ironsights.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/shell.h"
#include "game/player/shell_ejection.h"
#include "game/player/smooth_mouse_look.h"
#include "game/player/weapon_audio.h"
#include "game/player/weapon_effects.h"
#include "game/player/weapon_parts.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/guns.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/qdt.h"
#include "ui/ingame/ui_helpers.h"

namespace {

using uiHelpers::player;

using weaponParts::cameraAnimation;
using weaponParts::on;
using weaponParts::playClip;

constexpr const char* kTint = "_TintColor";

// Holds references instead of pointers because either object may be destroyed during the wait, and
// the second may be null from the start when a shell has no separate mesh.
engine::Routine removeAfter(engine::Ref<engine::GameObject> a, engine::Ref<engine::GameObject> b,
                            double seconds) {
  co_await engine::wait::seconds(seconds);
  if (engine::GameObject* o = a.get()) engine::World::get().destroy(o);
  if (engine::GameObject* o = b.get()) engine::World::get().destroy(o);
}
} // namespace

// "HideWp" has to stay under this name, since ShowWp() asks for its delayed call by that string.
void WeaponBehavior::describe(engine::ClassBuilder<WeaponBehavior>& c) {
  c.field("weaponMesh", &WeaponBehavior::weaponMesh)
      .field("haveWeapon", &WeaponBehavior::haveWeapon)
      .field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps)
      .field("droppable", &WeaponBehavior::droppable)
      .field("dropWillDupe", &WeaponBehavior::dropWillDupe)
      .field("unarmed", &WeaponBehavior::unarmed)
      .field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay)
      .field("canZoom", &WeaponBehavior::canZoom)
      .field("zoomFOV", &WeaponBehavior::zoomFOV)
      .field("PistolSprintAnim", &WeaponBehavior::PistolSprintAnim)
      .field("weaponUnzoomXPosition", &WeaponBehavior::weaponUnzoomXPosition)
      .field("weaponUnzoomYPosition", &WeaponBehavior::weaponUnzoomYPosition)
      .field("weaponUnzoomXPositionSprint", &WeaponBehavior::weaponUnzoomXPositionSprint)
      .field("weaponUnzoomYPositionSprint", &WeaponBehavior::weaponUnzoomYPositionSprint)
      .field("weaponZoomXPosition", &WeaponBehavior::weaponZoomXPosition)
      .field("weaponZoomYPosition", &WeaponBehavior::weaponZoomYPosition)
      .field("sprintBobAmountX", &WeaponBehavior::sprintBobAmountX)
      .field("sprintBobAmountY", &WeaponBehavior::sprintBobAmountY)
      .field("swayAmountUnzoomed", &WeaponBehavior::swayAmountUnzoomed)
      .field("swayAmountZoomed", &WeaponBehavior::swayAmountZoomed)
      .field("muzzleFlash", &WeaponBehavior::muzzleFlash)
      .field("muzzleLightObj", &WeaponBehavior::muzzleLightObj)
      .field("muzzleLightDelay", &WeaponBehavior::muzzleLightDelay)
      .field("muzzleLightReduction", &WeaponBehavior::muzzleLightReduction)
      .field("muzzleSmokeParticles", &WeaponBehavior::muzzleSmokeParticles)
      .field("muzzleSmokeColor", &WeaponBehavior::muzzleSmokeColor)
      .field("muzzleSmokeAlpha", &WeaponBehavior::muzzleSmokeAlpha)
      .field("barrelSmokeParticles", &WeaponBehavior::barrelSmokeParticles)
      .field("barrelSmokePos", &WeaponBehavior::barrelSmokePos)
      .field("barrelSmokeShots", &WeaponBehavior::barrelSmokeShots)
      .field("shellPrefabRB", &WeaponBehavior::shellPrefabRB)
      .field("shellPrefabMesh", &WeaponBehavior::shellPrefabMesh)
      .field("shellEjectPosition", &WeaponBehavior::shellEjectPosition)
      .field("shellScale", &WeaponBehavior::shellScale)
      .field("shellEjectDelay", &WeaponBehavior::shellEjectDelay)
      .field("shellForce", &WeaponBehavior::shellForce)
      .field("shellUp", &WeaponBehavior::shellUp)
      .field("shellSide", &WeaponBehavior::shellSide)
      .field("shellForward", &WeaponBehavior::shellForward)
      .field("shellRotateUp", &WeaponBehavior::shellRotateUp)
      .field("shellRotateSide", &WeaponBehavior::shellRotateSide)
      .field("shellDuration", &WeaponBehavior::shellDuration)
      .field("projectileCount", &WeaponBehavior::projectileCount)
      .field("fireModeSelectable", &WeaponBehavior::fireModeSelectable)
      .field("semiAuto", &WeaponBehavior::semiAuto)
      .field("fireableUnderwater", &WeaponBehavior::fireableUnderwater)
      .field("range", &WeaponBehavior::range)
      .field("fireRate", &WeaponBehavior::fireRate)
      .field("fireAnimSpeed", &WeaponBehavior::fireAnimSpeed)
      .field("force", &WeaponBehavior::force)
      .field("bulletMask", &WeaponBehavior::bulletMask)
      .field("readyTime", &WeaponBehavior::readyTime)
      .field("kickUp", &WeaponBehavior::kickUp)
      .field("kickSide", &WeaponBehavior::kickSide)
      .field("useViewClimb", &WeaponBehavior::useViewClimb)
      .field("viewClimbUp", &WeaponBehavior::viewClimbUp)
      .field("viewClimbSide", &WeaponBehavior::viewClimbSide)
      .field("viewClimbRight", &WeaponBehavior::viewClimbRight)
      .field("useRecoilIncrease", &WeaponBehavior::useRecoilIncrease)
      .field("shotsBeforeRecoil", &WeaponBehavior::shotsBeforeRecoil)
      .field("viewKickIncrease", &WeaponBehavior::viewKickIncrease)
      .field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
      .field("bulletsToReload", &WeaponBehavior::bulletsToReload)
      .field("bulletsLeft", &WeaponBehavior::bulletsLeft)
      .field("ammo", &WeaponBehavior::ammo)
      .field("maxAmmo", &WeaponBehavior::maxAmmo)
      .field("reloadTime", &WeaponBehavior::reloadTime)
      .field("reloadAnimSpeed", &WeaponBehavior::reloadAnimSpeed)
      .field("readyAnimSpeed", &WeaponBehavior::readyAnimSpeed)
      .field("shellRldAnimSpeed", &WeaponBehavior::shellRldAnimSpeed)
      .field("reloadLastTime", &WeaponBehavior::reloadLastTime)
      .field("fireSnd", &WeaponBehavior::fireSnd)
      .field("noammoSnd", &WeaponBehavior::noammoSnd)
      .field("reloadSnd", &WeaponBehavior::reloadSnd)
      .field("reloadLastSnd", &WeaponBehavior::reloadLastSnd)
      .field("readySnd", &WeaponBehavior::readySnd)
      .method("Fire", &WeaponBehavior::Fire)
      .method("WeaponKick", &WeaponBehavior::WeaponKick)
      .method("MuzzFlash", &WeaponBehavior::MuzzFlash)
      .method("SetAmmo", &WeaponBehavior::SetAmmo)
      .method("ShowWp", &WeaponBehavior::ShowWp)
      .method("HideWp", &WeaponBehavior::HideWp);
}

void WeaponBehavior::awake() {
  // The holder and the player come from the main camera's CameraKick. Without a camera or a kick
  // the two references keep what they had, and much of the code below checks for a missing holder
  // or player for that reason.
  if (engine::Camera* cam = engine::Camera::main())
    if (auto* kick = cam->gameObject()->get<CameraKick>()) {
      weaponObj = kick->weaponObj;
      playerObj = kick->playerObj;
    }
  // A weapon template is named after its index ("21_M16" is gun 20), so a freshly loaded
  // object knows its gun before its first enable.
  if (gunIndex < 0 && !unarmed) {
    const std::string& name = gameObject()->name();
    // The second search confirms that the characters before the underscore are digits: in "21_M16"
    // both searches give 2. Names such as "_M16" or "gun_2" leave the index unset, and the limit
    // of four characters keeps stoi within range.
    size_t cut = name.find('_');
    if (cut != std::string::npos && cut > 0 && cut <= 4 &&
        name.find_first_not_of("0123456789") == cut)
      gunIndex = std::stoi(name.substr(0, cut)) - 1;
  }
}

void WeaponBehavior::onEnable() {
  // Being loaded under the holder is not being drawn; the selection activates it again.
  if (auto* weapons = on<PlayerWeapons>(weaponObj); weapons && weapons->loadingWeapon()) return;
  loadRecord();
  becomeReady();
}

// Brings the loaded values into range and the flash parts into their resting state. A clip or
// light that is absent is simply passed over, so a weapon may lack any of them.
void WeaponBehavior::start() {
  if (unarmed) return;
  if (!melee()) {
    if (auto* flash = on<engine::Renderer>(muzzleFlash)) {
      flash->setEnabled(false);
      if (engine::MaterialRef m = flash->material()) muzzleFlashColor = m->getColor(kTint);
    }
    if (auto* light = on<engine::Light>(muzzleLightObj)) light->setEnabled(false);
    setBulletsLeft(std::clamp(bulletsLeft, 0, bulletsPerClip));
  } else {
    // Melee weapons get a full clip so that the bulletsLeft check in Fire() lets them through. It
    // is not used up, because fireOneShot() returns for melee before it takes a round away.
    setBulletsLeft(bulletsPerClip);
  }
  // A start time before zero keeps the first shot from waiting: with a fireRate of 0.1 the check
  // in Fire() compares against -0.9, which has already passed.
  shootStartTime = -1;
  // This is the alpha lost per second. A flash that starts at 0.4 is gone after 0.2 seconds at 2,
  // about 0.11 at 3.5 and about 0.06 at 6.5, so the flashes of automatic fire stay apart.
  muzzleFlashReduction = projectileCount >= 2 ? 2.0f : (semiAuto ? 3.5f : 6.5f);
  if (auto* anim = gameObject()->get<engine::Animation>()) {
    // A negative speed runs the pose backwards, towards the raised gun, until sprintPose() sets
    // its own speeds.
    if (auto* pose = anim->state("RifleSprinting")) pose->setSpeed(-1.5f);
    if (PistolSprintAnim)
      if (auto* pose = anim->state("PistolSprinting")) pose->setSpeed(-1.5f);
  }
  if (auto* anim = on<engine::Animation>(weaponMesh)) {
    if (auto* clip = anim->state("Fire")) clip->setSpeed(fireAnimSpeed);
    if (auto* clip = anim->state("Reload")) clip->setSpeed(reloadAnimSpeed);
    if (auto* clip = anim->state("Ready")) clip->setSpeed(readyAnimSpeed);
  }
  setAmmo(std::clamp(ammo, 0, maxAmmo));
  if (melee()) canZoom = false;
}

bool WeaponBehavior::fireHeld() const {
  return FireBtnClick::bPressedFireBtn;
}

void WeaponBehavior::update() {
  const float scale = engine::Time::timeScale();
  if (scale == 0) return;
  // Slow motion lowers the pitch of the holder's sounds with it. This stands before the exits for
  // an unarmed or dead player, so it goes on in those cases too.
  if (engine::GameObject* holder = weaponObj.get())
    for (engine::AudioSource* source : m_holderSources.on(holder)) source->setPitch(scale);
  if (unarmed) return;
  if (player() && player()->blood <= 0) return;
  // A rescue runs by the manager's distance watcher alone: two writers would restart its bar.
  if (GameR::gameState == GameState::GAMEPLAY && GameR::modeManager &&
      GameR::modeManager->curMode == GameMode::BreakBomb)
    BreakBombAndRescueHostage();
  muzzleFade(engine::Time::deltaTime(), engine::Time::time());
  // A semi-automatic weapon fires on the first frame of a press, and semiState then blocks it
  // until the button is let go. The flag must be set after the call, since Fire() itself refuses
  // when it is set. A press that Fire() turned down is used up as well. After a refusal under
  // water the button counts as released.
  if (!fireHeld() || waterFireState) {
    semiState = false;
  } else if (!semiAuto) {
    Fire();
  } else if (!semiState) {
    Fire();
    semiState = true;
  }
  if (engine::Time::time() < shootStartTime + fireRate) shooting = false;
}

// Each check returns before the shot, its sound or its effects begin, so a refused call costs no
// ammunition. update() may call this on each frame of a held button; the checks, not the caller,
// set the pace.
void WeaponBehavior::Fire() {
  const float now = engine::Time::time();
  if (bulletsLeft < 1) return;
  if (semiAuto && semiState) return;
  if (lastReload) return;
  if (now < shootStartTime + fireRate) return;
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  // The click sounds once per press: cantFireState is cleared here and comes back in fixedUpdate()
  // when the button is released. Until then waterFireState keeps update() from calling again.
  if (walker && walker->holdingBreath && !fireableUnderwater) {
    if (cantFireState) {
      playOnSecondSource(noammoSnd, 1.0f);
      cantFireState = false;
      waterFireState = true;
    }
    return;
  }
  auto* sights = on<Ironsights>(playerObj);
  if (sights && sights->reloading) return;
  auto* weapons = on<PlayerWeapons>(weaponObj);
  if (!canShoot || (weapons && weapons->switching)) return;
  // Gives the gun time to come up after it was lowered. If bringGunUp() noted 10.0, a weapon with
  // the pistol pose can fire after 10.3 and another after 10.6.
  recoveryTimeAmt = PistolSprintAnim ? 0.3f : 0.6f;
  if (!(now > recoveryTime + recoveryTimeAmt)) return;
  if (!(now > startTime + readyTime)) return;

  engine::start(*this, "FireOneShot", fireOneShot());
  engine::stop(*this, "Reload");
  if (sights) sights->reloading = false;
  // The shot cuts whatever reload or click sound the sequence source was playing.
  if (engine::GameObject* holder = weaponObj.get()) {
    auto sources = holder->getAll<engine::AudioSource>();
    if (sources.size() > 1) sources[1]->setClip(nullptr);
  }
  // Melee weapons and the grenade have no flash and no shell, and they stay out of the burst count
  // that drives the barrel smoke and the growing view climb.
  if (!melee() && gunIndex != static_cast<int>(GUNS::BOMB)) {
    MuzzFlash();
    engine::start(*this, "SpawnShell", spawnShell());
    ++bulletsJustFired;
  }
  // The shot is dated a twentieth of a frame early, 0.001 seconds for a frame of 0.02, so that the
  // next one becomes due slightly sooner and is less likely to miss a frame by rounding.
  shootStartTime = now - engine::Time::deltaTime() / 20.0f;
  shooting = true;
  if (PlayerR* p = player()) ++p->shootCount;
}

// Casts first and animates afterwards, so a hit counts at the moment of the press and not when the
// swing or the firing clip gets there. Melee weapons leave halfway; guns go on to the kick, the
// round taken from the clip and the shot sequence.
engine::Routine WeaponBehavior::fireOneShot() {
  if (PlayUI* ui = PlayUI::playUIScript.get(); ui && ui->bSight) ui->ShowWpFromSniper();
  if (!canShoot) co_return;
  if (fireSnd)
    if (auto* holder = weaponObj.get()) {
      auto sources = holder->getAll<engine::AudioSource>();
      if (!sources.empty()) {
        float scale = engine::Time::timeScale();
        // A random pitch between 96 and 100 percent of the time scale keeps repeated shots from
        // sounding identical. Dividing by the source's volume holds the level at 0.9: at volume
        // 0.5 the scale is 1.8. The floor of 0.001 prevents a division by zero on a muted source.
        sources[0]->setPitch(engine::sharedRandom().range(0.96f * scale, scale));
        sources[0]->playOneShot(fireSnd, 0.9f / std::max(sources[0]->volume(), 0.001f));
      }
    }
  engine::Camera* cam = engine::Camera::main();
  glm::vec3 origin = cam ? cam->transform().position() : glm::vec3(0.0f);
  // This object's own gun decides, like its record: a shot never fires another gun's rocket.
  const bool rocket = gunIndex == static_cast<int>(GUNS::RPG);
  // A projectileCount of 0 or less still fires one projectile.
  for (int i = 0; i < std::max(projectileCount, 1); ++i) {
    glm::vec3 d = SprayDirection();
    std::optional<engine::RaycastHit> hit;
    if (melee()) {
      auto* capsule = on<engine::CapsuleCollider>(playerObj);
      auto* walker = on<FPSRigidBodyWalker>(playerObj);
      // Melee sweeps a sphere so that a swing need not be aimed exactly. Its reach grows with the
      // walker's height change: range 2 and playerHeightMod 0.5 give 2 + 2 * 0.5 * 0.5 = 2.5. If
      // the sphere finds nothing, a thin ray over the plain range is tried.
      float radius = capsule ? capsule->radius() / 3.0f : 0.11f;
      float heightMod = walker ? walker->playerHeightMod : 0.0f;
      hit = engine::Physics::sphereCast(origin, radius, d, range + range * heightMod * 0.5f,
                                        bulletMask);
      if (!hit) hit = engine::Physics::raycast(origin, d, range, bulletMask);
    } else {
      hit = engine::Physics::raycast(origin, d, range, bulletMask);
    }
    if (hit) {
      // A rocket is launched on either path, by HitObject() when the ray strikes something and
      // here when it does not, and in both cases it heads for a point 100 units along the aim.
      HitObject(*hit, d);
    } else if (rocket) {
      glm::vec3 muzzle = muzzlePosition();
      Shell::CreateShell(muzzle, muzzle + 100.0f * d);
    }
  }
  // swingSide flips after each swing, so right and left alternate, and the camera clip is always
  // chosen for the same side as the weapon clip.
  if (melee()) {
    engine::Animation* camAnim = cameraAnimation();
    auto* anim = on<engine::Animation>(weaponMesh);
    if (swingSide) {
      playClip(camAnim, "CameraMeleeSwingRight", 1.7f, 0.35f);
      playClip(anim, "MeleeSwingRight", fireAnimSpeed, 0.1f);
    } else {
      playClip(camAnim, "CameraMeleeSwingLeft", 1.6f, 0.35f);
      playClip(anim, "MeleeSwingLeft", fireAnimSpeed, 0.1f);
    }
    swingSide = !swingSide;
    co_await engine::wait::seconds(meleeSwingDelay);
    co_await engine::wait::nextFrame();
    co_return;
  }
  const bool grenade = gunIndex == static_cast<int>(GUNS::BOMB);
  playClip(on<engine::Animation>(weaponMesh), "Fire", grenade ? 1.7f : fireAnimSpeed, 0.35f);
  // The throw runs on the holder, so a switch away from the grenade right after the press
  // does not swallow it.
  if (grenade) {
    if (auto* weapons = on<PlayerWeapons>(weaponObj))
      engine::start(*weapons, "BomeToReady", bomeToReady());
    else
      engine::start(*this, "BomeToReady", bomeToReady());
  }
  WeaponKick();
  setBulletsLeft(bulletsLeft - 1);
  if (WeaponAudio* audio = audioSequences()) audio->Fire();
  co_await engine::wait::nextFrame();
}

// The ray of a grenade has no effect, and that of a rocket only gives the direction for the
// launch. For other weapons the order is the push on the body, the accuracy count, damage or
// pickup, and last the visible effects.
void WeaponBehavior::HitObject(const engine::RaycastHit& hit, glm::vec3 direction) {
  if (gunIndex == static_cast<int>(GUNS::BOMB)) return;
  if (gunIndex == static_cast<int>(GUNS::RPG)) {
    glm::vec3 muzzle = muzzlePosition();
    Shell::CreateShell(muzzle, muzzle + 100.0f * direction);
    return;
  }
  if (engine::Rigidbody* body = hit.rigidbody.get()) {
    // The force is scaled by the physics step: at 0.02 seconds the divisor is 2, so a force of 100
    // pushes with 50. The lower bound guards against a step of zero.
    float step = std::max(engine::Time::fixedDeltaTime(), 1e-4f);
    body->addForceAtPosition(direction * static_cast<float>(force) / (step * 100.0f), hit.point);
  }
  engine::GameObject* target = hit.gameObject.get();
  if (!target) return;
  // The hit counts toward the mission's accuracy (the result screen's stars), as it does for
  // the other rig's bullets. An opponent of the wave missions counts the hits it takes itself
  // (while it lives); counting them here too would count each hit twice.
  const bool onOpponent = hit.bodyTag == "GangsterHead" || hit.bodyTag == "GangsterBody";
  if (onOpponent && !target->getInParent<RoleI>()) {
    if (PlayerR* p = player()) ++p->shoothited;
  }
  // The value sent with "ApplyDamage" tells a head hit (true) from a body hit (false). It is sent
  // upwards because the collider that was struck can sit below the object that takes the damage.
  if (hit.bodyTag == "GangsterHead") {
    engine::World::get().sendUpwards(*target, "ApplyDamage", true);
  } else if (hit.tag == "Medical") {
    // Shooting a medkit uses it: health goes to 100 whatever it was, and the object is destroyed.
    // The sound player of the running mission is preferred, with the global one as a fallback.
    if (QDT* hud = QDT::qdt.get()) hud->ShowAddBlood();
    if (PlayerR* p = player()) p->blood = 100;
    GameSoundResPlayR* sounds = GamePlayR::gameSoundResPlay.get();
    if (!sounds) sounds = GameSoundResPlayR::gameSoundResPlayR.get();
    if (sounds) sounds->DrinkMedkitSound();
    engine::World::get().destroy(target);
  } else if (hit.bodyTag == "GangsterBody") {
    engine::World::get().sendUpwards(*target, "ApplyDamage", false);
  }
  engine::GameObject* holder = weaponObj.get();
  WeaponEffects* effects = holder ? holder->get<WeaponEffects>() : nullptr;
  // The effects may also sit on the object above the holder, the one whose children carry it.
  if (!effects && holder && holder->parent()) effects = holder->parent()->get<WeaponEffects>();
  if (!effects) return;
  // Tracers are for guns only, while marks and impact effects also follow a melee hit.
  if (!melee()) {
    engine::GameObject* flash = muzzleFlash.get();
    auto* walker = on<FPSRigidBodyWalker>(playerObj);
    effects->BulletTracers(direction, flash ? &flash->transform() : nullptr,
                           walker && walker->holdingBreath);
  }
  effects->BulletMarks(hit);
  effects->ImpactEffects(hit);
}

// Rockets, grenades and muzzle smoke start here. A weapon without a flash object uses its own
// position instead.
glm::vec3 WeaponBehavior::muzzlePosition() const {
  if (engine::GameObject* flash = muzzleFlash.get()) return flash->transform().position();
  return transform().position();
}

// The aim runs through the centre of the screen without scatter, so the projectiles of one shot
// share a line. Without a main camera it points along positive z.
glm::vec3 WeaponBehavior::SprayDirection() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {0, 0, 1};
  glm::vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  return glm::normalize(cam->screenPointToRay(centre).direction);
}

// Works in two parts: a short jolt of the camera, and a lasting climb added to the mouse look that
// the player has to pull back down.
void WeaponBehavior::WeaponKick() {
  auto* fps = on<FPSPlayer>(playerObj);
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  // The kick is weakest when aiming: a kickUp of 2 stays 2 with the sights up, becomes 3.5 from
  // the hip and 5.5 when moving in a crouch.
  if (fps && fps->zoomed && !melee()) {
    kickUpAmt = kickUp;
    kickSideAmt = kickSide;
  } else {
    bool crouchMoving = walker && walker->crouched && (horizontal != 0 || vertical != 0);
    float factor = crouchMoving ? 2.75f : 1.75f;
    kickUpAmt = kickUp * factor;
    kickSideAmt = kickSide * factor;
  }
  // The sideways part can go either way, but the upward part stays between 1.5 and 2 times the
  // amount: for 2 that is 3 to 4 degrees.
  float side = engine::sharedRandom().range(-2.0f * kickSideAmt, 2.0f * kickSideAmt);
  float up = engine::sharedRandom().range(1.5f * kickUpAmt, 2.0f * kickUpAmt);
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform& camTransform = cam->transform();
  glm::vec3 e = camTransform.localEulerAngles();
  // Subtracting from x tilts the view up. The engine's angles are in degrees and glm expects
  // radians.
  kickRotation = glm::quat(glm::radians(glm::vec3(e.x - up, e.y - side, e.z)));
  if (useViewClimb)
    if (engine::Transform* holder = camTransform.parent())
      if (auto* look = holder->gameObject().get<SmoothMouseLook>()) {
        float climbSide = side * 0.25f * viewClimbSide + viewClimbRight;
        if (!useRecoilIncrease) {
          if (viewClimbUp > 0) look->recoilY += up * 0.125f * viewClimbUp;
          if (viewClimbSide > 0 || viewClimbRight > 0) look->recoilX += climbSide;
        } else {
          // The climb grows with the burst once shotsBeforeRecoil is passed. With 8 shots fired, 4
          // before recoil and a viewKickIncrease of 1.2, n is 4 and a is 5 to the power of 1, so
          // 5; up to that point it stays at 1.2. barrelSmoke() resets the count after a pause.
          int n = bulletsJustFired - shotsBeforeRecoil;
          float a = n > 0 ? std::pow(static_cast<float>(n + 1), 1.2f / viewKickIncrease) : 1.2f;
          look->recoilY += a / 6.0f * up * 0.125f * viewClimbUp;
          look->recoilX += a * 0.5f * climbSide;
        }
      }
  // Only a tenth of the way to the kicked rotation is taken, measured from this weapon's local
  // rotation: where that matches the camera's, a kick of 4 degrees moves the view by about 0.4.
  camTransform.setLocalRotation(glm::slerp(transform().localRotation(), kickRotation, 0.1f));
}

// The time is noted only at the change from lowered to raised. This runs on each fixed step while
// the gun is up, and noting it each time would keep restarting the wait in Fire(), so no shot
// would ever be allowed.
void WeaponBehavior::bringGunUp(float now) {
  if (!sprintState) {
    recoveryTime = now;
    sprintState = true;
  }
  canShoot = true;
}

// Decides on each fixed step whether the gun may fire, from the movement state. Clearing
// sprintState on the way down is what makes the next bringGunUp() start a new recovery time.
void WeaponBehavior::gunUpOrDown(float now) {
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  auto* sights = on<Ironsights>(playerObj);
  auto* fps = on<FPSPlayer>(playerObj);
  // Without a walker there is no sprint or climb to lower the gun for, so it stays up.
  if (!walker) {
    bringGunUp(now);
    return;
  }
  if (walker->climbing) {
    if (walker->lowerGunForClimb) {
      if (sights) sights->climbMove = melee() ? -1.4f : -0.4f;
      canShoot = false;
      sprintState = false;
    } else {
      bringGunUp(now);
    }
    return;
  }
  if (sights) sights->climbMove = 0;
  bool aiming = fps && fps->zoomed && !melee();
  // Any one of these keeps the gun up during a sprint. Moving sideways counts only while forward
  // input is below full: horizontal 1 with vertical 0.7 raises the gun, with vertical 1 it does
  // not. Holding the fire button also raises it, and the shot follows once the recovery time is
  // over.
  bool up = !walker->sprintActive || walker->crouched || aiming ||
            (horizontal != 0 && std::fabs(vertical) < 1) || walker->cancelSprint ||
            (walker->jumping && !walker->grounded) || walker->fallingDistance > 0.75f || fireHeld();
  if (up) {
    // The gun is lowered only when there is real forward or backward input; a sprint key held
    // while standing still leaves it up. Aiming already counts as up, so canShoot comes out false
    // here.
    bringGunUp(now);
    sprintReloadState = false;
  } else if (std::fabs(walker->inputY) > 0.1f) {
    sprintState = false;
    canShoot = !(sights && sights->reloading) && aiming;
  } else {
    bringGunUp(now);
  }
}

// The input has to be copied before gunUpOrDown(), which reads horizontal and vertical. A dead
// player's weapon no longer reloads, clicks or changes its mode, but its sprint pose is still
// carried on.
void WeaponBehavior::fixedUpdate() {
  if (engine::Time::timeScale() == 0 || engine::Time::fixedDeltaTime() == 0 || unarmed) return;
  const float now = engine::Time::time();
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  const bool alive = !(player() && player()->blood < 1);
  if (alive) reloadStep(now);
  if (walker) {
    horizontal = walker->inputX;
    vertical = walker->inputY;
  }
  if (alive) {
    if (walker && walker->canRun) engine::stop(*this, "SpawnShell");
    gunUpOrDown(now);
    // Releasing the button arms the empty click again, so holding it on an empty gun clicks once.
    // The gun must also be nearly raised, with the sprint pose below 0.35.
    if (!fireHeld()) {
      cantFireState = true;
      waterFireState = false;
    } else if (cantFireState && canShoot && bulletsLeft <= 0 && ammo <= 0 &&
               sprintPoseTime() < 0.35f) {
      playOnSecondSource(noammoSnd, 1.0f);
      shooting = false;
      cantFireState = false;
    }
    fireModeKey();
    barrelSmoke(now);
  }
  sprintPose(now);
}

// 0 means the gun is fully raised and 1 that it is fully in the sprint pose. A weapon without the
// pose reads as 0 and so passes the checks against 0.35.
float WeaponBehavior::sprintPoseTime() const {
  auto* anim = gameObject()->get<engine::Animation>();
  engine::AnimationState* pose =
      anim ? anim->state(PistolSprintAnim ? "PistolSprinting" : "RifleSprinting") : nullptr;
  return pose ? pose->normalizedTime() : 0.0f;
}

// Volume and pitch are set again before each click because the weapon's sound sequences use the
// same source and may have left other values. The pitch stays at 1 only until the next update()
// follows the time scale.
void WeaponBehavior::playOnSecondSource(const engine::AudioClipRef& clip, float volumeScale) {
  if (!clip) return;
  engine::GameObject* holder = weaponObj.get();
  if (!holder) return;
  auto sources = holder->getAll<engine::AudioSource>();
  if (sources.size() < 2) return;
  sources[1]->setVolume(1.0f);
  sources[1]->setPitch(1.0f);
  sources[1]->playOneShot(clip, volumeScale / std::max(sources[1]->volume(), 0.001f));
}

// One press switches once, since fireModeState comes back only on release. A press that arrives
// during a reload is not lost: if the key is still held when the conditions are met, the mode
// changes then.
void WeaponBehavior::fireModeKey() {
  auto* fps = on<FPSPlayer>(playerObj);
  if (!fps) return;
  if (!FPSPlayer::bindingHeld(fps->fireMode)) {
    fireModeState = true;
    return;
  }
  if (fireModeState && canShoot && !reloadInProgress() && sprintPoseTime() < 0.35f &&
      fireModeSelectable) {
    semiAuto = !semiAuto;
    fireModeState = false;
    // The fade rate depends on the mode, so it has to change together with semiAuto.
    muzzleFlashReduction = projectileCount > 1 ? 2.0f : (semiAuto ? 3.5f : 6.5f);
    playOnSecondSource(noammoSnd, 1.0f);
  }
}

void WeaponBehavior::barrelSmoke(float now) {
  auto* smoke = on<engine::ParticleSystem>(barrelSmokeParticles);
  if (smoke && now < shootStartTime + 0.25f && bulletsJustFired >= barrelSmokeShots &&
      (!fireHeld() || reloadInProgress() || now > shootStartTime + fireRate)) {
    if (engine::GameObject* at = barrelSmokePos.get())
      barrelSmokeParticles->transform().setPosition(at->transform().position());
    if (!smoke->isPlaying()) smoke->play();
  }
  // A pause in the fire ends the burst, smoke or not, so the view climb starts over.
  if (now > shootStartTime + 0.25f) bulletsJustFired = 0;
}

// Turns canShoot and the walker's state into movement of the gun. sprintAnimState remembers the
// current direction, so each change starts the cross-fade once instead of on every step.
void WeaponBehavior::sprintPose(float now) {
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  auto* anim = gameObject()->get<engine::Animation>();
  engine::AnimationState* pose =
      anim ? anim->state(PistolSprintAnim ? "PistolSprinting" : "RifleSprinting") : nullptr;
  bool leave = canShoot || reloadInProgress();
  if (walker)
    leave = leave || (walker->climbing && walker->lowerGunForClimb) || walker->crouched ||
            walker->midPos < walker->standingCamHeight || walker->cancelSprint;
  auto* weapons = on<PlayerWeapons>(weaponObj);
  if (leave) {
    if (!sprintAnimState) return;
    if (weapons) weapons->sprintSwitchTime = now;
    if (pose) {
      // A pose that has run past its end would first play back through the surplus before anything
      // moved, so it is brought to 1 before the direction turns. The way into the sprint does the
      // same at 0.
      if (pose->normalizedTime() > 1) pose->setNormalizedTime(1);
      pose->setSpeed(PistolSprintAnim ? -1.75f : -1.4f);
      anim->crossFade(pose->name(), 0.35f);
    }
    sprintAnimState = false;
    return;
  }
  if (sprintAnimState) return;
  if (weapons) weapons->sprintSwitchTime = now;
  if (pose) {
    if (pose->normalizedTime() < 0) pose->setNormalizedTime(0);
    pose->setSpeed(PistolSprintAnim ? 1.75f : 1.4f);
    anim->crossFade(pose->name(), 0.35f);
  }
  sprintAnimState = true;
  if (weapons && weapons->switching && reloadInProgress())
    if (auto* mesh = on<engine::Animation>(weaponMesh); mesh && mesh->state("Reload"))
      mesh->crossFade("Reload", 0.35f);
}

// Both fades are scaled by the frame time, so they last equally long at any frame rate. The light
// first holds for muzzleLightDelay: from 8 with a reduction of 100 it then takes 0.08 seconds to
// go out.
void WeaponBehavior::muzzleFade(float dt, float now) {
  if (auto* flash = on<engine::Renderer>(muzzleFlash); flash && flash->enabled()) {
    muzzleFlashColor.a -= muzzleFlashReduction * dt;
    if (engine::MaterialRef m = flash->material()) m->setColor(kTint, muzzleFlashColor);
    if (muzzleFlashColor.a <= 0) flash->setEnabled(false);
  }
  if (auto* light = on<engine::Light>(muzzleLightObj); light && light->enabled()) {
    if (now > m_muzzleLightTime + muzzleLightDelay)
      light->setIntensity(light->intensity() - muzzleLightReduction * dt);
    if (light->intensity() <= 0) light->setEnabled(false);
  }
}

// Sets up the flash that muzzleFade() then takes down again. Under water it only takes the
// holder's water colour; the light and the smoke are left out.
void WeaponBehavior::MuzzFlash() {
  auto* flash = on<engine::Renderer>(muzzleFlash);
  if (!flash || melee()) return;
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  if (walker && walker->holdingBreath) {
    glm::vec4 water{1.0f};
    if (auto* weapons = on<PlayerWeapons>(weaponObj)) water = weapons->waterMuzzleFlashColor;
    muzzleFlashColor = {water.r, water.g, water.b, muzzleFlashColor.a};
  } else {
    if (auto* light = on<engine::Light>(muzzleLightObj)) {
      light->setEnabled(true);
      light->setIntensity(8.0f);
      m_muzzleLightTime = engine::Time::time();
    }
    if (engine::GameObject* smokeObject = muzzleSmokeParticles.get()) {
      if (auto* renderer = smokeObject->get<engine::Renderer>())
        if (engine::MaterialRef m = renderer->material())
          m->setColor(kTint, {muzzleSmokeColor.r, muzzleSmokeColor.g, muzzleSmokeColor.b,
                              muzzleSmokeAlpha});
      smokeObject->transform().setPosition(muzzlePosition());
      if (auto* smoke = smokeObject->get<engine::ParticleSystem>()) smoke->play();
    }
    muzzleFlashColor = {1.0f, 1.0f, 1.0f, muzzleFlashColor.a};
  }
  // A fresh alpha restarts the fade even if the last flash is still visible. The random turn below
  // varies the shape from shot to shot, and the renderer is enabled last, when colour and rotation
  // are already set.
  muzzleFlashColor.a = engine::sharedRandom().range(0.4f, 0.5f);
  if (engine::MaterialRef m = flash->material()) m->setColor(kTint, muzzleFlashColor);
  muzzleFlash->transform().rotate(glm::vec3(0, 0, 1), engine::sharedRandom().range(0.0f, 360.0f));
  flash->setEnabled(true);
}

// A shell is made of two objects at the same place: a body that physics moves and, if there is a
// template for it, a mesh to be seen. The ejection point is looked up after the delay, since it
// may have moved or gone by then.
engine::Routine WeaponBehavior::spawnShell() {
  if (shellEjectDelay > 0) co_await engine::wait::seconds(shellEjectDelay);
  engine::GameObject* at = shellEjectPosition.get();
  if (!at || !shellPrefabRB) co_return;
  engine::World& world = engine::World::get();
  const glm::vec3 position = at->transform().position();
  const glm::quat rotation = at->transform().rotation();
  engine::GameObject* shell = world.instantiate(shellPrefabRB, position, rotation);
  if (!shell) co_return;
  engine::GameObject* visible =
      shellPrefabMesh ? world.instantiate(shellPrefabMesh, position, rotation) : nullptr;
  // A negative index means that there is no such layer, and the objects then keep the one they
  // came with.
  const int layer = world.layerIndex("Shell");
  if (layer >= 0) shell->setLayer(layer);
  if (visible) {
    visible->transform().setLocalScale(shellScale);
    if (layer >= 0) visible->setLayer(layer);
  }
  engine::Random& random = engine::sharedRandom();
  // Random factors let the shells scatter: sideways 0.7 to 1.1 of the set value, upwards 0.6 to
  // 1.1 and forwards 0.4 to 0.6. The direction is in the weapon's own space and is turned into
  // world space for the push.
  shellEjectDirection = {shellSide * (0.7f + 0.4f * random.range(0.0f, 1.0f)),
                         shellUp * (0.6f + 0.5f * random.range(0.0f, 1.0f)),
                         shellForward * (0.4f + 0.2f * random.range(0.0f, 1.0f))};
  if (auto* body = shell->get<engine::Rigidbody>())
    body->addForce(transform().transformDirection(shellEjectDirection) * shellForce,
                   engine::ForceMode::Impulse);
  if (auto* ejection = shell->get<ShellEjection>()) {
    ejection->playerObj = playerObj;
    ejection->lerpShell = visible;
    ejection->gunObj = gameObject();
  } else if (auto* weapons = on<PlayerWeapons>(weaponObj)) {
    // A shell without its own behaviour is removed by the holder, which stays active when
    // this weapon is put away.
    engine::start(*weapons, removeAfter(shell, visible, shellDuration));
  }
  shell->setParent(gameObject(), true);
  if (visible) visible->setParent(gameObject(), true);
}

// The grenade leaves 1 second after the press and the next one comes up at 1.35. As the routine
// can run on the holder, it may outlast this weapon, so the reference is checked after each wait
// before a member is touched.
engine::Routine WeaponBehavior::bomeToReady() {
  engine::Ref<WeaponBehavior> self(this);
  co_await engine::wait::seconds(1.0);
  if (!self) co_return;
  GameResR* res = GamePlayR::gameRes.get();
  if (res && res->bombalone) {
    engine::World& world = engine::World::get();
    engine::GameObject* grenade =
        world.instantiate(res->bombalone, muzzlePosition(), glm::quat(1, 0, 0, 0));
    engine::Camera* cam = engine::Camera::main();
    if (grenade && cam)
      if (auto* body = grenade->get<engine::Rigidbody>())
        body->addForce(cam->transform().forward() * 2000.0f);
  } else {
    engine::log::warning("WeaponBehavior: no grenade template to throw");
  }
  co_await engine::wait::seconds(0.35);
  if (!self) co_return;
  playClip(on<engine::Animation>(weaponMesh), "Ready", 1.0f, 0.1f);
}

void WeaponBehavior::ShowWp() {
  if (PlayUI* ui = PlayUI::playUIScript.get()) ui->ShowWp();
  engine::World::get().invoke(*this, "HideWp", 1.0);
}

void WeaponBehavior::HideWp() {
  if (PlayUI* ui = PlayUI::playUIScript.get()) ui->HideWp();
}

// Returns true while the player aims at a bomb or an unrescued hostage within the weapon's range.
// The flag it sets belongs to the mode's manager and is static, so it outlives a change of weapon.
// A missing mode manager counts as a mode without such targets.
bool WeaponBehavior::BreakBombAndRescueHostage() {
  GameMode mode = GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode;
  bool bomb = mode == GameMode::BreakBomb;
  if (!bomb && mode != GameMode::HostageRescue) return false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  auto hit =
      engine::Physics::raycast(cam->transform().position(), SprayDirection(), range, bulletMask);
  engine::GameObject* target = hit ? hit->gameObject.get() : nullptr;
  // The reference picks the flag of the current mode, so the code below can serve both.
  bool& flag =
      bomb ? BreakBombModeManager::breakingBomb : HostageRescueModeManager::rescueingHostag;
  QDT* hud = QDT::qdt.get();
  bool onTarget = false;
  if (target && bomb) {
    onTarget = target->tag() == "BombBreak";
  } else if (target && target->tag() == "Hostage") {
    Hostage* h = target->get<Hostage>();
    onTarget = h && !h->bRescued;
  }
  if (onTarget) {
    // The bar is shown only when aiming begins or moves to another target; calling the display
    // each frame would start it over.
    if (!flag || m_aimTarget.get() != target) {
      if (hud) {
        if (bomb)
          hud->ShowBreakBomb(true, &target->transform());
        else
          hud->ShowRescueHostage(true, &target->transform());
      }
      m_aimTarget = target;
    }
    flag = true;
    return true;
  }
  // Runs once when the aim leaves the target: the bar is hidden, and clearing m_aimTarget makes
  // the next look at the same object count as a new start.
  if (flag) {
    if (hud) {
      if (bomb)
        hud->ShowBreakBomb(false, nullptr);
      else
        hud->ShowRescueHostage(false, nullptr);
    }
    flag = false;
    m_aimTarget.reset();
  }
  return false;
}

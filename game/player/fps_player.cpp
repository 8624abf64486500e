/*
 * Keeps the player's health, hurt feedback, zoom toggle, time scale and use key. update handles
 * pause and bullet time and sets zoomDelay; fixedUpdate rolls the view, refreshes the handles to
 * the walker, sights and weapon, and then reads the zoom and use input, which depend on them. It
 * ends by clearing the HUD flags, so whatever needs them must run earlier in the step. Damage
 * comes in through ApplyDamage, which the walker also calls for falls and drowning, and at health
 * 0 it sets the game over state.
 */
#include "game/player/fps_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/messages.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/player/camera_kick.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/ironsights.h"
#include "game/player/level_load_fade.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/ui_helpers.h"

namespace {

// After the movement (0) and the weapons (0), so both see the HUD's flags before they go.
constexpr int kExecutionOrder = 100;

constexpr float kFadeLength = 0.5f;
const glm::vec4 kFadeBlack{0, 0, 0, 1};

using uiHelpers::player;

float health() {
  PlayerR* p = player();
  return p ? p->blood : 0.0f;
}

// A hurt kick turns by at least 50 units either way, or not at all.
int kickUnits(int v) {
  if (v >= 1 && v <= 49) return 50;
  if (v <= -1 && v >= -49) return -50;
  return v;
}

// Spherical interpolation of two vectors: the direction turns, the length blends.
glm::vec3 slerpVector(glm::vec3 a, glm::vec3 b, float t) {
  t = engine::mathf::clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return engine::mathf::lerp(a, b, t);
  glm::vec3 na = a / la, nb = b / lb;
  float d = glm::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d) * t;
  // The part of nb at right angles to na, which spans the turn. It vanishes when the two point the
  // same or opposite ways; normalizing it would then fail, so the direction stays na and only the
  // length blends.
  glm::vec3 rel = nb - na * d;
  glm::vec3 dir =
      glm::length(rel) < 1e-6f ? na : na * std::cos(theta) + glm::normalize(rel) * std::sin(theta);
  return dir * (la + (lb - la) * t);
}

// The result screen's game-over call; a scene without that screen still ends the mission.
void showGameOver() {
  if (OverUI* over = OverUI::overUIScript.get()) over->ShowGameOver(0);
}

} // namespace

void FPSPlayer::describe(engine::ClassBuilder<FPSPlayer>& c) {
  c.order(kExecutionOrder)
      .method("ApplyDamage", &FPSPlayer::ApplyDamage)
      .method("HealPlayer", &FPSPlayer::HealPlayer)
      .method("FixedUpdateDelay", &FPSPlayer::FixedUpdateDelay)
      .method("Die", &FPSPlayer::Die)
      .field("children", &FPSPlayer::children)
      .field("weaponObj", &FPSPlayer::weaponObj)
      .field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj)
      .field("healthGuiObj", &FPSPlayer::healthGuiObj)
      .field("helpGuiObj", &FPSPlayer::helpGuiObj)
      .field("CrosshairGuiObj", &FPSPlayer::CrosshairGuiObj)
      .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
      .field("painScreenKickAmt", &FPSPlayer::painScreenKickAmt)
      .field("bulletTimeSpeed", &FPSPlayer::bulletTimeSpeed)
      .field("rayMask", &FPSPlayer::rayMask)
      .field("painLittle", &FPSPlayer::painLittle)
      .field("painBig", &FPSPlayer::painBig)
      .field("painDrown", &FPSPlayer::painDrown)
      .field("gasp", &FPSPlayer::gasp)
      .field("catchBreath", &FPSPlayer::catchBreath)
      .field("jumpfx", &FPSPlayer::jumpfx)
      .field("die", &FPSPlayer::die)
      .field("dieDrown", &FPSPlayer::dieDrown)
      .field("enterBulletTimeFx", &FPSPlayer::enterBulletTimeFx)
      .field("exitBulletTimeFx", &FPSPlayer::exitBulletTimeFx)
      .field("useAxisInput", &FPSPlayer::useAxisInput)
      .field("pauseGame", &FPSPlayer::pauseGame)
      .field("enterBulletTime", &FPSPlayer::enterBulletTime)
      .field("restartScene", &FPSPlayer::restartScene)
      .field("use", &FPSPlayer::use)
      .field("sprint", &FPSPlayer::sprint)
      .field("fire", &FPSPlayer::fire)
      .field("reload", &FPSPlayer::reload)
      .field("fireMode", &FPSPlayer::fireMode)
      .field("dropWeapon", &FPSPlayer::dropWeapon)
      .field("holsterWeapon", &FPSPlayer::holsterWeapon)
      .field("selectNextWeapon", &FPSPlayer::selectNextWeapon)
      .field("selectPreviousWeapon", &FPSPlayer::selectPreviousWeapon)
      .field("selectWeapon1", &FPSPlayer::selectWeapon1)
      .field("selectWeapon2", &FPSPlayer::selectWeapon2)
      .field("selectWeapon3", &FPSPlayer::selectWeapon3)
      .field("selectWeapon4", &FPSPlayer::selectWeapon4)
      .field("selectWeapon5", &FPSPlayer::selectWeapon5)
      .field("selectWeapon6", &FPSPlayer::selectWeapon6);
}

bool FPSPlayer::bindingHeld(const std::string& key) {
  if (key.empty()) return false;
  auto k = engine::keyFromName(key);
  return k && engine::Input::get().key(*k);
}

bool FPSPlayer::bindingDown(const std::string& key) {
  if (key.empty()) return false;
  auto k = engine::keyFromName(key);
  return k && engine::Input::get().keyDown(*k);
}

// The damage is scaled by defensePower first: 40 at 0.5 takes 20 from the health. A hit on a
// player already at 0 returns at once, so the game over is set by the fatal hit alone.
void FPSPlayer::ApplyDamage(float damage) {
  PlayerR* p = player();
  if (!p || GameR::gameState != GameState::GAMEPLAY || p->blood <= 0) return;
  float hit = damage * p->defensePower;
  p->blood -= hit;
  if (p->blood <= 0) {
    p->blood = 0;
    if (GameR::gameManager) {
      GameR::gameManager->bGameOver = true;
      GameR::gameManager->bWin = false;
    }
    showGameOver();
  }
  // Comes after the health is lowered because painSound reads it back: a fatal hit leaves 0, under
  // the 40 that selects painBig.
  hurtFeedback(hit);
  if (p->blood <= 0) {
    engine::Camera* cam = engine::Camera::main();
    CameraKick* kick = cam ? cam->gameObject()->get<CameraKick>() : nullptr;
    engine::GameObject* holder = kick ? kick->weaponObj.get() : nullptr;
    if (auto* weapons = holder ? holder->get<PlayerWeapons>() : nullptr)
      weapons->DropIndicatedWeapon1(0);
  }
}

void FPSPlayer::hurtFeedback(float hit) {
  if (PlayUI* ui = PlayUI::playUIScript.get())
    ui->PlayBloodFlash(engine::sharedRandom().range(0, 360));
  painSound(hit);
  painKick(hit);
}

// gotHitTimer holds the time until which hits stay silent. A clip played at 10.0 with a draw of
// 0.6 mutes hits up to 10.6; a hit that finds no clip leaves the timer alone.
void FPSPlayer::painSound(float hit) {
  float now = engine::Time::time();
  if (now <= gotHitTimer) return;
  engine::AudioClipRef clip;
  if (m_walker && m_walker->holdingBreath)
    clip = painDrown;
  else if (painBig && painLittle)
    clip = (hit > 30 || health() < 40) ? painBig : painLittle;
  if (!clip) return;
  glm::vec3 at = mainCamTransform ? mainCamTransform->position() : transform().position();
  engine::AudioSource::playClipAtPoint(clip, at, 1.0f);
  gotHitTimer = now + engine::sharedRandom().range(0.5f, 0.75f);
}

void FPSPlayer::painKick(float hit) {
  auto& rnd = engine::sharedRandom();
  if (rnd.range(0, 10) < 5 || !mainCamTransform) return;
  int t = kickUnits(rnd.range(-100, 100));
  int u = kickUnits(rnd.range(-100, 100));
  glm::vec3 e = mainCamTransform->localEulerAngles();
  glm::quat target = engine::mathf::euler(e.x - t, e.y - u, e.z);
  // With painScreenKickAmt at 0.016 the hit is divided by 0.16, so the 0.15 ceiling is reached at
  // a hit of 0.024, or 0.072 when zoomed. The slerp below covers at most that 15 percent of the
  // turn.
  float factor = hit / (painScreenKickAmt * 10.0f);
  if (zoomed) factor /= 3.0f;
  factor = engine::mathf::clamp(factor, 0.0f, 0.15f);
  mainCamTransform->setLocalRotation(
      engine::mathf::slerp(mainCamTransform->localRotation(), target, factor));
}

// The dead are not revived and a negative amount can't hurt. With full health at 100, 90 plus 30
// stops at 100; health already at or above full is left as it is.
void FPSPlayer::HealPlayer(float healAmt) {
  PlayerR* p = player();
  if (!p || p->blood <= 0 || healAmt <= 0) return;
  float full = std::max(m_fullHealth, 100.0f);
  if (p->blood < full) p->blood = std::min(p->blood + healAmt, full);
}

// fixedUpdate calls this last, once zoomInput has read bZoom. Clearing the flags any earlier in
// the step would lose the press.
void FPSPlayer::FixedUpdateDelay() {
  if (PlayUI* ui = PlayUI::playUIScript.get()) {
    ui->bZoom = false;
    ui->bJump = false;
    ui->bCrouch = false;
  }
}

void FPSPlayer::Die() {
  bulletTimeActive = false;
  engine::AudioClipRef clip = (m_walker && m_walker->drowning) ? dieDrown : die;
  if (clip) {
    glm::vec3 at = mainCamTransform ? mainCamTransform->position() : transform().position();
    engine::AudioSource::playClipAtPoint(clip, at, 1.0f);
  }
  // The walker reads no stick while the health is 0, so the last inputs would stay in place unless
  // zeroed here.
  if (m_walker) {
    m_walker->inputX = 0;
    m_walker->inputY = 0;
    m_walker->cancelSprint = true;
  }
}

void FPSPlayer::start() {
  if (engine::Camera* cam = engine::Camera::main()) mainCamTransform = &cam->transform();
  engine::Time::setTimeScale(1);
  // May still be 0 here if the record isn't filled yet; fixedUpdate raises it later, and
  // HealPlayer works with at least 100.
  m_fullHealth = health();

  static constexpr int kIgnoredPairs[][2] = {{11, 12}, {12, 12}, {11, 9}, {9, 13}, {8, 13},
                                             {8, 12},  {8, 11},  {8, 10}, {8, 9}};
  for (auto& pair : kIgnoredPairs) engine::Physics::ignoreLayerCollision(pair[0], pair[1]);

  if (levelLoadFadeObj) {
    engine::GameObject* fade = engine::World::get().instantiate(levelLoadFadeObj);
    if (auto* f = fade ? fade->getInChildren<LevelLoadFade>() : nullptr)
      f->FadeAndLoadLevel(kFadeBlack, kFadeLength, true);
  }
  glm::quat rot = transform().rotation();
  if (healthGuiObj) engine::World::get().instantiate(healthGuiObj, glm::vec3(0), rot);
  if (helpGuiObj) engine::World::get().instantiate(helpGuiObj, glm::vec3(0), rot);
  if (CrosshairGuiObj)
    engine::World::get().instantiate(CrosshairGuiObj, glm::vec3(0.5f, 0.5f, 0),
                                     glm::quat(1, 0, 0, 0));
  findRig();
}

void FPSPlayer::update() {
  float scale = engine::Time::timeScale();
  // Pausing stores the running scale, so a pause during bullet time at 0.35 resumes at 0.35. The
  // scale is read again afterwards because the pitch and the easing below go by it.
  if (bindingDown(pauseGame)) {
    if (scale > 0) {
      pausedTime = scale;
      engine::Time::setTimeScale(0);
    } else {
      engine::Time::setTimeScale(pausedTime);
    }
    scale = engine::Time::timeScale();
  }
  engine::AudioSource* source = m_source.on(gameObject());
  if (bindingDown(enterBulletTime)) {
    engine::AudioClipRef fx = bulletTimeActive ? exitBulletTimeFx : enterBulletTimeFx;
    if (source && fx) source->playOneShot(fx, 1.0f);
    bulletTimeActive = !bulletTimeActive;
  }
  if (source) source->setPitch(scale);
  if (scale > 0) {
    float target = bulletTimeActive ? bulletTimeSpeed : 1.0f;
    // Within 0.05 of normal speed the scale snaps to 1; otherwise it moves by 3 times the frame
    // time. From 0.35 towards 1, a 0.02 s frame gives 0.41.
    if (!bulletTimeActive && std::fabs(scale - 1.0f) < 0.05f) {
      if (scale != 1.0f) engine::Time::setTimeScale(1);
    } else {
      engine::Time::setTimeScale(
          engine::mathf::moveTowards(scale, target, 3.0f * engine::Time::deltaTime()));
    }
  }
  // zoomInput ends the zoom on release only if the press lasted longer than this delay. So hold
  // (0) ends it on release, toggle (999) in practice keeps it until the next press, and 0.4 keeps
  // it after a tap but ends it after a longer press.
  zoomType mode = m_ironsights ? m_ironsights->zoomMode : zoomType::both;
  zoomDelay = mode == zoomType::hold ? 0.0f : (mode == zoomType::toggle ? 999.0f : 0.4f);
}

// The order matters: the weapon is looked up through the current index of the weapons, so it
// follows a switch at the next physics step. Without weapons its handle becomes null.
void FPSPlayer::findRig() {
  // A handle is set again only when its component changes: a copy costs a shared count.
  auto keep = [](auto& ref, auto* now) {
    if (ref.get() != now) ref = now;
  };
  keep(m_walker, m_walkerPeer.on(gameObject()));
  keep(m_ironsights, m_ironsightsPeer.on(gameObject()));
  PlayerWeapons* weapons = m_weaponsPeer.on(weaponObj);
  keep(m_weapons, weapons);
  keep(m_weapon, m_weaponPeer.on(weapons ? weapons->objectAt(weapons->currentWeapon) : nullptr));
}

void FPSPlayer::fixedUpdate() {
  // The mission may start, or armour raise, health after this component's first update.
  m_fullHealth = std::max(m_fullHealth, health());
  rollView();
  findRig();
  if (bindingHeld(restartScene) && !restarting) {
    engine::Time::setTimeScale(1);
    if (levelLoadFadeObj) {
      engine::GameObject* fade = engine::World::get().instantiate(levelLoadFadeObj);
      if (auto* f = fade ? fade->getInChildren<LevelLoadFade>() : nullptr)
        f->FadeAndLoadLevel(kFadeBlack, kFadeLength, false);
    }
    restarting = true;
    for (auto& child : children)
      if (engine::GameObject* o = child.get())
        for (engine::GameObject* d : o->descendants(true, true))
          for (auto& c : d->components()) c->setEnabled(false);
  }
  zoomInput();
  useRay();
  // Set after useRay, so useRay sees the key's state from the step before: a press counts in the
  // step it begins and a held key doesn't repeat. Set before it, a held key would look used up
  // from the start and nothing could be picked up.
  pickUpBtnState = !bindingHeld(use);
  FixedUpdateDelay();
}

void FPSPlayer::rollView() {
  if (!mainCamTransform) return;
  engine::Transform* holder = mainCamTransform->parent();
  if (!holder) return;
  glm::vec3 e = holder->eulerAngles();
  if (health() > 0) {
    holder->setEulerAngles({e.x, e.y, 0});
  } else {
    // 270 degrees of roll lays the view on its side. A 0.02 s step gives a factor of 0.9, so the
    // view is nearly there after one step.
    float dt = engine::Time::fixedDeltaTime();
    holder->setEulerAngles(slerpVector(e, {e.x, e.y, 270}, 45.0f * dt));
  }
}

// Acts on the edges of the press: a new press flips zoomed, and a release ends it if the press
// outlasted zoomDelay. In the 0.4 mode a press at 10.0 released at 10.2 leaves the zoom on,
// released at 10.6 turns it off. The delay shrinks with the time scale: at 0.35 it is 0.14.
void FPSPlayer::zoomInput() {
  PlayUI* ui = PlayUI::playUIScript.get();
  bool climbingLowered = m_walker && m_walker->climbing && m_walker->lowerGunForClimb;
  bool pressed = ui && ui->bZoom && m_weapon && m_weapon->canZoom && !climbingLowered;
  float now = engine::Time::time();
  float scale = engine::Time::timeScale();
  if (!pressed && !zoomEndState) {
    zoomEnd = now;
    zoomEndState = true;
    zoomStartState = false;
    if (now - zoomStart > zoomDelay * scale) zoomed = false;
  } else if (pressed && !zoomStartState) {
    zoomStart = now;
    zoomStartState = true;
    zoomEndState = false;
    if (zoomEnd - now < zoomDelay * scale) zoomed = !zoomed;
  }
}

// Using is blocked while reloading, switching or running, and for 0.4 s after a sprint. A key
// pressed in that time is spent: fixedUpdate marks it as held, so it must be pressed again.
void FPSPlayer::useRay() {
  if (!m_walker || !mainCamTransform) return;
  if (m_ironsights && m_ironsights->reloading) return;
  if (m_weapon && m_weapon->lastReload) return;
  if (m_weapons && m_weapons->switching) return;
  if (m_walker->canRun && m_walker->inputY != 0) return;
  if (engine::Time::time() - m_walker->sprintStopTime <= 0.4f) return;
  const float reach = m_walker->playerHeightMod + 2.0f;
  // Whatever the ray finds, nothing is used without a fresh press of the use key, so the ray
  // waits for one. Its one effect on the world, the rebuild of changed colliders that a ray
  // of some length makes first, is kept.
  if (!pickUpBtnState || !bindingHeld(use)) {
    engine::PhysicsWorld* world = engine::World::get().system<engine::PhysicsWorld>();
    if (world && reach > 0 && glm::length(mainCamTransform->forward()) > 1e-6f)
      world->syncColliders();
    return;
  }
  auto hit = engine::Physics::raycast(mainCamTransform->position(), mainCamTransform->forward(),
                                      reach, rayMask);
  if (!hit || !hit->gameObject || !hit->gameObject->compareTag("Usable")) return;
  engine::GameObject& target = *hit->gameObject;
  engine::sendUpwards(target, "PickUpItem");
  // A PickUpItem receiver may remove the object, so the handle is tested again and target is not
  // used past this point.
  if (hit->gameObject) engine::sendUpwards(*hit->gameObject, "ActivateObject");
  pickUpBtnState = false;
  m_walker->cancelSprint = true;
}

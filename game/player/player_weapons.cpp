/*
 * Swaps the player's weapon objects, loading each on first use and keeping them in numbered slots.
 * A selection index is a gun number plus one, with 0 for unarmed, and targetSlotFor turns it into
 * a slot. SelectWeapon starts a routine that fills the slot, lowers the held weapon, waits and
 * draws the new one; currentWeapon changes only at that last step. The frame step reads the keys
 * and handles death. After a drop, either drop itself picks the backup or unarmed, or it sets
 * dropWeapon and keySelection takes the next weapon held.
 */
#include "game/player/player_weapons.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/camera_kick.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/ironsights.h"
#include "game/player/player_r_manager.h"
#include "game/player/weapon_behavior.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/weapon_manager_r.h"
#include "ui/ingame/ui_helpers.h"

namespace {

// The first seconds of a level: selections are silent and complete at once.
constexpr float kQuietStart = 2.0f;

using uiHelpers::player;

// A negative speed plays the clip backwards, so time 1 with speed -1.5 runs from its end to its
// start. Without fade only the state's values are set and no clip is started here. A weapon
// lacking the clip is passed over.
void setSprintPose(engine::GameObject& weapon, bool pistol, float normalizedTime, float speed,
                   bool fade) {
  auto* anim = weapon.get<engine::Animation>();
  engine::AnimationState* pose =
      anim ? anim->state(pistol ? "PistolSprinting" : "RifleSprinting") : nullptr;
  if (!pose) return;
  pose->setNormalizedTime(normalizedTime);
  pose->setSpeed(speed);
  if (fade) anim->crossFade(pose->name(), 0.00025f);
}
} // namespace

void PlayerWeapons::describe(engine::ClassBuilder<PlayerWeapons>& c) {
  c.field("weaponOrder", &PlayerWeapons::weaponOrder)
      .field("currentWeapon", &PlayerWeapons::currentWeapon)
      .field("backupWeapon", &PlayerWeapons::backupWeapon)
      .field("maxWeapons", &PlayerWeapons::maxWeapons)
      .field("playerObj", &PlayerWeapons::playerObj)
      .field("ammoGuiObj", &PlayerWeapons::ammoGuiObj)
      .field("waterMuzzleFlashColor", &PlayerWeapons::waterMuzzleFlashColor)
      .field("changesnd", &PlayerWeapons::changesnd)
      .method("SelectWeapon", &PlayerWeapons::SelectWeapon)
      .method("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons)
      .method("DropIndicatedWeapon", &PlayerWeapons::DropIndicatedWeapon)
      .method("DropIndicatedWeapon1", &PlayerWeapons::DropIndicatedWeapon1);
}

// Serves both as the child object's name and as the resource name, so the two must stay alike.
// Index 3 means gun 2 and gives "3_" followed by that gun's name.
std::string PlayerWeapons::weaponName(int index) {
  if (index == 0) return "!Unarmed";
  int gun = index - 1;
  // A gun index without a name keeps its number in place of the name.
  std::string name =
      gun >= 0 && gun <= static_cast<int>(GUNS::NULL_) ? gunsName(gun) : std::to_string(gun);
  return std::to_string(index) + "_" + name;
}

std::string PlayerWeapons::weaponPath(int index) {
  return "Weapons/" + weaponName(index);
}

engine::GameObject* PlayerWeapons::objectAt(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
  return weaponOrder[static_cast<size_t>(slot)].get();
}

WeaponBehavior* PlayerWeapons::behaviorAt(int slot) const {
  engine::GameObject* o = objectAt(slot);
  return o ? o->get<WeaponBehavior>() : nullptr;
}

WeaponBehavior* PlayerWeapons::currentBehavior() const {
  return behaviorAt(currentWeapon);
}

// Slot 0 is left out as the unarmed one. The total does not follow by itself: run this after a
// change of haveWeapon or addsToTotalWeaps.
void PlayerWeapons::UpdateTotalWeapons() {
  totalWeapons = 0;
  for (int i = 1; i < static_cast<int>(weaponOrder.size()); ++i)
    if (auto* w = behaviorAt(i); w && w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
}

void PlayerWeapons::start() {
  if (engine::Camera* cam = engine::Camera::main()) {
    m_mainCamera = cam->gameObject();
    // A rig that does not name the player here names it on the camera's kick.
    if (!playerObj)
      if (auto* kick = cam->gameObject()->get<CameraKick>()) playerObj = kick->playerObj;
  }
  if (ammoGuiObj)
    ammoGuiObjInstance = engine::World::get().instantiate(ammoGuiObj, glm::vec3(0.0f),
                                                          gameObject()->transform().rotation());
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
    if (auto* w = behaviorAt(i)) w->weaponNumber = i;
  int gun = GameR::weaponManager ? GameR::weaponManager->getCurSelectedGun()
                                 : (player() ? player()->curSelectedGun : 0);
  SelectWeapon(gun + 1);
  // The backup is taken out before the count below, so holding it alone gives a total of 0 and
  // drop treats the player as out of weapons.
  if (auto* backup = behaviorAt(backupWeapon)) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  UpdateTotalWeapons();
}

bool PlayerWeapons::quietSwitch() const {
  // NOTE: a dead player's weapon goes away at once, so nothing is lowered on a dead body.
  return engine::Time::timeSinceLevelLoad() < kQuietStart || (player() && player()->blood <= 0);
}

// Slots 1 and 2 take turns, so a new weapon does not push out the one in hand: with slot 1 held,
// index 6 goes to slot 2, and the next gun after it to slot 1.
int PlayerWeapons::targetSlotFor(int index) const {
  // The unarmed object always lives in slot 0, the unarmed slot.
  if (index == 0) return 0;
  switch (currentWeapon) {
  case 0:
    return 1;
  case 1:
    return 2;
  case 2:
    return 1;
  default:
    return index;
  }
}

// Returns null for a bad slot or a missing resource and leaves the slot as it was; the selection
// then ends and the current weapon stays in hand.
engine::GameObject* PlayerWeapons::placeInSlot(int index, int slot) {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) {
    engine::log::error("PlayerWeapons: no slot " + std::to_string(slot) + " for " +
                       weaponName(index));
    return nullptr;
  }
  const std::string name = weaponName(index);
  engine::GameObject* found = gameObject()->findChild(name);
  if (found && found->parent() != gameObject()) found = nullptr;
  if (!found) {
    engine::World& world = engine::World::get();
    engine::TemplateRef tpl =
        world.content() ? world.content()->loadTemplate(weaponPath(index)) : engine::TemplateRef{};
    if (!tpl) {
      engine::log::error("PlayerWeapons: no weapon resource " + weaponPath(index));
      return nullptr;
    }
    m_loadingWeapon = true;
    found = world.instantiate(tpl, gameObject());
    m_loadingWeapon = false;
    if (!found) return nullptr;
    // Loaded inactive, as every weapon not held: the selection below draws it, after the switch
    // time is set, so a first draw gets its ready step as every later one does.
    found->setActive(false);
    // The name lets a later selection find this object among the children and reuse it instead of
    // loading it again.
    found->setName(name);
    found->transform().setLocalPosition(glm::vec3(0.0f));
    found->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    found->transform().setLocalScale(glm::vec3(1.0f));
  } else if (engine::GameObject* old = objectAt(slot); old && old != found) {
    old->setActive(false);
  }
  weaponOrder[static_cast<size_t>(slot)] = found;
  return found;
}

// Returns before a normal switch is done: currentWeapon still names the old slot until kLowerTime
// has passed.
void PlayerWeapons::SelectWeapon(int index) {
  engine::start(*this, "SelectWeapon", selectWeaponSteps(index));
}

engine::Routine PlayerWeapons::selectWeaponSteps(int index) {
  const int slot = targetSlotFor(index);
  engine::GameObject* weaponObject = placeInSlot(index, slot);
  if (!weaponObject) co_return;
  auto* weapon = weaponObject->get<WeaponBehavior>();
  if (weapon) {
    weapon->weaponNumber = slot - 1;
    if (weapon->gunIndex != index - 1) {
      // A freshly loaded object became active before it knew its gun.
      weapon->gunIndex = index - 1;
      weapon->loadRecord();
    }
  }
  // Answers the request made by drop; left set, it could make keySelection start another selection
  // on a later frame.
  dropWeapon = false;

  engine::GameObject* playerObject = playerObj.get();
  auto* walker = playerObject ? playerObject->get<FPSRigidBodyWalker>() : nullptr;
  if ((weapon && !weapon->haveWeapon && slot != 0) ||
      (walker && walker->climbing && walker->lowerGunForClimb))
    co_await engine::wait::nextFrame();

  // Slot 0 stops counting as held, so the previous and next keys pass over it while a gun is out.
  if (slot != 0)
    if (auto* unarmed = behaviorAt(0)) unarmed->haveWeapon = false;

  auto* fps = playerObject ? playerObject->get<FPSPlayer>() : nullptr;
  auto* sights = playerObject ? playerObject->get<Ironsights>() : nullptr;
  WeaponBehavior* old = currentBehavior();
  if (fps) fps->zoomed = false;
  if (sights) sights->reloading = false;
  // A reload still running on the old weapon could otherwise finish after it was put away.
  if (old) engine::stop(*old, "Reload");

  // From this time update works out switching, which bars dropping and cycling until kSwitchBlock
  // has passed.
  switchTime = engine::Time::time() - engine::Time::deltaTime();
  const bool quiet = quietSwitch();
  engine::GameObject* cam = m_mainCamera.get();
  if (!quiet && cam) {
    if (changesnd) engine::AudioSource::playClipAtPoint(changesnd, cam->transform().position());
    if (auto* anim = cam->get<engine::Animation>(); anim && anim->state("CameraSwitch")) {
      anim->rewind("CameraSwitch");
      anim->crossFade("CameraSwitch", 0.35f);
    }
  }
  const bool running = walker && walker->canRun;
  // The sprint clip doubles as the lowering move. For a running player it is set straight to its
  // end; otherwise it fades in from its start at speed 1.5.
  if (engine::GameObject* oldObject = objectAt(currentWeapon); oldObject && old) {
    if (running)
      setSprintPose(*oldObject, old->PistolSprintAnim, 1.0f, 1.0f, false);
    else
      setSprintPose(*oldObject, old->PistolSprintAnim, 0.0f, 1.5f, true);
  }
  if (!quiet) {
    if (sights) sights->switchMove = old && old->meleeSwingDelay > 0 ? -1.2f : -0.4f;
    co_await engine::wait::seconds(kLowerTime);
  }

  // One slot is drawn and the others are put away. Choosing the held weapon again can leave one
  // object in two slots; the comparison with weaponObject keeps its other slot from switching it
  // off.
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i) {
    engine::GameObject* o = objectAt(i);
    if (!o) continue;
    auto* w = o->get<WeaponBehavior>();
    if (i == slot) {
      o->setActive(true);
      currentWeapon = slot;
      glm::vec3 p = o->transform().localPosition();
      o->transform().setLocalPosition({p.x, p.y * 2.0f - 0.3f, p.z});
      if (!quiet && sights) sights->switchMove = 0;
      // For a player who is not running, the clip goes backwards from its end, which undoes the
      // lowering move and brings the weapon up.
      if (w) setSprintPose(*o, w->PistolSprintAnim, 1.0f, running ? 1.5f : -1.5f, true);
      if (sights) {
        sights->gunObj = o;
      }
      if (cam)
        if (auto* kick = cam->get<CameraKick>()) kick->gun = o;
    } else if (o != weaponObject) {
      o->transform().setPosition(gameObject()->transform().position());
      if (w) {
        setSprintPose(*o, w->PistolSprintAnim, 1.0f, 1.0f, false);
        w->sprintState = true;
      }
      o->setActive(false);
    }
  }
  weaponObject->setActive(true);
}

// haveWeapon is cleared before the count, so the dropped weapon is not in it. With two guns held,
// dropping the one in hand leaves a total of 1 and no selection here: dropWeapon makes
// keySelection take the next. With none left, the backup needs blood above 1, else the choice is
// unarmed, as it is after death.
void PlayerWeapons::drop(int slot, bool alwaysUnarmed) {
  if (auto* w = behaviorAt(slot)) w->haveWeapon = false;
  if (currentWeapon != 0 && (deadDropped || currentWeapon != backupWeapon)) dropWeapon = true;
  UpdateTotalWeapons();
  if (deadDropped) {
    SelectWeapon(0);
  } else if (totalWeapons == 0 && currentWeapon != 0 && currentWeapon != backupWeapon) {
    auto* backup = behaviorAt(backupWeapon);
    bool toBackup =
        !alwaysUnarmed && backup && backup->haveWeapon && player() && player()->blood > 1;
    SelectWeapon(toBackup ? backupWeapon : 0);
  }
}

void PlayerWeapons::DropIndicatedWeapon(int slot) {
  drop(slot, false);
}

void PlayerWeapons::DropIndicatedWeapon1(int slot) {
  // NOTE: the player state calls this on death; the death is taken as such here too, so the
  // gun is put away even when the death comes before the holder's own frame check.
  if (player() && player()->blood <= 0) deadDropped = true;
  drop(slot, true);
}

void PlayerWeapons::keySelection() {
  engine::GameObject* playerObject = playerObj.get();
  auto* fps = playerObject ? playerObject->get<FPSPlayer>() : nullptr;
  if (!fps) return;
  int count = static_cast<int>(weaponOrder.size());
  auto held = [&](int i) {
    auto* w = behaviorAt(i);
    return w && w->haveWeapon;
  };
  if (FPSPlayer::bindingDown(fps->selectPreviousWeapon)) {
    for (int step = 1; step < count; ++step) {
      // C++ keeps the sign of a negative remainder, so count is added before the second one: with
      // 7 slots, one step back from 0 is -1, then 6.
      int i = ((currentWeapon - step) % count + count) % count;
      if (held(i)) {
        SelectWeapon(i);
        return;
      }
    }
  }
  // A pending drop acts like the next key but passes over the backup weapon, which drop itself
  // chooses when nothing else is left.
  bool afterDrop = dropWeapon && totalWeapons > 0;
  if (FPSPlayer::bindingDown(fps->selectNextWeapon) || afterDrop) {
    for (int step = 1; step < count; ++step) {
      int i = (currentWeapon + step) % count;
      if (held(i) && !(afterDrop && i == backupWeapon)) {
        SelectWeapon(i);
        return;
      }
    }
  }
}

void PlayerWeapons::update() {
  const float now = engine::Time::time();
  engine::GameObject* playerObject = playerObj.get();
  auto* walker = playerObject ? playerObject->get<FPSRigidBodyWalker>() : nullptr;
  auto* fps = playerObject ? playerObject->get<FPSPlayer>() : nullptr;
  WeaponBehavior* held = currentBehavior();
  if (engine::Time::timeSinceLevelLoad() >= kQuietStart && walker &&
      (walker->grounded || !walker->sprintActive) && !switching && !(held && held->shooting) &&
      !sprintSwitching) {
    if (fps && FPSPlayer::bindingDown(fps->dropWeapon) && currentWeapon != 0 && !walker->canRun &&
        held && held->droppable && !held->dropWillDupe)
      DropIndicatedWeapon(currentWeapon);
    if (player() && player()->blood <= 0 && !deadDropped) {
      if (held) held->droppable = true;
      // Set before the call, because drop reads it to go straight to unarmed; it also keeps this
      // branch from running again.
      deadDropped = true;
      DropIndicatedWeapon(currentWeapon);
    }
    keySelection();
  }
  if (fps) {
    // The position in this array is the index passed to SelectWeapon, so the order matters and the
    // loop bound must equal its length. At most one of these keys is taken per frame.
    const std::string* keys[] = {&fps->holsterWeapon, &fps->selectWeapon1, &fps->selectWeapon2,
                                 &fps->selectWeapon3, &fps->selectWeapon4, &fps->selectWeapon5,
                                 &fps->selectWeapon6};
    for (int index = 0; index < 7; ++index)
      if (index != currentWeapon && FPSPlayer::bindingDown(*keys[index])) {
        if (index == 0) engine::log::info("PlayerWeapons: holster");
        SelectWeapon(index);
        break;
      }
  }
  // Worked out after the key handling, so the gate above sees the values of the previous frame.
  switching = now < switchTime + kSwitchBlock;
  sprintSwitching = now < sprintSwitchTime + 0.44f;
  const std::vector<engine::AudioSource*>& sources = m_sources.on(gameObject());
  if (sources.size() > 1) {
    engine::AudioSource* sequence = sources[1];
    if (engine::Time::timeScale() == 0) {
      if (sequence->isPlaying()) {
        sequence->pause();
        // Records that the pause was made here, so when time runs again only a sound that was cut
        // off resumes, not one that was already silent.
        audioPaused = true;
      }
    } else if (audioPaused) {
      sequence->play();
      audioPaused = false;
    }
  }
}

void PlayerWeapons::lateUpdate() {
  if (engine::GameObject* cam = m_mainCamera.get())
    gameObject()->transform().setPosition(cam->transform().position());
}

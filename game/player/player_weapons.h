#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/content/template_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/peer.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace engine {
class AudioSource;
}
class WeaponBehavior;

// The weapon holder of the player rig: its slots, the held weapon and switching between them.
// Weapon objects are loaded under the holder the first time their gun is selected and stay
// there (inactive when not held) for the rest of the scene.
class PlayerWeapons : public engine::Component {
public:
  // Slot 0 is the unarmed object, slots 1 and 2 take the selected guns in turn.
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;
  int currentWeapon = 0;
  // The slot that a drop falls back to.
  int backupWeapon = 1;
  int maxWeapons = 10;
  int totalWeapons = 0;
  engine::Ref<engine::GameObject> playerObj;
  // An overlay made from this template when first updated; the game's ammunition display is
  // the HUD, so the overlay only marks where the counters would float.
  engine::TemplateRef ammoGuiObj;
  engine::Ref<engine::GameObject> ammoGuiObjInstance;
  // Muzzle flash colour under water.
  glm::vec4 waterMuzzleFlashColor{1.0f};
  float switchTime = 0;
  float sprintSwitchTime = 0;
  // A switch is under way: firing and reloading wait.
  bool switching = false;
  bool sprintSwitching = false;
  bool dropWeapon = false;
  // The weapon went away with the player's death; stays set for the rest of the scene.
  bool deadDropped = false;
  engine::AudioClipRef changesnd;
  bool audioPaused = false;

  // How long after a switch firing and reloading stay blocked.
  static constexpr float kSwitchBlock = 0.87f;
  // The lowering of the old weapon before the new one comes up.
  static constexpr float kLowerTime = 0.2f;

  // True while a weapon object is being loaded under the holder: its enable then is not a draw.
  bool loadingWeapon() const { return m_loadingWeapon; }

  // The weapon of the active slot, or null.
  WeaponBehavior* currentBehavior() const;
  WeaponBehavior* behaviorAt(int slot) const;
  engine::GameObject* objectAt(int slot) const;

  // The object name of weapon index `index` (gun + 1, 0 unarmed): "21_M16", "!Unarmed".
  static std::string weaponName(int index);
  // Its template path: "Weapons/21_M16".
  static std::string weaponPath(int index);

  // Starts making weapon index `index` (gun + 1, or 0 for unarmed) the held weapon; callers do
  // not wait for it.
  void SelectWeapon(int index);
  void DropIndicatedWeapon(int slot);
  // As DropIndicatedWeapon, but any switch goes to the unarmed object.
  void DropIndicatedWeapon1(int slot);
  void UpdateTotalWeapons();

  void start() override;
  void update() override;
  void lateUpdate() override;
  static void describe(engine::ClassBuilder<PlayerWeapons>& c);

private:
  engine::Routine selectWeaponSteps(int index);
  void drop(int slot, bool alwaysUnarmed);
  void keySelection();
  int targetSlotFor(int index) const;
  // Puts the object of weapon index `index` into `slot`; null when it cannot be loaded.
  engine::GameObject* placeInSlot(int index, int slot);
  bool m_loadingWeapon = false;
  void activateSlot(int slot);
  // A selection is silent and immediate at the start of a level and for a dead player.
  bool quietSwitch() const;

  engine::Ref<engine::GameObject> m_mainCamera;
  // This object's sources; the second plays the reload sequences and pauses with the game.
  engine::PeerList<engine::AudioSource> m_sources;
};

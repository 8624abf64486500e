#pragma once

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"

namespace engine {
class GameObject;
}
class CameraKick;
class PlayerWeapons;

// What the pickups need of the first-person rig, found through the main camera's CameraKick.
namespace pickup_rig {

CameraKick* cameraKick();
// The rig's weapon holder.
PlayerWeapons* weapons();
// The first weapon object of the holder whose weaponNumber is `number`; null when none.
engine::GameObject* weaponByNumber(int number);
// A pickup's sound at its place; nothing without a clip.
void play(const engine::AudioClipRef& clip, glm::vec3 where);

// Volume of every pickup sound.
constexpr float kVolume = 0.75f;

} // namespace pickup_rig

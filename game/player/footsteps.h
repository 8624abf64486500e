#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}
class FPSRigidBodyWalker;

// Footstep and landing sounds by the surface under the player, on the object tagged "Player".
// The movement keeps `materialType` current; the vertical bob asks for a step once per cycle.
// Steps play whatever the sound switch says.
class Footsteps : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  engine::Transform* cameraTransform = nullptr;
  std::string materialType;
  float volumeAmt = 1;
  engine::AudioClipRef footStepClip;
  float dirtStepVol = 1;
  std::vector<engine::AudioClipRef> dirtSteps;
  float woodStepVol = 1;
  std::vector<engine::AudioClipRef> woodSteps;
  float metalStepVol = 1;
  std::vector<engine::AudioClipRef> metalSteps;
  float waterSoundVol = 1;
  std::vector<engine::AudioClipRef> waterSounds;
  float climbSoundVol = 1;
  std::vector<engine::AudioClipRef> climbSounds;
  engine::AudioClipRef dirtLand, metalLand, woodLand, waterLand;

  // Plays one step for the current surface, if the player may make one now.
  void FootstepSfx();

  void start() override;
  static void describe(engine::ClassBuilder<Footsteps>& c);
};

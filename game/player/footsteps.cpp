/*
 * Plays one random step sound at the main camera, chosen by how the player moves and what lies
 * underfoot. Each request reads the walker on the player object for climbing, water and ground
 * state, and materialType decides between the clip lists when the player walks on dry ground. The
 * walker's ground probe writes that tag, so a step sounds by the last surface the probe met.
 */
#include "game/player/footsteps.h"

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/fps_rigid_body_walker.h"

namespace {

// An empty list gives a null clip, which FootstepSfx takes as silence. The index stays in bounds
// only if range leaves out its upper bound: 3 clips give 0, 1 or 2.
engine::AudioClipRef pick(const std::vector<engine::AudioClipRef>& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(
      engine::sharedRandom().range(0, static_cast<int>(clips.size())))];
}
} // namespace

void Footsteps::describe(engine::ClassBuilder<Footsteps>& c) {
  c.method("FootstepSfx", &Footsteps::FootstepSfx)
      .field("dirtStepVol", &Footsteps::dirtStepVol)
      .field("dirtSteps", &Footsteps::dirtSteps)
      .field("woodStepVol", &Footsteps::woodStepVol)
      .field("woodSteps", &Footsteps::woodSteps)
      .field("metalStepVol", &Footsteps::metalStepVol)
      .field("metalSteps", &Footsteps::metalSteps)
      .field("waterSoundVol", &Footsteps::waterSoundVol)
      .field("waterSounds", &Footsteps::waterSounds)
      .field("climbSoundVol", &Footsteps::climbSoundVol)
      .field("climbSounds", &Footsteps::climbSounds)
      .field("dirtLand", &Footsteps::dirtLand)
      .field("metalLand", &Footsteps::metalLand)
      .field("woodLand", &Footsteps::woodLand)
      .field("waterLand", &Footsteps::waterLand);
}

void Footsteps::start() {
  playerObj = gameObject();
  if (engine::Camera* cam = engine::Camera::main()) cameraTransform = &cam->transform();
}

void Footsteps::FootstepSfx() {
  engine::GameObject* player = playerObj ? playerObj.get() : gameObject();
  FPSRigidBodyWalker* walker = player ? player->get<FPSRigidBodyWalker>() : nullptr;
  if (!walker) return;
  engine::AudioClipRef clip;
  float volume = 1;
  // Climbing is tested first because the walker also reports itself grounded on a ladder. On the
  // ground, steps wait out the 0.4 s after a landing: down at 10.0, the next step sounds after
  // 10.4.
  if (walker->climbing) {
    clip = pick(climbSounds);
    volume = climbSoundVol;
  } else if (walker->inWater) {
    clip = pick(waterSounds);
    volume = waterSoundVol;
  } else if (walker->grounded && engine::Time::time() - walker->landStartTime > 0.4f) {
    if (materialType == "Wood") {
      clip = pick(woodSteps);
      volume = woodStepVol;
    } else if (materialType == "Metal") {
      clip = pick(metalSteps);
      volume = metalStepVol;
    } else {
      clip = pick(dirtSteps);
      volume = dirtStepVol;
    }
  } else {
    return;
  }
  footStepClip = clip;
  volumeAmt = volume;
  if (!clip) return;
  if (!cameraTransform)
    if (engine::Camera* cam = engine::Camera::main()) cameraTransform = &cam->transform();
  glm::vec3 at = cameraTransform ? cameraTransform->position() : transform().position();
  engine::AudioSource::playClipAtPoint(clip, at, volume);
}

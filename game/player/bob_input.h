#pragma once

#include <cstdint>

#include <glm/glm.hpp>

class FPSRigidBodyWalker;
class FPSPlayer;
class CameraKick;
namespace engine {
class GameObject;
}

// What both head bobs read of the rig each frame.
struct BobInput {
  FPSRigidBodyWalker* walker = nullptr;
  CameraKick* kick = nullptr;
  // Strafe and forward input the bob follows.
  glm::vec2 axes{0.0f};
  // The player walks: strafing anywhere, or forward and back on the ground.
  bool walking = false;
  // |forward| when above 0.1, else |strafe|.
  float inputSpeed = 0;

  // The player's rig components a bob reads every frame, kept by the bob and looked up again
  // only when the world's structure moves or the player object changes.
  struct Peers {
    uint64_t structure = ~uint64_t{0};
    const engine::GameObject* playerObj = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    FPSPlayer* player = nullptr;
  };

  // Empty walker or kick when the rig is incomplete.
  static BobInput read(engine::GameObject* playerObj, Peers& peers);
};

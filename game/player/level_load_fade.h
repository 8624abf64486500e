#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The fade overlay of the player rig: fades a scene in when the player is created and, for the
// restart key, fades out and reloads the scene. Nothing is drawn; the colour is kept for
// whatever shows the fade.
class LevelLoadFade : public engine::Component {
public:
  // The visible fade object; the component's own object when the template leaves it empty.
  engine::Ref<engine::GameObject> LevelLoadFadeobj;
  glm::vec4 fadeColor{0, 0, 0, 1};

  void FadeAndLoadLevel(glm::vec4 color, float fadeLength, bool fadeIn);

  void update() override;
  static void describe(engine::ClassBuilder<LevelLoadFade>& c);

private:
  enum class Phase {
    Idle,      // No fade running.
    FadingIn,  // Counting frame times, then the overlay goes.
    FadingOut, // Counting frame times, then the scene reloads.
    Reloaded,  // The reload is due; the overlay goes 1 s later.
  };
  engine::GameObject* overlay();

  Phase m_phase = Phase::Idle;
  float m_length = 0;
  float m_elapsed = 0;
};

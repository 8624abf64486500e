#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/ref.h"

class Hand;

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// Plays a mission by touch: it looks for opponents in the camera's view, turns the view onto
// one with the look drag, and presses the fire button when the crosshair covers it. It sees
// what a player sees (objects in view, unhidden by cover, and what lies under the crosshair)
// and never reads or changes game state.
class MissionPilot {
public:
  struct Settings {
    bool fire = true;
  };

  explicit MissionPilot(Settings settings) : m_settings(settings) {}

  // One frame of play while the mission's HUD is up.
  void frame(Hand& hand);
  // Lets go of everything (a dialog came up, the mission ended).
  void pause(Hand& hand);

  int shotsPressed() const { return m_shots; }
  // The target is seen past a fallen body only, and the pilot is stepping sideways.
  bool steppingAside() const { return m_stepFrame > 0; }

private:
  struct Target {
    engine::Ref<engine::GameObject> opponent;
    engine::Ref<engine::GameObject> part;
    // Seen past a fallen body only, when it was picked.
    bool behindBody = false;
  };
  // What stands between the eye and a part of an opponent.
  enum class Sight {
    Clear,      // nothing: a shot would hit it
    BehindBody, // only the bodies of fallen opponents, which stop bullets but hide nobody
    Hidden      // cover
  };

  std::optional<Target> pickTarget(const engine::Camera& camera) const;
  Sight sightOf(const engine::Camera& camera, const engine::GameObject& part,
                glm::vec3 point) const;
  // Re-checks the line to the target; false when cover now hides it.
  bool keepTarget(const engine::Camera& camera);
  void sidestep(Hand& hand);
  bool crosshairOnOpponent(const engine::Camera& camera) const;
  void aim(Hand& hand, const engine::Camera& camera, glm::vec3 point);
  void scan(Hand& hand, const engine::Camera& camera);
  void pressFire(Hand& hand);

  Settings m_settings;
  // Degrees the view turns per pixel of drag: learnt from how far the view followed a drag.
  float m_degreesPerPixel = 0.09f;
  glm::vec2 m_lastAngles{0.0f};
  bool m_hasLast = false;
  // A correction in flight: pixels still to drag, and the view angles when it began.
  glm::vec2 m_pending{0.0f};
  glm::vec2 m_dragged{0.0f};
  glm::vec2 m_startAngles{0.0f};
  bool m_correcting = false;
  int m_settleFrames = 0;
  int m_fireCooldown = 0;
  int m_releaseIn = 0;
  int m_shots = 0;
  // The opponent in the sights and the part aimed at; a fresh search of the whole view runs
  // only every few frames, and at once when the target is lost.
  std::optional<Target> m_target;
  int m_searchIn = 0;
  // The target is seen past a body only: the pilot steps sideways until the line is clear.
  bool m_behindBody = false;
  int m_stepFrame = 0;
};

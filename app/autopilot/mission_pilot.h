#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/sound_event.h"
#include "engine/scene/ref.h"

class Hand;

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// Plays a mission by touch: it looks for opponents in the camera's view, turns the view onto
// one with the look drag, and presses the fire button when the crosshair covers it. With no
// opponent in view and tasks left on the HUD's task counter, it walks by the movement stick to
// the nearest hostage it sees still down, and holds the crosshair on a bomb it sees. It sees
// what a player sees (objects in view, unhidden by cover, their poses, what lies under the
// crosshair and the HUD's texts) and never reads or changes game state.
class MissionPilot {
public:
  struct Settings {
    bool fire = true;
    // Turns the view to where gunfire is heard from when no opponent is in view, sweeps faster
    // and fires quicker: the elite opponents hit too hard and too often for a slow search.
    bool turnToGunfire = false;
  };

  explicit MissionPilot(Settings settings) : m_settings(settings) {}

  // One frame of play while the mission's HUD is up.
  void frame(Hand& hand);
  // Lets go of everything (a dialog came up, the mission ended).
  void pause(Hand& hand);

  int shotsPressed() const { return m_shots; }
  // The target is seen past a fallen body only, and the pilot is stepping sideways.
  bool steppingAside() const { return m_stepFrame > 0; }
  // What the pilot goes for with no opponent in view: "hostage", "bomb", "call" (a call for
  // help heard), "roar" (a zombie heard close by and out of sight) or empty.
  std::string objective() const;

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

  // A hostage to walk to or a bomb to hold the crosshair on.
  struct Objective {
    engine::Ref<engine::GameObject> object;
    bool bomb = false;
  };
  std::optional<Objective> pickObjective(const engine::Camera& camera) const;
  // The bomb is still there, the hostage still down.
  static bool objectiveOpen(const Objective& objective);
  bool seen(const engine::Camera& camera, const engine::GameObject& object) const;
  void pursue(Hand& hand, const engine::Camera& camera);
  // Where to head for on the way to the point: the next corner of the route, or the point.
  glm::vec3 waypoint(glm::vec3 eye, glm::vec3 point);
  // Where the latest sound of that kind and clip name came from (a call for help, a zombie's
  // roar), heard a moment ago; a player hears its way.
  std::optional<glm::vec3> heard(const char* prefix, engine::SoundEventKind kind) const;

  // Where the latest opponent's gunshot came from, heard a moment ago.
  std::optional<glm::vec3> heardGunfire() const;
  // Where the opponents' gunshots of the last seconds came from, latest first.
  static std::vector<glm::vec3> gunfireHeard(double seconds);
  // What an opponent adds to its score as a target (lower comes first): one heard firing comes
  // before all others, then the nearer ones.
  static float threatBonus(const engine::GameObject& opponent, float distance,
                           const std::vector<glm::vec3>& shooters);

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
  // The objective in hand, re-picked every few frames, and the frames it has been out of
  // sight (it is given up after a while).
  std::optional<Objective> m_objective;
  int m_objectiveSearchIn = 0;
  int m_unseenFrames = 0;
  bool m_walking = false;
  // The way to the hostage over the walkable ground, as a player who knows the map walks it,
  // and the frames until it is planned again.
  std::vector<glm::vec3> m_route;
  int m_routeIn = 0;
  // Walking into something the route does not know (a loose object, low cover): where the
  // last progress check stood, the frames since, and a sideways step still to take.
  glm::vec3 m_walkCheck{0.0f};
  int m_walkCheckIn = 0;
  int m_detourFrames = 0;
  float m_detourSide = 1.0f;
  // The HUD counts hostages still to free, and the frames since one was last in hand.
  bool m_hostagesLeft = false;
  int m_unsightedFrames = 0;
  // Frames since an opponent was last in the sights.
  int m_opponentUnseenFrames = 0;
  bool m_followingCall = false;
  bool m_followingRoar = false;
};

#include "app/autopilot/mission_pilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/autopilot/hand.h"
#include "app/autopilot/screen_view.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/core/text.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

constexpr const char* kFireButton = "FireBtn";
// The largest drag of one frame, in pixels: a quick but human flick.
constexpr float kMaxDragPerFrame = 40.0f;
// View turn per frame, in degrees, below which the view counts as at rest.
constexpr float kSettled = 0.05f;
// How close (degrees) the view must come before a correction is not worth it.
constexpr float kGoodEnough = 0.12f;
// Within this many degrees of the mark an elite run's aim follows it frame by frame, each
// frame dragging this share of what is left.
constexpr float kTrackCone = 12.0f;
constexpr float kTrackGain = 0.25f;

// Yaw (positive to the right) and pitch (positive up) of a direction, in degrees.
glm::vec2 anglesOf(glm::vec3 f) {
  f = glm::normalize(f);
  return {glm::degrees(std::atan2(f.x, f.z)),
          glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)))};
}

float wrapDegrees(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

glm::vec2 angleDelta(glm::vec2 to, glm::vec2 from) {
  return {wrapDegrees(to.x - from.x), to.y - from.y};
}

// Layers a person's eye looks through: the own body, the gun in hand and flying debris.
engine::LayerMask sightMask() {
  engine::World& w = engine::World::get();
  engine::LayerMask hidden = engine::LayerMask::none();
  for (const char* name : {"Player", "Weapon", "Shell", "Effect", "Ignore Raycast"})
    hidden = hidden | engine::LayerMask::of(w.layerIndex(name));
  return ~hidden;
}

// The living opponent an object belongs to: its ancestor tagged "Gangsters" (a body that has
// fallen is re-tagged and no longer counts).
engine::GameObject* opponentOf(engine::GameObject* o) {
  for (; o; o = o->parent())
    if (o->tag() == "Gangsters") return o;
  return nullptr;
}

// A fallen opponent keeps its colliders until the next wave.
bool isBody(engine::GameObject* o) {
  for (; o; o = o->parent())
    if (o->tag() == "GangstersDeath") return true;
  return false;
}

// The active part of that tag below the object.
engine::GameObject* partTagged(engine::GameObject& o, const std::string& tag) {
  for (engine::GameObject* child : o.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->tag() == tag) return child;
    if (engine::GameObject* found = partTagged(*child, tag)) return found;
  }
  return nullptr;
}

// How far the thumb pushes the stick, and the frames of one sideways step. The stick's area
// is the lower left of the screen.
constexpr float kStepPush = 30.0f;
constexpr int kStepFrames = 45;
constexpr float kStickRight = 0.3f;
constexpr float kStickTop = 0.55f;

glm::vec3 partCentre(const engine::GameObject& part) {
  if (auto* c = part.get<engine::Collider>()) return part.transform().transformPoint(c->center());
  return part.transform().position();
}

// The HUD's task counter ("rescued/needed", "defused/needed") and its name: hostages are
// named, bombs are not.
constexpr const char* kTaskCounter = "PlayPanel/top/Task";
constexpr const char* kTaskName = "PlayPanel/top/TaskPanel/TaskName";
// A hostage stands up once the player has stood this close (ground distance) for a while; the
// mission's own reach is 2.5 m.
constexpr float kRescueStop = 1.5f;
// The walk goes on only while the view points this close (degrees) to where it leads.
constexpr float kWalkCone = 20.0f;
// A forward push past the stick's reach: full speed.
constexpr float kWalkPush = 80.0f;
// Frames an objective may stay out of sight before it is given up, and between two searches.
constexpr int kUnseenFrames = 120;
constexpr int kObjectiveSearchFrames = 30;
// The route is planned again this often; a corner this close (ground metres) counts as
// passed. The feet are looked for this far below the eye.
constexpr int kRoutePlanFrames = 60;
constexpr float kCornerReached = 0.6f;
constexpr float kEyeHeight = 1.6f;
constexpr float kFeetSearch = 1.5f;
// Less ground than this (metres) won in this many frames of walking is being held up; the
// step aside then lasts this long.
constexpr float kStuckDistance = 0.3f;
constexpr int kStuckFrames = 45;
constexpr int kDetourFrames = 40;
// With no hostage in sight for this many frames (a look all round), the pilot walks towards
// the latest call for help heard within kCallMemory seconds, until this close (ground metres).
constexpr int kListenFrames = 600;
constexpr double kCallMemory = 6.0;
constexpr float kCallReached = 3.0f;
constexpr const char* kHelpCall = "helpme";
// With no opponent in sight for kListenFrames, a zombie's roar heard within kRoarNearGround
// (ground metres) but out of reach of the eye (below the edge of a roof the player stands on) is
// walked to, to a point kRoarBeside to its side, while it is farther than kCallReached (metres,
// eye to source).
constexpr const char* kRoar = "roar";
constexpr float kRoarNearGround = 6.0f;
constexpr float kRoarBeside = 2.5f;
// A roar this close (metres, eye to source) is turned to at once: it comes from one at arm's
// reach.
constexpr float kRoarTurn = 3.5f;

// An opponent's rifle shot heard this recently (seconds) is turned to; a person's chest is
// this far above the gun's sound.
constexpr double kGunfireMemory = 0.5;
constexpr float kGunfireAimDrop = 0.2f;
// In elite play an opponent heard firing within kShooterMemory seconds (its shot sounding
// within kShooterReach metres of it) is taken first; the others by how near they are, up to
// kFarThreat metres.
constexpr double kShooterMemory = 1.0;
constexpr float kShooterReach = 1.5f;
constexpr float kShooterBonus = 60.0f;
constexpr float kFarThreat = 40.0f;
constexpr float kNearBonusPerMetre = 1.0f;
// The look-round sweep, degrees per frame.
constexpr float kSweep = 0.3f;
constexpr float kFastSweep = 0.9f;
// Frames between two presses of fire; under elite fire the presses come quicker.
constexpr int kFireFrames = 8;
constexpr int kQuickFireFrames = 5;

// The rifles' shots ("m4shoot1", "ak47shoot2").
bool isGunshot(const std::string& clip) {
  return clip.find("shoot") != std::string::npos;
}

enum class Tasks { None, Hostages, Bombs };

// What the HUD says is left to do: a counter below its total names the task.
Tasks tasksLeft() {
  auto counter = ScreenView::text(kTaskCounter);
  if (!counter) return Tasks::None;
  auto slash = counter->find('/');
  if (slash == std::string::npos) return Tasks::None;
  auto done = engine::text::parseInt(counter->substr(0, slash));
  auto total = engine::text::parseInt(counter->substr(slash + 1));
  if (!done || !total || *done >= *total) return Tasks::None;
  auto name = ScreenView::text(kTaskName);
  return name && name->find("Hostage") != std::string::npos ? Tasks::Hostages : Tasks::Bombs;
}

bool belongsTo(const engine::GameObject* part, const engine::GameObject& object) {
  for (; part; part = part->parent())
    if (part == &object) return true;
  return false;
}

} // namespace

std::string MissionPilot::objective() const {
  if (!m_objective) return m_followingRoar ? "roar" : m_followingCall ? "call" : "";
  return m_objective->bomb ? "bomb" : "hostage";
}

void MissionPilot::pause(Hand& hand) {
  hand.liftAll();
  m_correcting = false;
  m_hasLast = false;
  m_releaseIn = 0;
  m_behindBody = false;
  m_stepFrame = 0;
  m_objective.reset();
  m_walking = false;
  m_unsightedFrames = 0;
  m_opponentUnseenFrames = 0;
  m_followingCall = false;
  m_followingRoar = false;
}

void MissionPilot::frame(Hand& hand) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return pause(hand);
  if (m_releaseIn > 0 && --m_releaseIn == 0) hand.releaseButton();
  if (m_fireCooldown > 0) --m_fireCooldown;

  // Keep the target while it stays in sight; look the whole view over every few frames.
  --m_searchIn;
  if (m_target) {
    engine::GameObject* part = m_target->part.get();
    if (!part || !opponentOf(part) || (m_searchIn % 3 == 0 && !keepTarget(*camera)))
      m_target.reset();
  }
  if (!m_target || m_searchIn <= 0) {
    m_target = pickTarget(*camera);
    m_behindBody = m_target && m_target->behindBody;
    m_searchIn = 12;
  }
  if (m_target) m_opponentUnseenFrames = 0;
  if (m_target && m_walking) {
    hand.liftStick();
    m_walking = false;
  }
  if (m_target && m_behindBody) {
    sidestep(hand);
  } else if (m_stepFrame > 0) {
    hand.liftStick();
    m_stepFrame = 0;
  }
  if (m_target) {
    aim(hand, *camera, partCentre(*m_target->part.get()));
    if (m_settings.fire && crosshairOnOpponent(*camera)) pressFire(hand);
  } else {
    m_behindBody = false;
    pursue(hand, *camera);
  }
  m_lastAngles = anglesOf(camera->transform().forward());
  m_hasLast = true;
}

bool MissionPilot::keepTarget(const engine::Camera& camera) {
  engine::GameObject* part = m_target->part.get();
  Sight sight = sightOf(camera, *part, partCentre(*part));
  if (sight == Sight::BehindBody) {
    // A body in the way of one part may leave the other one open.
    engine::GameObject* opponent = m_target->opponent.get();
    const char* otherTag = part->tag() == "GangsterHead" ? "GangsterBody" : "GangsterHead";
    engine::GameObject* other = opponent ? partTagged(*opponent, otherTag) : nullptr;
    if (other && sightOf(camera, *other, partCentre(*other)) == Sight::Clear) {
      m_target->part = engine::Ref<engine::GameObject>(other);
      sight = Sight::Clear;
    }
  }
  m_behindBody = sight == Sight::BehindBody;
  return sight != Sight::Hidden;
}

void MissionPilot::sidestep(Hand& hand) {
  // A step to the right, twice as far to the left, and back to the start, over and over,
  // until a line past the body opens.
  int phase = (m_stepFrame / kStepFrames) % 4;
  float side = phase == 1 || phase == 2 ? -1.0f : 1.0f;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  hand.push({side * kStepPush, 0.0f}, w * kStickRight, h * kStickTop);
  ++m_stepFrame;
}

std::optional<MissionPilot::Target> MissionPilot::pickTarget(const engine::Camera& camera) const {
  engine::World& world = engine::World::get();
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();
  struct Candidate {
    float score;
    engine::GameObject* opponent;
    engine::GameObject* part;
    glm::vec3 point;
  };
  std::vector<Candidate> candidates;
  const std::vector<glm::vec3> shooters =
      m_settings.turnToGunfire ? gunfireHeard(kShooterMemory) : std::vector<glm::vec3>{};
  for (const char* tag : {"GangsterHead", "GangsterBody"}) {
    for (engine::GameObject* part : world.findAllWithTag(tag)) {
      engine::GameObject* opponent = opponentOf(part);
      if (!opponent) continue;
      glm::vec3 point = partCentre(*part);
      glm::vec3 to = point - eye;
      float distance = glm::length(to);
      if (distance < 0.5f || glm::dot(to, forward) <= 0.0f) continue;
      glm::vec3 screen = camera.worldToScreenPoint(point);
      if (screen.x < 0 || screen.y < 0 || screen.x > engine::Screen::width() ||
          screen.y > engine::Screen::height())
        continue;
      float angle =
          glm::degrees(std::acos(std::clamp(glm::dot(to / distance, forward), -1.0f, 1.0f)));
      // Stay on the opponent already in the sights; prefer the head up close, the body (the
      // larger mark) far away.
      float score = angle;
      if (m_target && m_target->opponent.get() == opponent) score -= 20.0f;
      if (m_settings.turnToGunfire) score += threatBonus(*opponent, distance, shooters);
      bool head = std::string(tag) == "GangsterHead";
      if (head && distance > 30.0f) score += 5.0f;
      if (!head && distance <= 30.0f) score += 2.0f;
      candidates.push_back({score, opponent, part, point});
    }
  }
  // Best first: the first one not hidden behind cover is the one to take; one seen only past
  // a fallen body is kept in case no other is open.
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  std::optional<Target> pastBody;
  for (const Candidate& c : candidates) {
    Sight sight = sightOf(camera, *c.part, c.point);
    Target t{engine::Ref<engine::GameObject>(c.opponent), engine::Ref<engine::GameObject>(c.part)};
    if (sight == Sight::Clear) return t;
    if (sight == Sight::BehindBody && !pastBody) {
      pastBody = t;
      pastBody->behindBody = true;
    }
  }
  return pastBody;
}

MissionPilot::Sight MissionPilot::sightOf(const engine::Camera& camera,
                                          const engine::GameObject& part, glm::vec3 point) const {
  const glm::vec3 eye = camera.transform().position();
  engine::GameObject* target = opponentOf(const_cast<engine::GameObject*>(&part));
  auto hit = engine::Physics::linecast(eye, point, sightMask());
  if (!hit) return Sight::Clear;
  engine::GameObject* first = hit->gameObject.get();
  if (first && opponentOf(first) == target) return Sight::Clear;
  if (!isBody(first)) return Sight::Hidden;
  // A body is in the way: look along the whole line for anything else.
  glm::vec3 to = point - eye;
  for (const engine::RaycastHit& h :
       engine::Physics::raycastAll(eye, to, glm::length(to), sightMask())) {
    engine::GameObject* o = h.gameObject.get();
    if (o && opponentOf(o) == target) return Sight::BehindBody;
    if (!isBody(o)) return Sight::Hidden;
  }
  return Sight::BehindBody;
}

bool MissionPilot::crosshairOnOpponent(const engine::Camera& camera) const {
  glm::vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  engine::Ray ray = camera.screenPointToRay(centre);
  auto hit = engine::Physics::raycast(ray.origin, ray.direction, 1000.0f, sightMask());
  return hit && hit->gameObject && opponentOf(hit->gameObject.get()) != nullptr;
}

void MissionPilot::aim(Hand& hand, const engine::Camera& camera, glm::vec3 point) {
  const float leftBound = engine::Screen::width() * 0.5f;
  glm::vec2 now = anglesOf(camera.transform().forward());
  glm::vec2 wanted = anglesOf(point - camera.transform().position());
  glm::vec2 error = angleDelta(wanted, now);
  float speed = m_hasLast ? glm::length(angleDelta(now, m_lastAngles)) : 0.0f;

  if (m_correcting) {
    glm::vec2 step = m_pending;
    float len = glm::length(step);
    if (len > kMaxDragPerFrame) step *= kMaxDragPerFrame / len;
    if (hand.look(step, leftBound)) {
      m_pending -= step;
      m_dragged += step;
    }
    if (glm::length(m_pending) < 0.5f) {
      m_correcting = false;
      m_settleFrames = 0;
    }
    return;
  }
  // Under elite fire every hit jolts the view and it never comes to rest: close to the mark
  // the thumb keeps following it instead, a part of the way each frame.
  if (m_settings.turnToGunfire && glm::length(error) < kTrackCone) {
    m_dragged = glm::vec2(0.0f);
    m_settleFrames = 0;
    glm::vec2 step = error * kTrackGain / m_degreesPerPixel;
    float len = glm::length(step);
    if (len > kMaxDragPerFrame) step *= kMaxDragPerFrame / len;
    hand.look(glm::length(error) < kGoodEnough ? glm::vec2(0.0f) : step, leftBound);
    return;
  }
  hand.look(glm::vec2(0.0f), leftBound); // keeps the finger down, ready to drag
  m_settleFrames = speed < kSettled ? m_settleFrames + 1 : 0;
  if (m_settleFrames < 2) return;

  // The view came to rest after a drag: learn how far a pixel turns it (the scope and the
  // sensitivity setting change it).
  if (glm::length(m_dragged) > 20.0f) {
    glm::vec2 moved = angleDelta(now, m_startAngles);
    float ratio = glm::length(moved) / glm::length(m_dragged);
    if (std::isfinite(ratio) && ratio > 0.002f)
      m_degreesPerPixel = std::clamp(glm::mix(m_degreesPerPixel, ratio, 0.7f), 0.002f, 1.0f);
  }
  m_dragged = glm::vec2(0.0f);
  if (glm::length(error) < kGoodEnough) return;
  m_pending = error / m_degreesPerPixel;
  m_startAngles = now;
  m_correcting = true;
}

void MissionPilot::scan(Hand& hand, const engine::Camera& camera) {
  m_correcting = false;
  m_dragged = glm::vec2(0.0f);
  glm::vec2 now = anglesOf(camera.transform().forward());
  // Sweep to the right at eye level, about half a turn in ten seconds.
  float level = std::clamp(-now.y * 0.2f / m_degreesPerPixel, -10.0f, 10.0f);
  // Facing gunfire, three times as fast: the elite opponents give no time to look around.
  const float perFrame = m_settings.turnToGunfire ? kFastSweep : kSweep;
  float sweep =
      std::clamp(perFrame / m_degreesPerPixel, 1.0f, m_settings.turnToGunfire ? 36.0f : 12.0f);
  hand.look({sweep, level}, engine::Screen::width() * 0.5f);
}

std::optional<MissionPilot::Objective>
MissionPilot::pickObjective(const engine::Camera& camera) const {
  Tasks tasks = tasksLeft();
  if (tasks == Tasks::None) return std::nullopt;
  bool bomb = tasks == Tasks::Bombs;
  const glm::vec3 eye = camera.transform().position();
  std::optional<Objective> best;
  float bestDistance = 0;
  for (engine::GameObject* o :
       engine::World::get().findAllWithTag(bomb ? "BombBreak" : "Hostage")) {
    if (!o->activeInHierarchy()) continue;
    Objective candidate{engine::Ref<engine::GameObject>(o), bomb};
    if (!objectiveOpen(candidate) || !seen(camera, *o)) continue;
    float distance = glm::distance(partCentre(*o), eye);
    if (!best || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

bool MissionPilot::objectiveOpen(const Objective& objective) {
  engine::GameObject* o = objective.object.get();
  if (!o || !o->activeInHierarchy()) return false;
  if (objective.bomb) return true;
  // A hostage crouches until freed; standing up is the sign the rescue worked.
  auto* animator = o->get<engine::Animator>();
  return animator && animator->currentState(0).isName("down");
}

bool MissionPilot::seen(const engine::Camera& camera, const engine::GameObject& object) const {
  const glm::vec3 eye = camera.transform().position();
  glm::vec3 point = partCentre(object);
  if (glm::dot(point - eye, camera.transform().forward()) <= 0.0f) return false;
  glm::vec3 screen = camera.worldToScreenPoint(point);
  if (screen.x < 0 || screen.y < 0 || screen.x > engine::Screen::width() ||
      screen.y > engine::Screen::height())
    return false;
  auto hit = engine::Physics::linecast(eye, point, sightMask());
  return !hit || belongsTo(hit->gameObject.get(), object);
}

void MissionPilot::pursue(Hand& hand, const engine::Camera& camera) {
  if (m_objective && !objectiveOpen(*m_objective)) {
    m_objective.reset();
    m_objectiveSearchIn = 0;
  }
  // The HUD and the whole view are looked over every few frames.
  if (--m_objectiveSearchIn <= 0) {
    m_objectiveSearchIn = kObjectiveSearchFrames;
    Tasks tasks = tasksLeft();
    m_hostagesLeft = tasks == Tasks::Hostages;
    if (m_objective && tasks == Tasks::None) m_objective.reset();
    if (!m_objective) {
      m_objective = pickObjective(camera);
      m_unseenFrames = 0;
    }
  }
  engine::GameObject* o = m_objective ? m_objective->object.get() : nullptr;
  const glm::vec3 eye = camera.transform().position();
  glm::vec3 point = o ? partCentre(*o) : glm::vec3(0.0f);
  float ground = glm::length(glm::vec2(point.x - eye.x, point.z - eye.z));
  bool arrived = o && !m_objective->bomb && ground <= kRescueStop;
  if (o && !arrived) {
    m_unseenFrames = seen(camera, *o) || m_route.size() > 2 ? 0 : m_unseenFrames + 1;
    if (m_unseenFrames > kUnseenFrames) {
      m_objective.reset();
      o = nullptr;
    }
  }
  // With no opponent in sight for a while, a zombie heard close by is looked for where it
  // roars: turned to at arm's reach, as a player turns to a growl behind, or walked to when it
  // roars out of sight below.
  std::optional<glm::vec3> roar;
  if (m_opponentUnseenFrames > kListenFrames) roar = heard(kRoar, engine::SoundEventKind::Play);
  if (roar && glm::length(glm::vec2(roar->x - eye.x, roar->z - eye.z)) > kRoarNearGround)
    roar.reset();
  // No hostage in sight for a while: the latest call for help tells where to go and look.
  m_unsightedFrames = o ? 0 : m_unsightedFrames + 1;
  ++m_opponentUnseenFrames;
  std::optional<glm::vec3> goal;
  bool followingRoar = false;
  if (o && !m_objective->bomb && !arrived) {
    goal = point;
  } else if (!o && m_hostagesLeft && m_unsightedFrames > kListenFrames) {
    if (auto call = heard(kHelpCall, engine::SoundEventKind::AtPoint);
        call && glm::length(glm::vec2(call->x - eye.x, call->z - eye.z)) > kCallReached)
      goal = call;
  } else if (!o && roar) {
    if (glm::distance(*roar, eye) > kCallReached) {
      // Beside it, not onto it: a player dropping onto its head would stand on it unseen.
      glm::vec2 along(roar->x - eye.x, roar->z - eye.z);
      glm::vec2 side = glm::length(along) > 1e-3f ? glm::normalize(glm::vec2(along.y, -along.x))
                                                  : glm::vec2(1.0f, 0.0f);
      goal = *roar + glm::vec3(side.x, 0.0f, side.y) * kRoarBeside;
      followingRoar = true;
    }
  }
  m_followingCall = goal && !o && !followingRoar;
  m_followingRoar = followingRoar;
  bool walk = false;
  glm::vec3 look = point;
  if (goal) {
    glm::vec3 next = waypoint(eye, *goal);
    // Far corners (and a call's place) are looked at level; the hostage itself once it is
    // the next stop.
    if (next != point || !o) look = {next.x, eye.y, next.z};
    glm::vec3 f = camera.transform().forward();
    float off = wrapDegrees(anglesOf({next.x - eye.x, 0.0f, next.z - eye.z}).x -
                            anglesOf({f.x, 0.0f, f.z}).x);
    walk = std::abs(off) < kWalkCone;
  } else {
    m_route.clear();
    m_routeIn = 0;
  }
  if (walk) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Held up in one place: a step to the side, the other side the next time.
    if (--m_walkCheckIn <= 0) {
      if (m_walking && m_detourFrames <= 0 && glm::distance(eye, m_walkCheck) < kStuckDistance) {
        m_detourFrames = kDetourFrames;
        m_detourSide = -m_detourSide;
      }
      m_walkCheck = eye;
      m_walkCheckIn = kStuckFrames;
    }
    glm::vec2 push{0.0f, kWalkPush};
    if (m_detourFrames > 0) {
      --m_detourFrames;
      push = {m_detourSide * kWalkPush, 0.0f};
    }
    hand.push(push, w * kStickRight, h * kStickTop);
    m_walking = true;
  } else if (m_walking) {
    hand.liftStick();
    m_walking = false;
  }
  if (o || goal)
    aim(hand, camera, look);
  else if (roar && glm::distance(*roar, eye) <= kRoarTurn)
    aim(hand, camera, *roar + glm::vec3(0.0f, kEyeHeight * 0.7f, 0.0f));
  else if (auto gunfire = m_settings.turnToGunfire ? heardGunfire() : std::nullopt)
    aim(hand, camera, *gunfire - glm::vec3(0.0f, kGunfireAimDrop, 0.0f));
  else
    scan(hand, camera);
}

std::optional<glm::vec3> MissionPilot::heard(const char* prefix,
                                             engine::SoundEventKind kind) const {
  engine::AudioSystem* audio = engine::AudioSystem::get();
  if (!audio) return std::nullopt;
  const double now = engine::World::get().clock().time();
  const auto& events = audio->events();
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (now - it->time > kCallMemory) break;
    if (it->kind == kind && !it->muted && it->clip.rfind(prefix, 0) == 0) return it->position;
  }
  return std::nullopt;
}

std::optional<glm::vec3> MissionPilot::heardGunfire() const {
  std::vector<glm::vec3> shots = gunfireHeard(kGunfireMemory);
  if (shots.empty()) return std::nullopt;
  return shots.front();
}

std::vector<glm::vec3> MissionPilot::gunfireHeard(double seconds) {
  std::vector<glm::vec3> shots;
  engine::AudioSystem* audio = engine::AudioSystem::get();
  if (!audio) return shots;
  const double now = engine::World::get().clock().time();
  const auto& events = audio->events();
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (now - it->time > seconds) break;
    // The player's own gun layers its shots as one-shots; an opponent's rifle plays its clip.
    if (it->kind != engine::SoundEventKind::Play || it->muted) continue;
    if (isGunshot(it->clip)) shots.push_back(it->position);
  }
  return shots;
}

float MissionPilot::threatBonus(const engine::GameObject& opponent, float distance,
                                const std::vector<glm::vec3>& shooters) {
  // One heard firing is the one that hurts: a rifle hits from any distance, many times a
  // second.
  const glm::vec3 at = opponent.transform().position();
  for (glm::vec3 shot : shooters)
    if (glm::distance(shot, at) <= kShooterReach) return -kShooterBonus;
  // A silent one counts by how close it is: a biter at arm's reach first, one far off last.
  return std::min(distance, kFarThreat) * kNearBonusPerMetre;
}

glm::vec3 MissionPilot::waypoint(glm::vec3 eye, glm::vec3 point) {
  auto* nav = engine::World::get().system<engine::NavigationWorld>();
  if (!nav) return point;
  if (--m_routeIn <= 0) {
    m_routeIn = kRoutePlanFrames;
    m_route.clear();
    auto feet = nav->samplePosition(eye - glm::vec3(0.0f, kEyeHeight, 0.0f), kFeetSearch);
    auto goal = nav->samplePosition(point, kFeetSearch);
    if (feet && goal) m_route = nav->findPath(*feet, *goal);
  }
  // The first corner not yet reached; the route's end is the hostage itself.
  for (size_t i = 1; i + 1 < m_route.size(); ++i)
    if (glm::length(glm::vec2(m_route[i].x - eye.x, m_route[i].z - eye.z)) > kCornerReached)
      return m_route[i];
  return point;
}

void MissionPilot::pressFire(Hand& hand) {
  if (m_fireCooldown > 0 || m_releaseIn > 0) return;
  if (!hand.holdButton(kFireButton)) return;
  ++m_shots;
  m_releaseIn = 3;
  m_fireCooldown = m_settings.turnToGunfire ? kQuickFireFrames : kFireFrames;
}

/*
 * Plays clips on a game object. Each clip has a state with its own time, weight and fade; play,
 * crossFade, blend and stop only change these states, and advance does the work, taking each
 * enabled state through its fade, its clock, its curves and its events in that order. States are
 * built from the clip list on first use. Event handlers may call back into the same component, so
 * states replaced or removed during a step are kept until the outermost advance ends.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/animation/time_crossings.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Frame steps add up with rounding error; an end this close counts as reached.
constexpr double kEndEpsilon = 1e-6;

} // namespace

// --- AnimationState ---

AnimationState::AnimationState(Animation& owner, AnimationClipRef clip, std::string name)
    : m_owner(owner), m_clip(std::move(clip)), m_name(std::move(name)),
      m_wrapMode(m_clip->wrapMode) {}

void AnimationState::setTime(float seconds) {
  m_time = seconds;
  // Only a jump to exactly zero makes the next step count events that lie on its starting time.
  m_eventsFromStart = seconds == 0;
}

float AnimationState::normalizedTime() const {
  // Not wrapped: a looping 2 s clip at time 5 gives 2.5. A clip without length gives 0.
  return m_clip->length > 0 ? static_cast<float>(m_time / m_clip->length) : 0.0f;
}

void AnimationState::setNormalizedTime(float t) {
  setTime(static_cast<float>(t * m_clip->length));
}

void AnimationState::setWeight(float weight) {
  m_weight = weight;
  // A running fade would otherwise pull the weight back towards its own target in the next step.
  m_fading = false;
}

WrapMode AnimationState::effectiveWrapMode() const {
  if (m_wrapMode != WrapMode::Default) return m_wrapMode;
  if (m_owner.wrapMode() != WrapMode::Default) return m_owner.wrapMode();
  return WrapMode::Once;
}

// Disabling keeps time and weight, unlike stopState, so enabling again resumes where the state
// was. Enabling does not raise the weight: a state still at 0 runs its clock and events but writes
// no curves.
void AnimationState::setEnabled(bool enabled) {
  if (enabled && !m_enabled)
    m_owner.startState(*this);
  else if (!enabled)
    m_enabled = false;
}

// --- Animation ---

void Animation::describe(ClassBuilder<Animation>& c) {
  c.field("clips", &Animation::m_clips)
      .field("clip", &Animation::m_defaultClip)
      .field("playAutomatically", &Animation::m_playAutomatically)
      .field("wrapMode", &Animation::m_wrapMode);
}

void Animation::awake() {
  ensureStates();
  if (!m_registered)
    if (auto* sys = AnimationSystem::get()) {
      sys->add(*this);
      m_registered = true;
    }
}

void Animation::onEnable() {
  if (m_playAutomatically && !m_defaultClip.empty()) play(m_defaultClip);
}

void Animation::ensureStates() {
  if (m_statesBuilt) return;
  // Set before the loop, since addClip calls ensureStates itself and would otherwise recurse
  // without end.
  m_statesBuilt = true;
  for (auto& clip : m_clips)
    if (clip) addClip(clip);
}

// A clip added under a name already in use takes the old state's place in the list, and pointers
// to the old state must not be kept.
AnimationState* Animation::addClip(AnimationClipRef clip, std::string name) {
  ensureStates();
  if (!clip) {
    log::error("Animation.addClip: no clip given");
    return nullptr;
  }
  if (name.empty()) name = clip->name;
  auto state = std::make_unique<AnimationState>(*this, std::move(clip), name);
  for (auto& s : m_states)
    if (s->name() == name) {
      // The running step holds raw pointers to the states, so the old one has to outlive it.
      if (m_advancing) m_retired.push_back(std::move(s));
      s = std::move(state);
      // Tells a running advance that its snapshot may hold states no longer in the list.
      ++m_statesVersion;
      return s.get();
    }
  m_states.push_back(std::move(state));
  ++m_statesVersion;
  return m_states.back().get();
}

void Animation::removeClip(const std::string& name) {
  ensureStates();
  for (auto it = m_states.begin(); it != m_states.end(); ++it) {
    if ((*it)->name() != name) continue;
    if (m_advancing) m_retired.push_back(std::move(*it));
    m_states.erase(it);
    ++m_statesVersion;
    return;
  }
}

int Animation::clipCount() const {
  const_cast<Animation*>(this)->ensureStates();
  return static_cast<int>(m_states.size());
}

AnimationState* Animation::find(std::string_view name) const {
  const_cast<Animation*>(this)->ensureStates();
  for (auto& s : m_states)
    if (s->name() == name) return s.get();
  return nullptr;
}

AnimationState* Animation::findOrLog(std::string_view name, const char* op) {
  AnimationState* s = find(name);
  if (!s) {
    std::string where = gameObject() ? " on " + gameObject()->path() : std::string();
    log::error(std::string("Animation.") + op + ": no clip \"" + std::string(name) + "\"" + where);
  }
  return s;
}

AnimationState* Animation::state(std::string_view name) {
  return find(name);
}

std::vector<AnimationState*> Animation::states() {
  ensureStates();
  std::vector<AnimationState*> out;
  for (auto& s : m_states) out.push_back(s.get());
  return out;
}

float Animation::clipLength(std::string_view name) {
  AnimationState* s = findOrLog(name, "clipLength");
  return s ? s->length() : 0.0f;
}

int64_t Animation::holdFrame() const {
  // Started before this frame's animation step, or by an event during it: the clip counts from
  // this frame's time and first advances in the next frame.
  return AnimationSystem::startHoldFrame();
}

// Puts the playback back to its start but leaves speed, layer and wrap mode as they were set. The
// hold frame of -1 matches no real frame.
void Animation::stopState(AnimationState& s) {
  s.m_enabled = false;
  s.m_time = 0;
  s.m_weight = 0;
  s.m_fading = false;
  s.m_stopWhenFaded = false;
  s.m_eventsFromStart = true;
  s.m_holdFrame = -1;
}

void Animation::startState(AnimationState& s) {
  // Playing a clip that already runs therefore continues it from its present time; a restart needs
  // a rewind or stop first.
  if (s.m_enabled) return;
  s.m_enabled = true;
  s.m_holdFrame = holdFrame();
}

bool Animation::play(PlayMode mode) {
  if (m_defaultClip.empty()) return false;
  return play(m_defaultClip, mode);
}

bool Animation::play(std::string_view name, PlayMode mode) {
  AnimationState* s = findOrLog(name, "play");
  if (!s) return false;
  for (auto& o : m_states)
    if (o.get() != s && o->m_enabled && (mode == PlayMode::StopAll || o->m_layer == s->m_layer))
      stopState(*o);
  startState(*s);
  s->m_weight = 1;
  s->m_fading = false;
  s->m_stopWhenFaded = false;
  return true;
}

bool Animation::crossFade(std::string_view name, float fade, PlayMode mode) {
  // Written as a negation so that a NaN fade also falls back to a plain play.
  if (!(fade > 0)) return play(name, mode);
  AnimationState* s = findOrLog(name, "crossFade");
  if (!s) return false;
  int64_t hold = holdFrame();
  for (auto& o : m_states) {
    if (o.get() == s || !o->m_enabled) continue;
    if (mode != PlayMode::StopAll && o->m_layer != s->m_layer) continue;
    if (!(o->m_weight > 0)) {
      stopState(*o);
      continue;
    }
    // Asked again while it already fades out: the fade goes on as it was (game code often
    // asks for the same cross-fade every frame).
    if (o->m_fading && o->m_fadeTarget == 0 && o->m_stopWhenFaded) continue;
    o->m_fading = true;
    o->m_fadeTarget = 0;
    // Spreads the weight that is left over the whole fade: 0.5 over 0.25 s falls by 2 a second.
    o->m_fadeRate = o->m_weight / fade;
    o->m_stopWhenFaded = true;
    o->m_fadeHoldFrame = hold;
  }
  if (!s->m_enabled) {
    startState(*s);
    // A state switched off by setEnabled may still hold its old weight, so the fade-in starts from
    // 0 explicitly.
    s->m_weight = 0;
  }
  // Calls back a clip that was fading out: it rises again from its present weight and is not
  // stopped.
  s->m_stopWhenFaded = false;
  if (s->m_weight >= 1) {
    s->m_weight = 1;
    s->m_fading = false;
    return true;
  }
  // A repeated request must not compute the rate anew. With a 0.3 s fade it would drop from 3.33
  // to 1.67 a second at half weight, and go on slowing as the weight neared 1.
  if (s->m_fading && s->m_fadeTarget == 1) return true;
  s->m_fading = true;
  s->m_fadeTarget = 1;
  s->m_fadeRate = (1 - s->m_weight) / fade;
  s->m_fadeHoldFrame = hold;
  return true;
}

// Touches no other state, unlike play and crossFade. Blending to 0 leaves the state enabled, its
// clock and events still running, because no stop is asked for at the end of the fade.
bool Animation::blend(std::string_view name, float targetWeight, float fade) {
  AnimationState* s = findOrLog(name, "blend");
  if (!s) return false;
  if (!s->m_enabled) {
    startState(*s);
    s->m_weight = 0;
  }
  s->m_stopWhenFaded = false;
  if (!(fade > 0) || s->m_weight == targetWeight) {
    s->m_weight = targetWeight;
    s->m_fading = false;
    return true;
  }
  s->m_fading = true;
  s->m_fadeTarget = targetWeight;
  s->m_fadeRate = std::fabs(targetWeight - s->m_weight) / fade;
  s->m_fadeHoldFrame = holdFrame();
  return true;
}

void Animation::stop() {
  ensureStates();
  for (auto& s : m_states) stopState(*s);
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = findOrLog(name, "stop")) stopState(*s);
}

void Animation::rewind() {
  ensureStates();
  for (auto& s : m_states) s->setTime(0);
}

void Animation::rewind(std::string_view name) {
  if (AnimationState* s = findOrLog(name, "rewind")) s->setTime(0);
}

bool Animation::isPlaying() const {
  const_cast<Animation*>(this)->ensureStates();
  for (auto& s : m_states)
    if (s->m_enabled) return true;
  return false;
}

bool Animation::isPlaying(std::string_view name) const {
  AnimationState* s = find(name);
  return s && s->m_enabled;
}

void Animation::advance(double dt) {
  ensureStates();
  if (!(dt > 0)) return;
  int64_t frame = World::get().clock().frameCount();
  // Keeps states alive while events run; an event may remove or replace clips.
  auto life = liveness();
  // An event advancing this same animation again gets a list of its own.
  std::vector<AnimationState*> nested;
  std::vector<AnimationState*>& snapshot = m_advancing ? nested : m_snapshot;
  snapshot.clear();
  for (auto& s : m_states) snapshot.push_back(s.get());
  // Only the outermost call may free the retired states; a nested one would free what the outer
  // loop still points at.
  bool outer = !m_advancing;
  m_advancing = true;
  const uint64_t version = m_statesVersion;
  for (AnimationState* s : snapshot) {
    // A state removed by an event is retired, not freed, until the step ends, so its flag can
    // be read first; only when the list changed is the state looked for in it.
    if (!s->m_enabled) continue;
    if (m_statesVersion != version &&
        std::none_of(m_states.begin(), m_states.end(), [s](auto& p) { return p.get() == s; }))
      continue;
    advanceState(*s, dt, frame);
    if (!life->alive) break;
  }
  if (outer) {
    m_advancing = false;
    m_retired.clear();
  }
}

// Fade and clock have separate hold frames, because a clip that has long been running can begin to
// fade in this frame while its time moves on.
void Animation::advanceState(AnimationState& s, double dt, int64_t frame) {
  if (s.m_fading && s.m_fadeHoldFrame != frame) {
    // At a rate of 4 a second and steps of 0.1 s, a fade-out goes 1, 0.6, 0.2, then is held at 0.
    float step = static_cast<float>(s.m_fadeRate * dt);
    if (s.m_weight < s.m_fadeTarget)
      s.m_weight = std::min(s.m_fadeTarget, s.m_weight + step);
    else
      s.m_weight = std::max(s.m_fadeTarget, s.m_weight - step);
    if (std::fabs(s.m_weight - s.m_fadeTarget) < 1e-5f) {
      s.m_weight = s.m_fadeTarget;
      s.m_fading = false;
      // Stops before the clock moves, so a clip that has faded out writes no curves and sends no
      // events in this step.
      if (s.m_stopWhenFaded && s.m_weight <= 0) {
        stopState(s);
        return;
      }
    }
  }
  if (s.m_holdFrame == frame) return;
  double prev = s.m_time;
  double len = s.m_clip->length;
  bool fromStart = s.m_eventsFromStart;
  // Cleared before the events are sent, so a handler that rewinds the state sets it again for the
  // next step.
  s.m_eventsFromStart = false;
  s.m_time += dt * s.m_speed;
  auto life = liveness();
  switch (s.effectiveWrapMode()) {
  case WrapMode::Default:
  case WrapMode::Once:
    if (s.m_speed >= 0 && s.m_time >= len - kEndEpsilon) {
      s.m_time = len;
      applyCurves(s);
      fireEvents(s, prev, len, fromStart);
      // A handler may have moved the time, for instance by a rewind, and then the state plays on.
      // The exact comparison works because the time was set to this very value above.
      if (life->alive && s.m_time == len) stopState(s);
      return;
    }
    // Backward play ends at 0, so a state started there with negative speed ends in its first
    // step; set its time to the clip's end beforehand.
    if (s.m_speed < 0 && s.m_time <= kEndEpsilon) {
      s.m_time = 0;
      applyCurves(s);
      fireEvents(s, prev, 0, fromStart);
      if (life->alive && s.m_time == 0) stopState(s);
      return;
    }
    break;
  case WrapMode::ClampForever:
    // Held at the end but still enabled: isPlaying stays true and the curves are written on each
    // step until something stops it.
    if (s.m_time >= len - kEndEpsilon) s.m_time = len;
    if (s.m_time < kEndEpsilon) s.m_time = 0;
    break;
  case WrapMode::Loop:
  case WrapMode::PingPong:
    // The time is left to grow past the length. applyCurves folds it back into the clip, and
    // fireEvents needs it unfolded to count several passes in one step.
    break;
  }
  // Curves come before events, so handlers see the fields at this step's values.
  applyCurves(s);
  fireEvents(s, prev, s.m_time, fromStart);
}

void Animation::fireEvents(AnimationState& s, double from, double to, bool includeStart) {
  const auto& events = s.m_clip->events;
  if (events.empty() || !gameObject()) return;
  double len = s.m_clip->length;
  WrapMode mode = s.effectiveWrapMode();
  // One entry per crossing, as unfolded time and event index. A 1 s loop stepping from 0.5 to 2.5
  // meets an event at 0.75 twice, at 0.75 and at 1.75.
  std::vector<std::pair<double, size_t>> due;
  std::vector<double> times;
  for (size_t i = 0; i < events.size(); ++i) {
    double t = events[i].time;
    if (t > len + kEndEpsilon) continue;
    times.clear();
    if (mode == WrapMode::Loop && len > 0) {
      timeCrossings(from, to, t, len, includeStart, times);
    } else if (mode == WrapMode::PingPong && len > 0) {
      // A full round is there and back, hence twice the length: in a 2 s clip an event at 0.5 s
      // comes due at 0.5 and, on the way back, at 3.5.
      timeCrossings(from, to, t, 2 * len, includeStart, times);
      if (std::fabs(2 * len - t - t) > kEndEpsilon)
        timeCrossings(from, to, 2 * len - t, 2 * len, includeStart, times);
    } else {
      timeCrossings(from, to, t, 0, includeStart, times);
    }
    for (double at : times) due.emplace_back(at, i);
  }
  if (due.empty()) return;
  bool forward = to >= from;
  // Sorts in the direction of play. Being stable, it keeps events due at the same moment in the
  // clip's own order.
  std::stable_sort(due.begin(), due.end(), [forward](auto& a, auto& b) {
    return forward ? a.first < b.first : a.first > b.first;
  });
  auto life = liveness();
  // The events are read through this copy, as a handler may drop the clip from the component.
  AnimationClipRef keep = s.m_clip;
  World& world = World::get();
  for (auto& [at, index] : due) {
    const AnimationEvent& e = keep->events[index];
    GameObject* obj = gameObject();
    if (!life->alive || !obj || obj->isDestroyed()) return;
    if (world.trace())
      log::trace("animation event " + e.method + " at " +
                 text::formatFloat(static_cast<float>(world.clock().time())) + " (" + keep->name +
                 " " + text::formatFloat(static_cast<float>(e.time)) + " s) -> " + obj->path());
    world.send(*obj, e.method, e.arg, true);
  }
}

void Animation::applyCurves(AnimationState& s) {
  const auto& curves = s.m_clip->curves;
  // The weight is only a gate here: above 0 the curve's value is written in full, not scaled. When
  // two states drive one field, the one later in the list overwrites the other.
  if (curves.empty() || !gameObject() || !(s.m_weight > 0)) return;
  double len = s.m_clip->length;
  float local = static_cast<float>(s.m_time);
  switch (s.effectiveWrapMode()) {
  case WrapMode::Loop:
    // Time 2.5 in a 1 s clip reads the curve at 0.5; in ping-pong, 1.25 reads it at 0.75.
    local = mathf::repeat(local, static_cast<float>(len));
    break;
  case WrapMode::PingPong:
    local = mathf::pingPong(local, static_cast<float>(len));
    break;
  default:
    local = std::clamp(local, 0.0f, static_cast<float>(len));
    break;
  }
  for (auto& curve : curves) {
    // Each component that matches is written, so two of the same class on the object both get the
    // value.
    for (auto& c : gameObject()->components()) {
      if (c->isDestroyed()) continue;
      bool match = false;
      // Climbs the base classes, so a curve that names a base also reaches components derived from
      // it.
      for (const ClassInfo* info = &c->classInfo(); info && !match; info = info->base)
        match = info->name == curve.component;
      if (!match) continue;
      // A field the class does not have is passed over without a message.
      if (const FieldInfo* f = c->classInfo().field(curve.field)) {
        LoadContext ctx("clip " + s.m_clip->name);
        f->read(*c, Value(static_cast<double>(curve.curve.evaluate(local))), ctx);
      }
    }
  }
}

} // namespace engine

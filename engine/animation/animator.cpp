/*
 * Runs an animation state machine described by a shared controller: parameters set by game code
 * decide which transitions start, and time moves the states. On each step a layer without a
 * running transition is first checked for one, then its current state, and the next one during a
 * transition, advances and collects the events it passed. The events are sent as messages only
 * after all layers have moved. Parameter values and layers are built lazily from the controller,
 * so the accessors work before awake().
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/animation/time_crossings.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Tolerance for sums of many small steps: ten steps of 0.1 add up to slightly less than 1 in a
// double and must still count as having reached 1.
constexpr double kEndEpsilon = 1e-6;

std::string_view typeName(AnimatorParamType t) {
  switch (t) {
  case AnimatorParamType::Float:
    return "float";
  case AnimatorParamType::Int:
    return "int";
  case AnimatorParamType::Bool:
    return "bool";
  case AnimatorParamType::Trigger:
    return "trigger";
  }
  return "?";
}

} // namespace

void Animator::describe(ClassBuilder<Animator>& c) {
  c.field("controller", &Animator::m_controller).field("speed", &Animator::m_speed);
}

int Animator::paramId(std::string_view name) {
  // FNV-1a, 32 bits: the same id for a name in every run and on every device.
  uint32_t h = 2166136261u;
  // Bytes are taken as unsigned, since a signed char above 127 would sign-extend and change the
  // hash. The resulting id may be negative.
  for (unsigned char ch : name) {
    h ^= ch;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::awake() {
  ensureInit();
  // The system does not check for duplicates, and a second entry would advance this animator twice
  // per frame.
  if (!m_registered)
    if (auto* sys = AnimationSystem::get()) {
      sys->add(*this);
      m_registered = true;
    }
}

void Animator::setController(AnimatorControllerRef controller) {
  m_controller = std::move(controller);
  // Forces a rebuild: parameter values return to their defaults and every layer to its default
  // state, even when the same controller is set again.
  m_initialised = false;
  ensureInit();
}

void Animator::ensureInit() const {
  if (!m_initialised) const_cast<Animator*>(this)->init();
}

void Animator::init() {
  // Set first, so that an animator without a controller is not initialised again on every call;
  // setController() clears it.
  m_initialised = true;
  m_values.clear();
  m_layers.clear();
  if (!m_controller) return;
  for (auto& p : m_controller->parameters) m_values.push_back(p.defaultValue);
  int64_t hold = AnimationSystem::startHoldFrame();
  for (size_t i = 0; i < m_controller->layers.size(); ++i) {
    Layer l;
    l.state = m_controller->layers[i].defaultState;
    // The first layer starts at full weight whatever the controller says; the authored weight
    // counts from the second layer on.
    l.weight = i == 0 ? 1.0f : m_controller->layers[i].weight;
    l.holdFrame = hold;
    m_layers.push_back(l);
  }
}

// --- parameters ---

int Animator::param(int id, AnimatorParamType type, const char* op, std::string_view name) const {
  // Returns an index that is valid both in the controller's parameters and in m_values, which
  // init() fills in the same order. An unknown id or a wrong type logs a warning and gives -1,
  // which the callers turn into no change or a zero value.
  ensureInit();
  int index = m_controller ? m_controller->parameterIndex(id) : -1;
  std::string where = gameObject() ? " on " + gameObject()->path() : std::string();
  std::string label = name.empty() ? "id " + std::to_string(id) : "\"" + std::string(name) + "\"";
  if (index < 0) {
    log::warning(std::string("Animator.") + op + ": no parameter " + label + where);
    return -1;
  }
  auto actual = m_controller->parameters[index].type;
  // A trigger may be read and written as a bool, but not the reverse: setTrigger() on a bool
  // parameter is refused.
  bool ok =
      actual == type || (type == AnimatorParamType::Bool && actual == AnimatorParamType::Trigger);
  if (!ok) {
    log::warning(std::string("Animator.") + op + ": parameter " + label + " is a " +
                 std::string(typeName(actual)) + where);
    return -1;
  }
  return index;
}

void Animator::setValue(int id, AnimatorParamType type, float value, const char* op,
                        std::string_view name) {
  // All types share one float slot: bools and triggers are 1 or 0, and ints are exact up to
  // 16777216.
  int i = param(id, type, op, name);
  if (i >= 0) m_values[i] = value;
}

void Animator::setFloat(int id, float value) {
  setValue(id, AnimatorParamType::Float, value, "setFloat");
}
void Animator::setFloat(std::string_view name, float value) {
  setValue(paramId(name), AnimatorParamType::Float, value, "setFloat", name);
}
void Animator::setInt(int id, int value) {
  setValue(id, AnimatorParamType::Int, static_cast<float>(value), "setInt");
}
void Animator::setInt(std::string_view name, int value) {
  setValue(paramId(name), AnimatorParamType::Int, static_cast<float>(value), "setInt", name);
}
void Animator::setBool(int id, bool value) {
  setValue(id, AnimatorParamType::Bool, value ? 1.0f : 0.0f, "setBool");
}
void Animator::setBool(std::string_view name, bool value) {
  setValue(paramId(name), AnimatorParamType::Bool, value ? 1.0f : 0.0f, "setBool", name);
}
void Animator::setTrigger(int id) {
  setValue(id, AnimatorParamType::Trigger, 1, "setTrigger");
}
void Animator::setTrigger(std::string_view name) {
  setValue(paramId(name), AnimatorParamType::Trigger, 1, "setTrigger", name);
}
void Animator::resetTrigger(int id) {
  setValue(id, AnimatorParamType::Trigger, 0, "resetTrigger");
}
void Animator::resetTrigger(std::string_view name) {
  setValue(paramId(name), AnimatorParamType::Trigger, 0, "resetTrigger", name);
}

float Animator::getFloat(int id) const {
  int i = param(id, AnimatorParamType::Float, "getFloat");
  return i >= 0 ? m_values[i] : 0.0f;
}
int Animator::getInt(int id) const {
  int i = param(id, AnimatorParamType::Int, "getInt");
  return i >= 0 ? static_cast<int>(std::lround(m_values[i])) : 0;
}
bool Animator::getBool(int id) const {
  int i = param(id, AnimatorParamType::Bool, "getBool");
  return i >= 0 && m_values[i] != 0;
}
bool Animator::hasParameter(int id) const {
  ensureInit();
  return m_controller && m_controller->parameterIndex(id) >= 0;
}

// --- layers and states ---

int Animator::layerCount() const {
  ensureInit();
  return static_cast<int>(m_layers.size());
}

std::string Animator::layerName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return m_controller->layers[layer].name;
}

int Animator::layerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (m_controller->layers[i].name == name) return i;
  return -1;
}

float Animator::layerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return m_layers[layer].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    log::warning("Animator.setLayerWeight: no layer " + std::to_string(layer));
    return;
  }
  m_layers[layer].weight = weight;
}

AnimatorStateInfo Animator::info(int layer, int state, double time) const {
  AnimatorStateInfo out;
  // State -1 means none, as nextState() passes outside a transition, and gives a default record.
  if (state < 0) return out;
  const AnimatorStateDef& s = m_controller->layers[layer].states[state];
  out.fullName = s.fullName;
  out.name = s.name;
  out.length = static_cast<float>(s.length);
  // The time of a looping state is not wrapped, so this counts cycles: 3 s into a 2 s loop gives
  // 1.5.
  out.normalizedTime = static_cast<float>(time / s.length);
  out.speed = s.speed;
  out.loop = s.loop;
  return out;
}

AnimatorStateInfo Animator::currentState(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return info(layer, m_layers[layer].state, m_layers[layer].time);
}

AnimatorStateInfo Animator::nextState(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return info(layer, m_layers[layer].next, m_layers[layer].nextTime);
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && m_layers[layer].next >= 0;
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
  for (int li = 0; li < layerCount(); ++li) {
    // A negative layer searches from the first layer on, and only the first one that has the state
    // is changed.
    if (layer >= 0 && li != layer) continue;
    int s = m_controller->layers[li].stateIndex(state);
    if (s < 0) continue;
    Layer& l = m_layers[li];
    l.state = s;
    // Both times are set so that the next exit time check does not measure from the old state. A
    // normalizedTime of 0.5 in a 2 s state starts at 1 s.
    l.time = l.prevTime = normalizedTime * m_controller->layers[li].states[s].length;
    // Drops a transition that was under way.
    l.next = -1;
    // Starting at 0 lets events at time 0 fire; a start further in does not fire an event lying
    // exactly at that point.
    l.fromStart = normalizedTime == 0;
    l.holdFrame = AnimationSystem::startHoldFrame();
    return true;
  }
  log::warning("Animator.play: no state \"" + std::string(state) + "\"" +
               (gameObject() ? " on " + gameObject()->path() : std::string()));
  return false;
}

// --- evaluation ---

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  // Every condition must hold, so a transition without conditions passes and depends on its exit
  // time alone.
  for (auto& c : t.conditions) {
    float v = m_values[c.parameter];
    bool isInt = m_controller->parameters[c.parameter].type == AnimatorParamType::Int;
    bool ok = false;
    switch (c.mode) {
    case ConditionMode::If:
      ok = v != 0;
      break;
    case ConditionMode::IfNot:
      ok = v == 0;
      break;
    case ConditionMode::Greater:
      ok = v > c.threshold;
      break;
    case ConditionMode::Less:
      ok = v < c.threshold;
      break;
    case ConditionMode::Equals:
      // Ints are rounded on both sides because value and threshold are stored as floats; float
      // parameters must match exactly.
      ok = isInt ? std::lround(v) == std::lround(c.threshold) : v == c.threshold;
      break;
    case ConditionMode::NotEqual:
      ok = isInt ? std::lround(v) != std::lround(c.threshold) : v != c.threshold;
      break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::exitReached(const AnimatorLayerDef& def, const Layer& l,
                           const AnimatorTransition& t) const {
  if (!t.exitTime) return true;
  const AnimatorStateDef& s = def.states[l.state];
  double e = *t.exitTime;
  double nt = l.time / s.length;
  // Without a loop the test stays true once passed: exit time 0.75 in a 2 s state holds from 1.5 s
  // on, so the conditions may come true later.
  if (!s.loop) return nt >= e - kEndEpsilon;
  // A looping state leaves when its time passes the exit time, in any of its cycles for exit
  // times up to 1.
  std::vector<double> hits;
  // Only the stretch covered by the last step counts. With exit time 0.9, a step from 1.8 to 1.95
  // cycles passes 1.9 and leaves; if the conditions fail then, the next chance is near 2.9. An
  // exit time of 2.5 has no period and is passed once.
  timeCrossings(l.prevTime / s.length, nt, e, e <= 1 ? 1.0 : 0.0, false, hits);
  return !hits.empty();
}

void Animator::startTransition(int layerIndex, const AnimatorTransition& t) {
  // Taking a transition uses up its triggers, so layers evaluated later in the same step already
  // see them as 0. A trigger that no transition takes stays set.
  for (auto& c : t.conditions)
    if (m_controller->parameters[c.parameter].type == AnimatorParamType::Trigger)
      m_values[c.parameter] = 0;
  Layer& l = m_layers[layerIndex];
  const AnimatorStateDef& target = m_controller->layers[layerIndex].states[t.to];
  // Without a duration the switch is immediate, and the new state already advances in this same
  // step.
  if (t.duration <= 0) {
    l.state = t.to;
    l.time = l.prevTime = t.offset * target.length;
    l.fromStart = true;
    l.next = -1;
    return;
  }
  // The old state stays current and both run side by side until advance() sees the duration used
  // up.
  l.next = t.to;
  l.nextTime = t.offset * target.length;
  l.nextFromStart = true;
  l.elapsed = 0;
  l.duration = t.duration;
}

void Animator::evaluate(int layerIndex) {
  const AnimatorLayerDef& def = m_controller->layers[layerIndex];
  const Layer& l = m_layers[layerIndex];
  // Transitions from any state come first, then those of the current state, each in controller
  // order. The first that passes wins, so a layer starts at most one per step. advance() calls
  // this only while no transition runs, so a running one is not interrupted here.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& t : def.transitions) {
      bool any = t.from < 0;
      if (pass == 0 ? !any : t.from != l.state) continue;
      if (any && t.to == l.state && !t.canTransitionToSelf) continue;
      if (!conditionsHold(t) || !exitReached(def, l, t)) continue;
      startTransition(layerIndex, t);
      return;
    }
  }
}

void Animator::advanceState(const AnimatorStateDef& def, double& time, double dt, bool& fromStart,
                            std::vector<const AnimationEvent*>& due) {
  double prev = time;
  time += dt * def.speed;
  if (!def.loop) {
    // The time stops at the exact length: 0.95 s plus 0.1 s in a 1 s state gives 1.0, so an event
    // authored at the end is reached.
    if (time >= def.length - kEndEpsilon) time = def.length;
    if (time < 0) time = 0;
  }
  std::vector<double> hits;
  for (auto& e : def.events) {
    hits.clear();
    timeCrossings(prev, time, e.time, def.loop ? def.length : 0.0, fromStart, hits);
    // A long step can pass an event more than once: in a 0.2 s loop, a step from 0 to 0.45 s
    // passes an event at 0.1 s twice, at 0.1 and 0.3.
    for (size_t i = 0; i < hits.size(); ++i) due.push_back(&e);
  }
  // The start point counts for one step only; otherwise its event could fire again.
  fromStart = false;
}

void Animator::advance(double dt) {
  ensureInit();
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!m_controller || !(dt > 0)) return;
  int64_t frame = World::get().clock().frameCount();
  // The pointers in `due` lead into this controller's events, so it must stay alive until the last
  // one is sent.
  AnimatorControllerRef keep = m_controller; // events may swap the controller
  std::vector<const AnimationEvent*> due;
  double step = dt * m_speed;
  for (size_t li = 0; li < m_layers.size(); ++li) {
    Layer& l = m_layers[li];
    // A layer started in this frame is skipped whole, transitions included, and begins to move in
    // the next one.
    if (l.holdFrame == frame) continue;
    // Must run before prevTime is overwritten, because exitReached() looks at the stretch from
    // prevTime to time that the previous step covered.
    if (l.next < 0) evaluate(static_cast<int>(li));
    const AnimatorLayerDef& def = keep->layers[li];
    l.prevTime = l.time;
    advanceState(def.states[l.state], l.time, step, l.fromStart, due);
    if (l.next >= 0) {
      advanceState(def.states[l.next], l.nextTime, step, l.nextFromStart, due);
      // Transitions run at the animator's speed too: at speed 2, a duration of 0.2 s is over after
      // 0.1 s of frame time.
      l.elapsed += step;
      if (l.elapsed >= l.duration - kEndEpsilon) {
        l.state = l.next;
        // The next state keeps the time it gained while fading in, so it goes on without a jump.
        l.time = l.prevTime = l.nextTime;
        l.fromStart = l.nextFromStart;
        l.next = -1;
      }
    }
  }
  // Sending waits until the layer loop is over, because a handler may call play() or
  // setController() and change the layers being walked.
  if (due.empty()) return;
  auto life = liveness();
  World& world = World::get();
  for (const AnimationEvent* e : due) {
    GameObject* obj = gameObject();
    if (!life->alive || !obj || obj->isDestroyed()) return;
    if (world.trace())
      log::trace("animation event " + e->method + " at " +
                 text::formatFloat(static_cast<float>(world.clock().time())) + " -> " +
                 obj->path());
    world.send(*obj, e->method, e->arg, true);
  }
}

} // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"

namespace engine {

// What a layer of an animator is playing.
struct AnimatorStateInfo {
  std::string fullName; // "Base Layer.reload"
  std::string name;     // "reload"
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool valid() const { return !name.empty(); }
  // Either the full name or the bare state name.
  bool isName(std::string_view n) const { return n == fullName || n == name; }
};

// State-machine animation of one object, driven by an authored controller and parameters.
// Evaluated once per frame in the animation step by scaled frame time (frozen at time scale 0):
// each layer first takes the first transition whose conditions hold (any-state transitions
// before those of the current state), then advances its state or its running transition.
// A looping state's normalised time runs on past 1; a state that does not loop stops at exactly
// 1 and stays there until a transition leaves it, so the frame in which it ends is always seen.
// Triggers are consumed by the transition that uses them. State events call a method by name
// on the object as a message when the state's time passes them.
//
// Authored fields: "controller" (a controller path or inline object), "speed".
// Main thread only.
class Animator : public Component {
public:
  static void describe(ClassBuilder<Animator>& c);

  void awake() override;

  // A stable id of a parameter name (the same in every run).
  static int paramId(std::string_view name);

  const AnimatorControllerRef& controller() const { return m_controller; }
  // Restarts every layer in its default state with default parameters.
  void setController(AnimatorControllerRef controller);

  // --- parameters: unknown names or mismatched kinds log a warning and change nothing ---
  void setFloat(int id, float value);
  void setFloat(std::string_view name, float value);
  void setInt(int id, int value);
  void setInt(std::string_view name, int value);
  void setBool(int id, bool value);
  void setBool(std::string_view name, bool value);
  void setTrigger(int id);
  void setTrigger(std::string_view name);
  void resetTrigger(int id);
  void resetTrigger(std::string_view name);
  float getFloat(int id) const;
  float getFloat(std::string_view name) const { return getFloat(paramId(name)); }
  int getInt(int id) const;
  int getInt(std::string_view name) const { return getInt(paramId(name)); }
  bool getBool(int id) const;
  bool getBool(std::string_view name) const { return getBool(paramId(name)); }
  bool hasParameter(int id) const;

  // --- layers ---
  int layerCount() const;
  std::string layerName(int layer) const;
  // -1 when missing.
  int layerIndex(std::string_view name) const;
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // --- states ---
  AnimatorStateInfo currentState(int layer) const;
  // The target of the running transition; empty when none.
  AnimatorStateInfo nextState(int layer) const;
  bool isInTransition(int layer) const;
  // Jumps to a state (bare or full name) at a normalised time; layer -1 searches every layer.
  bool play(std::string_view state, int layer = -1, float normalizedTime = 0);

  float speed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed; }

  // The animation step.
  void advance(double dt);

private:
  struct Layer {
    int state = -1;
    double time = 0;
    double prevTime = 0; // before the last advance, for exit times of looping states
    int next = -1;
    double nextTime = 0;
    double elapsed = 0;
    double duration = 0;
    float weight = 1;
    bool fromStart = true;
    bool nextFromStart = true;
    int64_t holdFrame = -1;
  };

  void ensureInit() const;
  void init();
  int param(int id, AnimatorParamType type, const char* op, std::string_view name = {}) const;
  void setValue(int id, AnimatorParamType type, float value, const char* op,
                std::string_view name = {});
  bool conditionsHold(const AnimatorTransition& t) const;
  bool exitReached(const AnimatorLayerDef& def, const Layer& l, const AnimatorTransition& t) const;
  void evaluate(int layerIndex);
  void startTransition(int layerIndex, const AnimatorTransition& t);
  void advanceState(const AnimatorStateDef& def, double& time, double dt, bool& fromStart,
                    std::vector<const AnimationEvent*>& due);
  AnimatorStateInfo info(int layer, int state, double time) const;
  int64_t holdFrame() const;

  AnimatorControllerRef m_controller;
  float m_speed = 1;
  std::vector<float> m_values;
  std::vector<Layer> m_layers;
  bool m_initialised = false;
  bool m_registered = false;
};

} // namespace engine

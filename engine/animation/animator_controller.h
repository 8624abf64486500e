#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/class_info.h"

namespace engine {

enum class AnimatorParamType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int id = 0; // Animator::paramId(name)
  AnimatorParamType type = AnimatorParamType::Float;
  float defaultValue = 0; // numbers; 0 or 1 for bools
};

// If / IfNot test a bool or trigger; the others compare a number with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1; // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1; // state index, -1 for any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;    // normalised time of the source state
  float duration = 0;               // seconds
  float offset = 0;                 // normalised start time in the target
  bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorStateDef {
  std::string name;
  std::string fullName; // "Base Layer.idle"
  double length = 1;
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEvent> events; // state time in seconds
};

struct AnimatorLayerDef {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> transitions; // in authored order
  int stateIndex(std::string_view name) const;
};

// An authored animation state machine: parameters and layers of states and transitions.
// Immutable once loaded; shared by every animator that uses it.
//
// Authored as resources/<path>.controller.json, or inline in the animator's field:
//   {"parameters": [{"name": "iBLState", "type": "int", "default": -1}, ...],  // float int bool
//   trigger
//    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "idle",
//                "states": [{"name": "idle", "length": 2, "loop": true, "speed": 1,
//                            "events": [{"time": 0.5, "method": "Step"}]}],
//                "transitions": [{"from": "idle" | "any", "to": "reload", "exitTime": 0.9,
//                                 "duration": 0.1, "offset": 0,
//                                 "conditions": [{"parameter": "iBLState",
//                                                 "mode": "equals", "threshold": 2}]}]}]}
// Modes: "if", "ifNot", "greater", "less", "equals", "notEqual". The first layer's default state
// is its first state unless "defaultState" names another.
struct AnimatorController {
  std::string path;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerDef> layers;

  int parameterIndex(int id) const;

  // Cached per content folder; empty (and an error line) when missing or malformed.
  static std::shared_ptr<const AnimatorController> load(const std::string& path);
  // Empties the cache; the install and every test reset call it.
  static void resetStatics();
  static std::shared_ptr<AnimatorController> fromValue(const Value& v, std::string* error);

  static constexpr const char* kSuffix = ".controller.json";
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// A resource path or an inline controller object; null or "" leaves it empty.
template <> struct FieldCodec<AnimatorControllerRef> {
  static void read(AnimatorControllerRef& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

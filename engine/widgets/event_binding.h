#pragma once

#include <string>
#include <vector>

#include "engine/scene/class_info.h"
#include "engine/scene/game_object.h"

namespace engine {

// A call that scene data binds to a widget event: a named method of the components of another
// object, optionally only those of one registered type, with an optional argument. Authored as
//   {"target": "Dialog", "method": "PlayForward"}
//   {"target": "Dialog", "method": "SetActive", "arg": false}
// "SetActive" with a bool argument switches the target object itself.
struct EventBinding {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  MessageArg arg;

  // Calls the method on every matching component of the target (disabled ones too), in
  // attachment order. A gone target does nothing; a method nobody has logs a warning.
  void invoke() const;
};

void invokeAll(const std::vector<EventBinding>& bindings);

template <> struct FieldCodec<EventBinding> {
  static void read(EventBinding& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

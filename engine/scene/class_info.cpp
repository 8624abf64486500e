/*
 * Answers questions about a component class by walking from its own record to its bases, and
 * converts types and authored values for the scene code. As each walk starts at the class itself,
 * a derived declaration hides a base one of the same name.
 */
#include "engine/scene/class_info.h"

#include <cxxabi.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/mathf.h"

namespace engine {

// The case numbers are positions in MessageArg, so reordering its alternatives breaks this
// mapping.
ArgKind argKindOf(const MessageArg& arg) {
  switch (arg.index()) {
  case 1:
    return ArgKind::Bool;
  case 2:
    return ArgKind::Int;
  case 3:
    return ArgKind::Float;
  case 4:
    return ArgKind::String;
  default:
    return ArgKind::None;
  }
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
  for (auto* c = this; c; c = c->base)
    for (auto& m : c->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (auto* c = this; c; c = c->base)
    for (auto& f : c->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const RoutineInfo* ClassInfo::routine(std::string_view n) const {
  for (auto* c = this; c; c = c->base)
    for (auto& r : c->routines)
      if (r.name == n) return &r;
  return nullptr;
}

// The nearest class that set an order wins, even with 0: under a base of order -10, a class that
// sets none gets -10, one that sets 0 gets 0.
int ClassInfo::executionOrder() const {
  for (auto* c = this; c; c = c->base)
    if (c->orderSet) return c->order;
  return 0;
}

bool ClassInfo::isA(const ClassInfo& other) const {
  for (auto* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

int nextCastKey() {
  static int next = 0;
  return next++;
}

std::string demangledName(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && out ? out : mangled;
  std::free(out);
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void FieldCodec<glm::quat>::read(glm::quat& out, const Value& v, LoadContext& ctx) {
  glm::vec3 euler{0.0f};
  FieldCodec<glm::vec3>::read(euler, v, ctx);
  out = mathf::euler(euler);
}

} // namespace engine

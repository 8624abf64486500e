#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/value.h"

namespace engine {

struct ClassInfo;

// One component as authored: its registered type, enabled flag and field values by name.
struct ComponentSpec {
  std::string type;
  const ClassInfo* info = nullptr;
  bool enabled = true;
  Value fields;
};

// One object as authored, with its subtree. Nested template instances are already expanded.
struct ObjectSpec {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool persistent = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
};

// A parsed scene or template file: its root objects (a template has exactly one).
struct FileSpec {
  std::string file;     // path shown in errors
  std::string resource; // scene name or template resource path
  std::vector<ObjectSpec> roots;
  std::vector<std::string> errors;
};

} // namespace engine

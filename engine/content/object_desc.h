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
struct ComponentDesc {
  std::string type;
  const ClassInfo* info = nullptr;
  bool enabled = true;
  Value fields;
  // Where the file that authored this component has its root, for components that came in
  // through a template instance: references in that file start with `scopeName` (the name the
  // template gives its root), which stands for the object at `scopePath` of this file. Both are
  // empty for the file's own components.
  std::string scopePath;
  std::string scopeName;
};

// One object as authored, with its subtree. Nested template instances are already expanded.
struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool persistent = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
};

// A parsed scene or template file: its root objects (a template has exactly one).
struct FileDesc {
  std::string file;     // path shown in errors
  std::string resource; // scene name or template resource path
  std::vector<ObjectDesc> roots;
  std::vector<std::string> errors;
};

} // namespace engine

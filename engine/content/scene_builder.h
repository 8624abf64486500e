#pragma once

#include <string>
#include <vector>

#include "engine/content/object_desc.h"

namespace engine {

class GameObject;

// Turns authored object descriptions into live objects: creates every object and component,
// reads the fields, settles references inside the same file, and only then runs the creation
// and enable hooks. Errors (unknown type, field, bad value, unresolved reference) are logged
// with the file and path, and the offending field or component is skipped.
class SceneBuilder {
public:
  struct Result {
    std::vector<GameObject*> roots;
    std::vector<GameObject*> objects; // pre-order
    std::vector<std::string> errors;
  };

  // Builds `roots` under `parent` (null for scene roots). The hooks run before this returns
  // unless `runHooks` is false (a scene switch runs them itself).
  static Result build(const FileDesc& file, const std::vector<const ObjectDesc*>& roots,
                      GameObject* parent, bool runHooks = true);
  // A new root copy of an authored object and its subtree, without running the hooks. Its
  // references inside the subtree point into the copy, those outside it at the original's
  // surroundings. Empty when the object was not authored.
  static Result copy(const GameObject& original);

private:
  struct Build;
};

} // namespace engine

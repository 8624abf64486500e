#pragma once

#include <string>
#include <vector>

#include "engine/content/object_spec.h"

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
  static Result build(const FileSpec& file, const std::vector<const ObjectSpec*>& roots,
                      GameObject* parent, bool runHooks = true);

private:
  struct Build;
};

} // namespace engine

#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// Set-up of a template whose root only groups its parts: when created it makes each of
// `children` a root object, in order, and then destroys its own object. With no children
// nothing happens and the object stays.
class RemoveTemplateRoot : public engine::Component {
public:
  std::vector<engine::Ref<engine::GameObject>> children;

  void awake() override;
  static void describe(engine::ClassBuilder<RemoveTemplateRoot>& c);
};

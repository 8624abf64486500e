#pragma once

#include "engine/scene/component.h"

namespace MaterialMontion {

// Shifts its object's texture coordinates once, when created, by a fixed or a random offset.
class ShiftUV : public engine::Component {
public:
  bool random_U = false;
  bool random_V = false;
  float U_Offset = 0;
  float V_Offset = 0;

  void awake() override;
  static void describe(engine::ClassBuilder<ShiftUV>& c);
};

} // namespace MaterialMontion

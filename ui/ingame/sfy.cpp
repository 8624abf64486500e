#include "ui/ingame/sfy.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "ui/ingame/adjust_gui.h"

void SFY::describe(engine::ClassBuilder<SFY>& /*c*/) {}

void SFY::start() {
  float xs = AdjustGui::xScale;
  float ys = AdjustGui::yScale;
  if (xs <= 0 || ys <= 0) return;
  glm::vec3 s = transform().localScale();
  if (xs > ys) {
    // The x factor is replaced by the ratio, not multiplied: authored x stretches are dropped.
    s.x = 800.0f / xs * ys / 800.0f;
  } else {
    s.y = s.y * (480.0f / ys * xs / 480.0f);
  }
  transform().setLocalScale(s);
}

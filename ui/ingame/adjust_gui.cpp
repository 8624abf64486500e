/*
 * Turns the screen size into two stretch factors on awake and rescales image rectangles with them.
 * Awake has to run before AdjustImage: with both factors at 0, positions collapse to 0 and sizes
 * to one pixel.
 */
#include "ui/ingame/adjust_gui.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/widgets/widget_root.h"
#include "ui/ingame/change_rect.h"

float AdjustGui::xScale{};
float AdjustGui::yScale{};

void AdjustGui::resetStatics() {
  xScale = 0;
  yScale = 0;
}

void AdjustGui::describe(engine::ClassBuilder<AdjustGui>& /*c*/) {}

void AdjustGui::awake() {
  xScale = static_cast<float>(engine::Screen::width()) / engine::WidgetRoot::kReferenceWidth;
  yScale = static_cast<float>(engine::Screen::height()) / engine::WidgetRoot::kReferenceHeight;
}

void AdjustGui::AdjustImage(engine::UiImage& image) {
  engine::RectTransform* t = image.rectTransform();
  if (!t) return;
  glm::vec4 r = t->rect();
  // rfind with position 0 tests for a prefix. On a 1600x480 screen a 40x40 image becomes 80x80
  // instead of 80x40.
  bool keepSquare = image.gameObject()->name().rfind("Arm", 0) == 0 || r.z == r.w;
  float height = r.w * (keepSquare ? xScale : yScale);
  float x = r.x * xScale;
  float y = r.y * yScale;
  float width = std::max(1.0f, r.z * xScale);
  height = std::max(1.0f, height);
  ChangeRect::SetRect(*t, {x, y, width, height});
}

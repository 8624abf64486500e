/*
 * Finds a graphic's rectangle and works out whether it is shown.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* UiGraphic::rectTransform() const {
  return gameObject() ? gameObject()->get<RectTransform>() : nullptr;
}

bool UiGraphic::isShown() const {
  if (!isActiveAndEnabled()) return false;
  // One disabled canvas anywhere above hides the graphic, not just the nearest one. Without a
  // canvas the loop finds nothing and the graphic counts as shown.
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* c = o->get<Canvas>(); c && !c->enabled()) return false;
  return true;
}

void UiGraphic::describe(ClassBuilder<UiGraphic>& b) {
  b.field("color", &UiGraphic::color).field("raycastTarget", &UiGraphic::raycastTarget);
}

} // namespace engine

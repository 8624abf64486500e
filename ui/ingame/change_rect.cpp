#include "ui/ingame/change_rect.h"

#include "engine/ui/rect_transform.h"

void ChangeRect::SetRect(engine::RectTransform& t, glm::vec4 rect, bool /*flag*/) {
  glm::vec2 lower(rect.x, rect.y);
  glm::vec2 upper(rect.x + rect.z, rect.y + rect.w);
  // Both corners at once: setting one offset alone would keep the other where it was.
  t.sizeDelta = upper - lower;
  t.anchoredPosition = lower + t.sizeDelta * t.pivot;
}

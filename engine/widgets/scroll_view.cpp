/*
 * Scrolls by moving its own object and shifting the panel's clip offset the opposite way, so that
 * on an unrotated object the content moves while the clip region stays put. A screen distance is
 * first turned into parent units, then applied. Waking records the position and offset that a
 * reset restores, so it has to come first.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_root.h"

namespace engine {

void ScrollView::awake() {
  m_startPosition = transform().localPosition();
  if (auto* p = gameObject()->get<Panel>()) m_startOffset = p->clipOffset;
}

void ScrollView::scroll(glm::vec2 screenDelta) {
  GameObject* parent = gameObject()->parent();
  glm::vec2 a, b;
  if (parent) {
    // Mapping two points and subtracting cancels the translation and leaves the pure distance.
    a = Widget::toLocal(*parent, {0, 0});
    b = Widget::toLocal(*parent, screenDelta);
  } else {
    // A scroll view at the top of the hierarchy: its parent units are the default screen mapping.
    glm::mat4 m = WidgetRoot::defaultScreenMatrix();
    a = {0, 0};
    // The diagonal holds pixels per unit: at a scale of 2, 10 pixels become 5 units.
    b = screenDelta / glm::vec2(m[0].x, m[1].y);
  }
  moveRelative(b - a);
}

void ScrollView::moveRelative(glm::vec2 delta) {
  if (movement == ScrollMovement::Horizontal) delta.y = 0;
  if (movement == ScrollMovement::Vertical) delta.x = 0;
  glm::vec3 p = transform().localPosition();
  transform().setLocalPosition(p + glm::vec3(delta, 0.0f));
  if (auto* panel = gameObject()->get<Panel>()) {
    glm::vec3 s = transform().localScale();
    // The offset lies inside the object's scale: a move of 10 at scale 2 shifts it by 5. An axis
    // of zero scale is left alone to avoid dividing by zero.
    glm::vec2 d(s.x != 0 ? delta.x / s.x : 0, s.y != 0 ? delta.y / s.y : 0);
    panel->clipOffset -= d;
  }
}

void ScrollView::resetPosition() {
  transform().setLocalPosition(m_startPosition);
  if (auto* p = gameObject()->get<Panel>()) p->clipOffset = m_startOffset;
}

void ScrollView::describe(ClassBuilder<ScrollView>& b) {
  b.field("movement", &ScrollView::movement).method("ResetPosition", &ScrollView::resetPosition);
}

} // namespace engine

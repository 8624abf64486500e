/*
 * Works out where a widget's rectangle lies on screen, how opaque it ends up, and which local
 * point lies under a screen point. Matrices are built by climbing the parents to the nearest
 * WidgetRoot; bounds come from transformed corners, and toLocal() inverts the same matrix for hit
 * tests.
 */
#include "engine/widgets/widget.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget_root.h"

namespace engine {

namespace {

uint8_t toByte(float v) {
  float c = v < 0 ? 0 : (v > 1 ? 1 : v);
  // Rounds instead of cutting off, so a byte divided by 255 in setColor32() comes back unchanged
  // in spite of float error.
  return static_cast<uint8_t>(std::lround(c * 255.0f));
}

// Applies scale first, then rotation, then translation.
glm::mat4 localMatrix(const Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition());
  m = m * glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

} // namespace

std::array<uint8_t, 4> Widget::color32() const {
  return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

void Widget::setColor32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  color = glm::vec4(r, g, b, a) / 255.0f;
}

float Widget::finalAlpha() const {
  const uint64_t structure = World::get().lookups().structureVersion();
  // The list holds raw panel pointers, so it relies on the structure version changing whenever
  // panels or parents do.
  if (structure != m_panelsStructure) {
    m_panelsStructure = structure;
    m_panels.clear();
    for (GameObject* o = gameObject(); o; o = o->parent())
      if (auto* p = o->get<Panel>()) m_panels.push_back(p);
  }
  float a = color.a;
  for (const Panel* p : m_panels) a *= p->alpha();
  return a;
}

glm::vec4 Widget::localRect() const {
  glm::vec2 s = size();
  // A centred pivot on a 100 by 40 widget gives (-50, -20, 100, 40).
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

glm::vec4 Widget::screenRect() const {
  if (!gameObject()) return {0, 0, 0, 0};
  return boundsOf(m_placement.matrix(*gameObject()), localRect());
}

glm::vec2 Widget::screenCenter() const {
  glm::vec4 r = screenRect();
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

glm::mat4 Widget::screenMatrix(const GameObject& object) {
  glm::mat4 m(1.0f);
  for (const GameObject* o = &object; o; o = o->parent()) {
    // Stops before multiplying in the root's own local matrix; the root's screenMatrix() stands
    // for it and everything above.
    if (auto* root = o->get<WidgetRoot>()) return root->screenMatrix() * m;
    m = localMatrix(o->transform()) * m;
  }
  return WidgetRoot::defaultScreenMatrix() * m;
}

glm::vec4 Widget::screenBounds(const GameObject& object, glm::vec4 r) {
  return boundsOf(screenMatrix(object), r);
}

glm::vec4 Widget::boundsOf(const glm::mat4& m, glm::vec4 r) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  // Under rotation any corner can be the outermost, so all four are tested: 100 by 40 turned by 90
  // degrees gives bounds of 40 by 100.
  for (glm::vec2 c : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.z, r.y), glm::vec2(r.x, r.y + r.w),
                      glm::vec2(r.x + r.z, r.y + r.w)}) {
    glm::vec4 p = m * glm::vec4(c, 0.0f, 1.0f);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 Widget::toLocal(const GameObject& object, glm::vec2 screenPoint) {
  glm::mat4 m = screenMatrix(object);
  // The widget plane is z = 0; drop z so a zero z scale cannot make the matrix singular.
  glm::mat3 plane(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0),
                  glm::vec3(m[3].x, m[3].y, 1));
  // An object squashed to nothing on x or y has no inverse; the answer is then a point far outside
  // any ordinary rectangle.
  if (std::abs(glm::determinant(plane)) < 1e-12f) return glm::vec2(1e30f);
  glm::vec3 p = glm::inverse(plane) * glm::vec3(screenPoint, 1.0f);
  return {p.x, p.y};
}

void Widget::describe(ClassBuilder<Widget>& b) {
  b.field("width", &Widget::width)
      .field("height", &Widget::height)
      .field("depth", &Widget::depth)
      .field("pivot", &Widget::pivot)
      .field("color", &Widget::color);
}

} // namespace engine

/*
 * Resolves anchored rectangles by walking up the object tree. A frame is built recursively from
 * the nearest ancestor canvas or rectangle and recomputed on every call; only the pointers to that
 * source are cached. Positions called world here are canvas units, and they become screen pixels
 * only through the canvas's pixel scale. The setters work backwards from the current frame to the
 * anchored fields, so they depend on the present parent.
 */
#include "engine/ui/rect_transform.h"

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The canvas of elements that have none: the 800x480 reference scaled by the width ratio.
float defaultPixelScale() {
  return static_cast<float>(Screen::width()) / 800.0f;
}

RectTransform::Frame canvasFrame(const Canvas* c) {
  glm::vec2 size =
      c ? c->size() : glm::vec2(Screen::width(), Screen::height()) / defaultPixelScale();
  // A canvas is the root of the chain: pivot at the origin, scale 1, and a rectangle from zero to
  // its size.
  return {{0, 0}, {1, 1}, {0, 0, size.x, size.y}};
}

// An axis with a zero divisor yields 0, so a parent scaled to nothing does not spread infinities
// into positions and scales.
glm::vec2 safeDiv(glm::vec2 a, glm::vec2 b) {
  return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0};
}

} // namespace

// Starts at the object itself, and a canvas wins over a rectangle on the same object. Ancestors
// with neither are skipped, so their transforms add nothing.
RectTransform::Frame RectTransform::frameOf(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    if (auto* c = o->get<Canvas>()) return canvasFrame(c);
    if (auto* rt = o->get<RectTransform>()) return rt->frame();
  }
  return canvasFrame(nullptr);
}

float RectTransform::pixelScaleOf(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (auto* c = o->get<Canvas>()) return c->pixelScale();
  return defaultPixelScale();
}

// The cached pointers hold only while the structure version stands still; a change clears them all
// before the new walk. At most one ends up set, and none means the default canvas.
const RectTransform::FrameSource& RectTransform::frameSource() const {
  FrameSource& s = m_frameSource;
  const uint64_t structure = World::get().lookups().structureVersion();
  if (s.structure == structure) return s;
  s = FrameSource{};
  s.structure = structure;
  s.ownCanvas = gameObject()->get<Canvas>();
  for (const GameObject* o = gameObject()->parent(); o && !s.ownCanvas; o = o->parent()) {
    if ((s.parentCanvas = o->get<Canvas>())) break;
    if ((s.parentRect = o->get<RectTransform>())) break;
  }
  return s;
}

RectTransform::Frame RectTransform::frame() const {
  const FrameSource& source = frameSource();
  if (source.ownCanvas) return canvasFrame(source.ownCanvas);
  Frame p = source.parentRect ? source.parentRect->frame() : canvasFrame(source.parentCanvas);
  glm::vec2 psize(p.rect.z, p.rect.w);
  glm::vec2 span = (anchorMax - anchorMin) * psize;
  glm::vec2 aMin = glm::vec2(p.rect.x, p.rect.y) + anchorMin * psize;
  glm::vec2 size = span + sizeDelta;
  // With a parent 800 wide, anchors 0 to 1, sizeDelta -20, pivot 0.5 and no offset, span is 800,
  // size 780 and the pivot lands at 400, so the element covers 10 to 790.
  glm::vec2 pivotLocal = aMin + span * pivot + anchoredPosition;
  glm::vec3 ls = transform().localScale();
  Frame f;
  f.pivot = p.pivot + p.scale * pivotLocal;
  // The element's own scale applies around its pivot and to its children, so it never shifts the
  // pivot computed above.
  f.scale = p.scale * glm::vec2(ls.x, ls.y);
  f.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  return f;
}

void RectTransform::setOffsetMin(glm::vec2 v) {
  // Read before the fields change, because the opposite edge is derived from them and must stay
  // put.
  glm::vec2 max = offsetMax();
  sizeDelta = max - v;
  anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::setOffsetMax(glm::vec2 v) {
  glm::vec2 min = offsetMin();
  sizeDelta = v - min;
  anchoredPosition = min + sizeDelta * pivot;
}

glm::vec2 RectTransform::size() const {
  glm::vec4 r = frame().rect;
  return {r.z, r.w};
}

void RectTransform::setSize(glm::vec2 s) {
  // Size is anchor span plus sizeDelta, so adding the difference is enough: span 800 and sizeDelta
  // -20 give 780, and asking for 500 makes sizeDelta -300.
  sizeDelta += s - size();
}

glm::vec4 RectTransform::rect() const {
  return frame().rect;
}

glm::vec3 RectTransform::localPosition() const {
  Frame p = frameOf(gameObject()->parent());
  glm::vec2 psize(p.rect.z, p.rect.w);
  glm::vec2 span = (anchorMax - anchorMin) * psize;
  glm::vec2 aMin = glm::vec2(p.rect.x, p.rect.y) + anchorMin * psize;
  glm::vec2 l = aMin + span * pivot + anchoredPosition;
  return {l.x, l.y, transform().localPosition().z};
}

void RectTransform::setLocalPosition(glm::vec3 l) {
  glm::vec2 now = localPosition();
  anchoredPosition += glm::vec2(l) - now;
}

glm::vec3 RectTransform::localScale() const {
  return transform().localScale();
}

void RectTransform::setLocalScale(glm::vec3 s) {
  transform().setLocalScale(s);
}

glm::vec3 RectTransform::worldPosition() const {
  glm::vec2 p = frame().pivot;
  return {p.x, p.y, 0};
}

void RectTransform::setWorldPosition(glm::vec3 w) {
  Frame p = frameOf(gameObject()->parent());
  // Inverts the pivot step of frame(): subtract the parent's pivot, then divide by its accumulated
  // scale.
  glm::vec2 l = safeDiv(glm::vec2(w) - p.pivot, p.scale);
  setLocalPosition({l.x, l.y, transform().localPosition().z});
}

glm::vec4 RectTransform::worldRect() const {
  Frame f = frame();
  glm::vec2 a = f.pivot + f.scale * glm::vec2(f.rect.x, f.rect.y);
  glm::vec2 b = f.pivot + f.scale * glm::vec2(f.rect.x + f.rect.z, f.rect.y + f.rect.w);
  // A negative scale swaps the corners, so they are sorted to keep width and height non-negative.
  glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec4 RectTransform::screenRect() const {
  return worldRect() * pixelScaleOf(gameObject());
}

glm::vec2 RectTransform::screenCenter() const {
  glm::vec4 r = screenRect();
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

bool RectTransform::containsScreenPoint(glm::vec2 p) const {
  glm::vec4 r = screenRect();
  return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

void RectTransform::setParent(GameObject* parent, bool keepWorldPlacement) {
  if (!keepWorldPlacement) {
    gameObject()->setParent(parent, false);
    return;
  }
  // Must be taken before reparenting, since frame() resolves against the current parent.
  Frame before = frame();
  glm::vec2 worldPivot = before.pivot;
  glm::vec2 ownSize(before.rect.z, before.rect.w);
  gameObject()->setParent(parent, false);
  Frame p = frameOf(parent);
  glm::vec2 ls = safeDiv(before.scale, p.scale);
  glm::vec3 s = transform().localScale();
  transform().setLocalScale({ls.x, ls.y, s.z});
  glm::vec2 span = (anchorMax - anchorMin) * glm::vec2(p.rect.z, p.rect.w);
  // The span changes with the new parent, so sizeDelta absorbs the difference and the element
  // keeps its own size.
  sizeDelta = ownSize - span;
  setWorldPosition({worldPivot.x, worldPivot.y, 0});
}

Canvas* RectTransform::canvas() const {
  return gameObject()->getInParent<Canvas>();
}

void RectTransform::describe(ClassBuilder<RectTransform>& b) {
  b.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("pivot", &RectTransform::pivot);
}

} // namespace engine

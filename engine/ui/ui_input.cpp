/*
 * Routes touches to the UI layer's controls and triggers, and reports what lies under a point,
 * what can be pressed and what the UI trees contain. A press picks its down, click and drag
 * handlers once, from the topmost graphic hit, and keeps them by finger until release. Later moves
 * and the release go to those handlers, whatever is then under the finger; only a click tests the
 * position again. Hit tests run the grid layouts first, then walk a list of shown graphics whose
 * hierarchy order is cached against the world's structure version.
 */
#include "engine/ui/ui_input.h"

#include "engine/input/rect_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"
#include "engine/input/hierarchy_order.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"

namespace engine {

namespace {

bool live(GameObject* o) {
  return o && !o->isDestroyed() && o->activeInHierarchy();
}

// A trigger with only an Up entry qualifies too, because the one object chosen at the press
// receives both Down and Up.
GameObject* downHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent()) {
    if (o->get<UiSelectable>()) return o;
    if (auto* t = o->get<UiEventTrigger>();
        t && (t->handles(PointerEventKind::Down) || t->handles(PointerEventKind::Up)))
      return o;
  }
  return nullptr;
}

// A slider is no click handler by itself, so the walk passes it: a press on a slider inside a
// button can still click the button.
GameObject* clickHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent()) {
    if (o->get<UiButton>() || o->get<UiToggle>()) return o;
    if (auto* t = o->get<UiEventTrigger>(); t && t->handles(PointerEventKind::Click)) return o;
  }
  return nullptr;
}

// A plain button is not draggable, so a drag that starts on one goes to the nearest draggable
// control or drag trigger above it.
GameObject* dragHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent()) {
    if (auto* s = o->get<UiSelectable>(); s && s->draggable()) return o;
    if (auto* t = o->get<UiEventTrigger>();
        t && (t->handles(PointerEventKind::Drag) || t->handles(PointerEventKind::BeginDrag) ||
              t->handles(PointerEventKind::EndDrag)))
      return o;
  }
  return nullptr;
}

// Delivers one event to the controls and the trigger of an object.
void deliver(GameObject* o, const PointerEvent& e) {
  if (!live(o)) return;
  // A control's reaction may destroy the object, so this reference is checked before each control
  // and again before the trigger.
  Ref<GameObject> keep(o);
  for (UiSelectable* s : o->getAll<UiSelectable>()) {
    if (!keep || s->isDestroyed()) return;
    switch (e.kind) {
    case PointerEventKind::Down:
      s->pointerDown(e);
      break;
    case PointerEventKind::Up:
      s->pointerUp(e);
      break;
    case PointerEventKind::Click:
      s->pointerClick(e);
      break;
    case PointerEventKind::Drag:
      s->pointerDrag(e);
      break;
    // BeginDrag and EndDrag have no method on controls; they reach the trigger alone.
    default:
      break;
    }
  }
  // Checked afresh because a control may have deactivated the object while handling the event.
  if (live(keep.get()))
    if (auto* t = keep->get<UiEventTrigger>()) t->fire(e);
}

} // namespace

UiInput::UiInput() {
  Input::addHandler(this);
}

UiInput::~UiInput() {
  // Input was given this object's pointer, so it has to be withdrawn before the object goes.
  Input::removeHandler(this);
}

UiInput& UiInput::get() {
  World& w = World::get();
  // The system is created on first use, and its constructor registers it with Input.
  if (auto* s = w.system<UiInput>()) return *s;
  return *w.addSystem(std::make_unique<UiInput>());
}

const std::vector<UiGraphic*>& UiInput::shownGraphics() const {
  const uint64_t structure = World::get().lookups().structureVersion();
  if (structure != m_graphicStructure) {
    m_graphicStructure = structure;
    // Sorted by path alone, stably: the sort by sort order below, stable too, then orders by
    // sort order, path and finding order, as one sort by both would.
    const std::vector<UiGraphic*> all = World::get().findAll<UiGraphic>();
    std::vector<UiGraphic*> byPath =
        HierarchyOrder::topmostFirst(all, [](UiGraphic&) { return 0; });
    m_graphicsByPath.clear();
    m_graphicCanvases.clear();
    for (UiGraphic* g : byPath) {
      // All entries share one flat canvas array and each keeps its slice: after an entry with one
      // canvas, a graphic below two gets first 1 and count 2.
      const size_t first = m_graphicCanvases.size();
      for (GameObject* o = g->gameObject(); o; o = o->parent())
        if (auto* c = o->get<Canvas>()) m_graphicCanvases.push_back(c);
      m_graphicsByPath.push_back(
          {g, g->gameObject()->getInParent<Canvas>(), first, m_graphicCanvases.size() - first});
    }
  }
  m_graphicsKeyed.clear();
  for (const GraphicEntry& e : m_graphicsByPath) {
    UiGraphic* g = e.graphic;
    // As UiGraphic::isShown, with the canvases above kept.
    bool shown = g->isActiveAndEnabled() && g->raycastTarget;
    // Enabled flags are read here at each call, because toggling a canvas need not change the
    // structure version that guards the cache.
    for (size_t i = 0; i < e.canvasCount && shown; ++i)
      shown = m_graphicCanvases[e.firstCanvas + i]->enabled();
    if (shown && g->rectTransform())
      m_graphicsKeyed.push_back({e.canvas ? e.canvas->sortOrder : 0, g});
  }
  // Highest sort order comes first and ties keep path order: keys 0, 5, 0 become 5, 0, 0 with the
  // two zeros in their former order.
  std::stable_sort(m_graphicsKeyed.begin(), m_graphicsKeyed.end(),
                   [](const auto& a, const auto& b) { return b.first < a.first; });
  m_graphicsShown.clear();
  for (const auto& [_, g] : m_graphicsKeyed) m_graphicsShown.push_back(g);
  return m_graphicsShown;
}

void UiInput::refreshLayouts() {
  for (UiGridLayout* g : World::get().findAll<UiGridLayout>())
    if (g->enabled()) g->layout();
}

std::vector<UiGraphic*> UiInput::hitsAt(glm::vec2 p) {
  refreshLayouts();
  // The hits go into a list of their own, since the one from shownGraphics is overwritten by the
  // next call, which an event handler may cause.
  std::vector<UiGraphic*> out;
  // Graphics without a RectTransform were already dropped by shownGraphics, so the rectangle is
  // used without a null check.
  for (UiGraphic* g : get().shownGraphics())
    if (g->rectTransform()->containsScreenPoint(p)) out.push_back(g);
  return out;
}

bool UiInput::pointerDown(const Touch& pointer) {
  auto hits = hitsAt(pointer.position);
  if (hits.empty()) return false;
  GameObject* top = hits.front()->gameObject();
  Press press;
  press.down = Ref<GameObject>(downHandler(top));
  press.click = Ref<GameObject>(clickHandler(top));
  press.drag = Ref<GameObject>(dragHandler(top));
  press.pressPosition = press.last = pointer.position;
  // The press is stored even when all three handlers are null, so the finger is tracked until its
  // release. It is stored before Down is delivered, so a reset made by a handler clears it too.
  m_presses.begin(pointer.fingerId, press);
  PointerEvent e{PointerEventKind::Down, pointer.fingerId, pointer.position, {0, 0},
                 pointer.position,       press.down.get()};
  deliver(press.down.get(), e);
  return true;
}

void UiInput::pointerMove(const Touch& pointer) {
  Press* found = m_presses.find(pointer.fingerId);
  if (!found) return;
  Press& press = *found;
  glm::vec2 delta = pointer.position - press.last;
  // Updated before the target is checked, so a target that was inactive for some moves gets only
  // the latest step as its delta, not the whole distance missed.
  press.last = pointer.position;
  GameObject* target = press.drag.get();
  if (!live(target)) return;
  PointerEvent e{PointerEventKind::BeginDrag,
                 pointer.fingerId,
                 pointer.position,
                 delta,
                 press.pressPosition,
                 target};
  // The first move sends BeginDrag and then Drag with the same delta: a press at x 100 moved to
  // 108 gives 8 in both.
  if (!press.dragging) {
    press.dragging = true;
    deliver(target, e);
  }
  e.kind = PointerEventKind::Drag;
  deliver(press.drag.get(), e);
}

void UiInput::pointerUp(const Touch& pointer, bool canceled) {
  // The press is taken out and held by value before anything is delivered, so a handler that calls
  // reset does not pull it away during the release.
  std::optional<Press> ended = m_presses.end(pointer.fingerId);
  if (!ended) return;
  const Press& press = *ended;
  PointerEvent e{PointerEventKind::Up,          pointer.fingerId,    pointer.position,
                 pointer.position - press.last, press.pressPosition, press.down.get()};
  deliver(press.down.get(), e);
  if (!canceled && press.click) {
    // Tested again after Up was delivered, since its handlers may have moved or hidden graphics.
    // The release may be over a different graphic than the press, as long as both lead to the same
    // click handler.
    auto hits = hitsAt(pointer.position);
    if (!hits.empty() && clickHandler(hits.front()->gameObject()) == press.click.get()) {
      e.kind = PointerEventKind::Click;
      e.target = press.click.get();
      deliver(press.click.get(), e);
    }
  }
  // Sent for a canceled touch as well, so a drag that has begun is also ended. It comes after any
  // Click.
  if (press.dragging && press.drag) {
    e.kind = PointerEventKind::EndDrag;
    e.target = press.drag.get();
    deliver(press.drag.get(), e);
  }
}

void UiInput::reset() {
  m_presses.clear();
}

GameObject* UiInput::objectAt(glm::vec2 point) const {
  auto hits = hitsAt(point);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

void UiInput::collectTargets(std::vector<PointerTarget>& out) const {
  refreshLayouts();
  std::vector<GameObject*> seen;
  for (UiGraphic* g : shownGraphics()) {
    GameObject* handler = clickHandler(g->gameObject());
    // The drag handler is only a fallback, so a slider inside a button is listed as the button.
    if (!handler) handler = dragHandler(g->gameObject());
    // Several graphics can lead to one handler, such as a button's picture and label; the topmost
    // one lists it and the rest are skipped.
    if (!handler || std::find(seen.begin(), seen.end(), handler) != seen.end()) continue;
    seen.push_back(handler);
    auto* rt = handler->get<RectTransform>();
    PointerTarget t;
    t.object = handler;
    t.rect = rt ? rt->screenRect() : g->rectTransform()->screenRect();
    auto* sel = handler->get<UiSelectable>();
    // A trigger has no interactable flag, so an object with only a trigger counts as clickable.
    t.clickable = sel ? sel->isInteractable() : true;
    t.kind = handler->get<UiButton>()   ? "UiButton"
             : handler->get<UiToggle>() ? "UiToggle"
             : handler->get<UiSlider>() ? "UiSlider"
                                        : "UiEventTrigger";
    out.push_back(t);
  }
}

const std::string* UiInput::textSourceOf(const GameObject& object) const {
  if (auto* t = object.get<UiText>()) return &t->text;
  return nullptr;
}

std::optional<float> UiInput::valueOf(const GameObject& object) const {
  // The first match wins: an object with both a slider and an image reports the slider's value.
  if (auto* s = object.get<UiSlider>()) return s->value();
  if (auto* i = object.get<UiImage>()) return i->fillAmount();
  if (auto* t = object.get<UiToggle>()) return t->isOn() ? 1.0f : 0.0f;
  return std::nullopt;
}

void UiInput::dump(std::string& out) const {
  refreshLayouts();
  for (GameObject* root : World::get().objects()) {
    if (root->parent()) continue;
    bool any = false;
    // A tree without any canvas or rectangle is left out. One that has some is listed with its
    // plain objects too, so the indentation still shows the parents.
    for (GameObject* d : root->descendants(true))
      if (d->get<Canvas>() || d->get<RectTransform>()) any = true;
    if (!any) continue;
    for (GameObject* d : root->descendants(true)) {
      int depth = 0;
      for (GameObject* g = d->parent(); g; g = g->parent()) ++depth;
      // Two spaces plus two per level: a root gets 2 and its grandchild 6.
      std::string line(static_cast<size_t>(2 + depth * 2), ' ');
      line += d->name();
      std::string kinds;
      auto add = [&](bool has, const char* k) {
        if (has) kinds += kinds.empty() ? k : std::string(" ") + k;
      };
      auto* canvas = d->get<Canvas>();
      add(canvas, "Canvas");
      add(d->get<UiButton>(), "UiButton");
      add(d->get<UiToggle>(), "UiToggle");
      add(d->get<UiSlider>(), "UiSlider");
      add(d->get<UiImage>(), "UiImage");
      add(d->get<UiText>(), "UiText");
      add(d->get<UiGridLayout>(), "UiGridLayout");
      if (!kinds.empty()) line += " [" + kinds + "]";
      if (canvas && !canvas->enabled()) line += " hidden";
      if (auto* rt = d->get<RectTransform>()) line += " " + rectText(rt->screenRect());
      if (auto t = textOf(*d)) line += " \"" + text::replaceAll(*t, "\r\n", "\\n") + "\"";
      if (auto* s = d->get<UiSlider>()) line += " value=" + text::formatFloat(s->value());
      if (auto* t = d->get<UiToggle>()) line += t->isOn() ? " on" : " off";
      if (auto* sel = d->get<UiSelectable>(); sel && !sel->isInteractable()) line += " disabled";
      out += line + "\n";
    }
  }
}

} // namespace engine

/*
 * Turns touches into press, drag, release and click events, and reports what is on screen and
 * clickable. pointerDown() stores the topmost object by finger id; pointerMove() and pointerUp()
 * go to that stored object wherever the finger is, and only the click tests the position again.
 * Handlers may hide or destroy the object, so it is checked again before messages and listener
 * calls. Hit tests and target lists share one cached, sorted list of hit boxes.
 */
#include "engine/widgets/widget_input.h"

#include "engine/input/rect_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/text.h"
#include "engine/input/hierarchy_order.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/hit_box.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_events.h"
#include "engine/widgets/widget_root.h"

namespace engine {

namespace {

// What currentSender() and currentDelta() report; null and zero while nothing is being delivered.
struct Sending {
  GameObject* object = nullptr;
  glm::vec2 delta{0.0f};
};
Sending& sending() {
  static Sending s;
  return s;
}

// Sets the sender for the duration of one delivery; deliveries may nest.
class SenderScope {
public:
  SenderScope(GameObject& o, glm::vec2 delta) : m_previous(sending()) { sending() = {&o, delta}; }
  // Puts back what an outer delivery had set, so its remaining handlers still read their own
  // object and movement.
  ~SenderScope() { sending() = m_previous; }

private:
  Sending m_previous;
};

// Starts at the object itself, so a panel on the same object clips it too.
bool insideClipping(GameObject& o, glm::vec2 p) {
  for (GameObject* g = &o; g; g = g->parent())
    if (auto* panel = g->get<Panel>())
      if (!panel->clipContains(p)) return false;
  return true;
}

bool liveAndActive(GameObject* o) {
  return o && !o->isDestroyed() && o->activeInHierarchy();
}

bool blocked(GameObject& o) {
  if (auto* b = o.get<Button>(); b && !b->interactive()) return true;
  if (auto* s = o.get<Slider>(); s && !s->enabled()) return true;
  return false;
}

// A press on a slider's thumb drives the slider.
GameObject* eventTarget(GameObject* hit) {
  // Climbs from the hit's parent, so the thumb need not be a direct child of the bar; a hit box
  // that is no slider's thumb stays its own target.
  for (GameObject* g = hit ? hit->parent() : nullptr; g; g = g->parent())
    if (auto* s = g->get<Slider>())
      if (s->thumb.get() == hit) return g;
  return hit;
}

} // namespace

WidgetInput::WidgetInput() {
  Input::addHandler(this);
}

WidgetInput::~WidgetInput() {
  // Input was given a raw pointer in the constructor, so it must be taken back before this object
  // goes.
  Input::removeHandler(this);
}

WidgetInput& WidgetInput::get() {
  World& w = World::get();
  if (auto* s = w.system<WidgetInput>()) return *s;
  return *w.addSystem(std::make_unique<WidgetInput>());
}

GameObject* WidgetInput::currentSender() {
  return sending().object;
}

glm::vec2 WidgetInput::currentDelta() {
  return sending().delta;
}

std::vector<GameObject*> WidgetInput::hitsAt(glm::vec2 p) {
  std::vector<GameObject*> out;
  for (HitBox* h : get().sortedHitBoxes())
    if (h->contains(p) && insideClipping(*h->gameObject(), p)) out.push_back(h->gameObject());
  return out;
}

GameObject* WidgetInput::hitAt(glm::vec2 p) {
  auto hits = hitsAt(p);
  return hits.empty() ? nullptr : hits.front();
}

bool WidgetInput::pointerDown(const Touch& pointer) {
  GameObject* hit = eventTarget(hitAt(pointer.position));
  if (!hit) return false;
  // Settled once, here: a button disabled at the press gets nothing from this touch, even if it is
  // enabled before the finger lifts.
  Press press{Ref<GameObject>(hit), !blocked(*hit)};
  m_presses.begin(pointer.fingerId, press);
  if (!press.deliver) return true;
  SenderScope scope(*hit, {0, 0});
  // The code called below may destroy the object, so the message and the listeners go through this
  // reference instead of the raw pointer.
  Ref<GameObject> o(hit);
  if (auto* b = hit->get<Button>()) b->notifyPress(true);
  if (auto* s = hit->get<Slider>()) s->pointerPressed(true, pointer.position);
  if (liveAndActive(o.get())) World::get().send(*o, "OnPress", true);
  if (liveAndActive(o.get()))
    if (auto* e = o->get<WidgetEvents>()) e->onPress.invoke(true);
  return true;
}

void WidgetInput::pointerMove(const Touch& pointer) {
  Press* press = m_presses.find(pointer.fingerId);
  if (!press || !press->deliver) return;
  GameObject* o = press->object.get();
  // Tested at each move: a button disabled in mid-drag gets no more drags, and its scroll view
  // stands still, until it is enabled again.
  if (!liveAndActive(o) || blocked(*o)) return;
  Ref<GameObject> keep(o);
  SenderScope scope(*o, pointer.deltaPosition);
  // A slider keeps the drag for itself, so one inside a scroll view does not scroll it. Either
  // acts before OnDrag is sent, so receivers see the new state.
  if (auto* s = o->get<Slider>()) {
    s->pointerDragged(pointer.position);
  } else if (auto* sv = o->getInParent<ScrollView>()) {
    sv->scroll(pointer.deltaPosition);
  }
  if (liveAndActive(keep.get())) World::get().send(*keep, "OnDrag");
  if (liveAndActive(keep.get()))
    if (auto* e = keep->get<WidgetEvents>()) e->onDrag.invoke(pointer.deltaPosition);
}

void WidgetInput::pointerUp(const Touch& pointer, bool canceled) {
  std::optional<Press> press = m_presses.end(pointer.fingerId);
  if (!press) return;
  GameObject* o = press->object.get();
  if (!press->deliver || !liveAndActive(o)) return;
  Ref<GameObject> keep(o);
  auto* button = o->get<Button>();
  // Read before the release handlers run. An object disabled since the press skips the messages,
  // but its button and slider are still told, which clears the slider's held flag.
  bool wasInteractive = !blocked(*o);
  SenderScope scope(*o, {0, 0});
  if (button) button->notifyPress(false);
  if (auto* s = o->get<Slider>()) s->pointerPressed(false, pointer.position);
  if (!wasInteractive) return;
  World& w = World::get();
  if (liveAndActive(keep.get())) w.send(*keep, "OnPress", false);
  if (liveAndActive(keep.get()))
    if (auto* e = keep->get<WidgetEvents>()) e->onPress.invoke(false);
  if (liveAndActive(keep.get())) w.send(*keep, "OnRelease");
  if (liveAndActive(keep.get()))
    if (auto* e = keep->get<WidgetEvents>()) e->onRelease.invoke();
  // A cancelled touch has had its release by now but makes no click.
  if (canceled || !liveAndActive(keep.get())) return;
  // Hit-tests again, since the finger may have left or a release handler may have covered or
  // disabled the object. Lifting over a slider's thumb counts as the slider.
  if (eventTarget(hitAt(pointer.position)) != keep.get() || blocked(*keep)) return;
  w.send(*keep, "OnClick");
  if (liveAndActive(keep.get()))
    if (auto* e = keep->get<WidgetEvents>()) e->onClick.invoke();
  // The button's own bindings come last and are skipped when a click receiver has hidden or
  // destroyed the object.
  if (liveAndActive(keep.get()))
    if (auto* b = keep->get<Button>()) b->notifyClick();
}

const std::vector<HitBox*>& WidgetInput::sortedHitBoxes() const {
  const uint64_t structure = World::get().lookups().structureVersion();
  if (structure != m_hitBoxStructure) {
    m_hitBoxStructure = structure;
    // Sorted by path alone, stably: the sort by depth below, stable too, then orders by depth,
    // path and finding order, as one sort by depth and path would.
    const std::vector<HitBox*> all = World::get().findAll<HitBox>();
    std::vector<HitBox*> byPath = HierarchyOrder::topmostFirst(all, [](HitBox&) { return 0; });
    m_hitBoxesByPath.clear();
    m_hitBoxPanels.clear();
    for (HitBox* h : byPath) {
      GameObject& o = *h->gameObject();
      // Each entry names its panels as a range in the shared list: a first box under two panels
      // gets start 0 and count 2, the next under one gets start 2 and count 1. Indexes stay good
      // while the list grows.
      const size_t first = m_hitBoxPanels.size();
      for (GameObject* g = &o; g; g = g->parent())
        if (auto* panel = g->get<Panel>()) m_hitBoxPanels.push_back(panel);
      m_hitBoxesByPath.push_back({h, o.get<Widget>(), o.getInParent<Panel>(), o.get<Button>(),
                                  o.get<Slider>(), first, m_hitBoxPanels.size() - first});
    }
  }
  // Gathered in path order on each call, since a changed depth leaves the structure version alone.
  // A missing panel or widget counts as depth 0.
  m_hitBoxesKeyed.clear();
  for (const HitBoxEntry& e : m_hitBoxesByPath)
    if (e.box->enabled())
      m_hitBoxesKeyed.push_back(
          {{e.panel ? e.panel->depth : 0, e.widget ? e.widget->depth : 0}, &e});
  // The structure must match too: after a rebuild the entry pointers may have the same addresses
  // yet stand for other boxes.
  if (m_sortedStructure == structure && m_hitBoxesKeyed == m_hitBoxesSortedFrom)
    return m_hitBoxesSorted;
  m_sortedStructure = structure;
  m_hitBoxesSortedFrom = m_hitBoxesKeyed;
  // Larger keys first, panel depth before widget depth: (2, 0) comes ahead of (1, 50). Stability
  // keeps the path order among equal keys.
  std::stable_sort(m_hitBoxesKeyed.begin(), m_hitBoxesKeyed.end(),
                   [](const auto& a, const auto& b) { return b.first < a.first; });
  m_hitBoxesSorted.clear();
  m_entriesSorted.clear();
  for (const auto& [_, entry] : m_hitBoxesKeyed) {
    m_hitBoxesSorted.push_back(entry->box);
    m_entriesSorted.push_back(entry);
  }
  return m_hitBoxesSorted;
}

void WidgetInput::reset() {
  // Later moves and releases of fingers still down find no press and do nothing.
  m_presses.clear();
  sending() = {};
}

GameObject* WidgetInput::objectAt(glm::vec2 point) const {
  return eventTarget(hitAt(point));
}

bool WidgetInput::takesClick(const HitBoxEntry& e) const {
  if ((e.button && !e.button->interactive()) || (e.slider && !e.slider->enabled())) return false;
  std::optional<glm::vec2> centre;
  for (size_t i = 0; i < e.panelCount; ++i) {
    const Panel* panel = m_hitBoxPanels[e.firstPanel + i];
    if (panel->clipping == PanelClipping::None) continue;
    if (!centre) {
      const glm::vec4 r = e.box->screenBounds();
      centre = glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    }
    if (!panel->clipContains(*centre)) return false;
  }
  return true;
}

void WidgetInput::collectTargets(std::vector<PointerTarget>& out) const {
  // Called to refresh m_entriesSorted, which runs parallel to the returned list.
  sortedHitBoxes();
  for (const HitBoxEntry* e : m_entriesSorted) {
    PointerTarget& t = out.emplace_back();
    t.object = e->box->gameObject();
    t.rect = e->box->screenBounds();
    t.clickable = takesClick(*e);
    t.kind = e->slider ? "Slider" : e->button ? "Button" : "HitBox";
  }
}

void WidgetInput::collectClickable(std::vector<GameObject*>& out) const {
  sortedHitBoxes();
  for (const HitBoxEntry* e : m_entriesSorted)
    if (takesClick(*e)) out.push_back(e->box->gameObject());
}

const std::string* WidgetInput::textSourceOf(const GameObject& object) const {
  if (auto* f = object.get<InputField>()) return &f->text();
  if (auto* l = object.get<Label>()) return &l->text;
  return nullptr;
}

std::optional<float> WidgetInput::valueOf(const GameObject& object) const {
  // A bar's value wins over the fill amount of a sprite on the same object.
  if (auto* p = object.get<ProgressBar>()) return p->value();
  if (auto* s = object.get<Sprite>()) return s->fillAmount();
  return std::nullopt;
}

void WidgetInput::dump(std::string& out) const {
  World& w = World::get();
  auto isUi = [](const GameObject& o) {
    return o.get<Widget>() || o.get<HitBox>() || o.get<Button>() || o.get<ProgressBar>() ||
           o.get<Panel>() || o.get<ScrollView>() || o.get<Grid>() || o.get<WidgetRoot>();
  };
  for (GameObject* root : w.objects()) {
    if (root->parent()) continue;
    bool any = false;
    for (GameObject* d : root->descendants(true))
      if (isUi(*d)) any = true;
    if (!any) continue;
    for (GameObject* d : root->descendants(true)) {
      // A plain object with children is printed too, so the indented tree keeps its middle levels;
      // plain leaves are dropped.
      if (!isUi(*d) && !d->childCount()) continue;
      int depth = 0;
      for (GameObject* g = d->parent(); g; g = g->parent()) ++depth;
      std::string line(static_cast<size_t>(2 + depth * 2), ' ');
      line += d->name();
      std::string kinds;
      auto add = [&](bool has, const char* k) {
        if (has) kinds += kinds.empty() ? k : std::string(" ") + k;
      };
      add(d->get<WidgetRoot>(), "Root");
      add(d->get<Panel>(), "Panel");
      add(d->get<ScrollView>(), "ScrollView");
      add(d->get<Grid>(), "Grid");
      add(d->get<Button>(), "Button");
      add(d->get<Slider>() != nullptr, "Slider");
      // A slider is a progress bar as well, so it is left out here to avoid being named twice.
      add(d->get<ProgressBar>() && !d->get<Slider>(), "ProgressBar");
      add(d->get<Label>(), "Label");
      add(d->get<Sprite>(), "Sprite");
      add(d->get<InputField>(), "InputField");
      if (!kinds.empty()) line += " [" + kinds + "]";
      if (auto* wd = d->get<Widget>()) line += " " + rectText(wd->screenRect());
      if (auto t = textOf(*d)) line += " \"" + text::replaceAll(*t, "\r\n", "\\n") + "\"";
      if (auto* s = d->get<Sprite>(); s && !s->spriteName.empty())
        line += " sprite=" + s->spriteName;
      if (auto* p = d->get<ProgressBar>()) line += " value=" + text::formatFloat(p->value());
      if (auto* b = d->get<Button>(); b && !b->interactive()) line += " disabled";
      out += line + "\n";
    }
  }
}

} // namespace engine

/*
 * Turns injected touch, key, mouse and scroll events into one frame's state and hands the pointers
 * to the registered handlers. The injecting calls only queue; input() applies the queues, with at
 * most one press or release per finger, key and mouse button in a step, and leaves the rest for
 * later steps. The first handler that accepts a pointer's start owns it until its release, and
 * afterwards all handlers are told what was released. While an ad covers the screen, queued events
 * are dropped and whatever was held is let go.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/input/active_names.h"
#include "engine/input/clickable_names.h"
#include "engine/platform/ad_network_client.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {

// Never destroyed: systems that hold a handler unregister from the world's destructor, which
// runs after function-local statics made later than the world are gone.
std::vector<PointerHandler*>& handlerList() {
  static auto* list = new std::vector<PointerHandler*>();
  return *list;
}

// Beside the handler list rather than in the system, so that a reader asking many names a frame
// does not look the system up for each; emptied by Input::reset.
ActiveNames& activeNameIndex() {
  static auto* names = new ActiveNames();
  return *names;
}

// Beside it for the same reason; emptied by Input::reset.
ClickableNames& clickableNameList() {
  static auto* names = new ClickableNames();
  return *names;
}

} // namespace

Input::Input() = default;
Input::~Input() = default;

Input& Input::get() {
  World& w = World::get();
  if (auto* s = w.system<Input>()) return *s;
  return *w.addSystem(std::make_unique<Input>());
}

// An index out of range logs a warning and gives a default Touch.
Touch Input::touch(int index) const {
  if (index < 0 || index >= touchCount()) {
    log::warning("input: touch index " + std::to_string(index) + " out of range");
    return {};
  }
  return m_touches[static_cast<size_t>(index)];
}

bool Input::mouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && m_mouse[static_cast<size_t>(button)].held;
}
bool Input::mouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && m_mouse[static_cast<size_t>(button)].down;
}
bool Input::mouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && m_mouse[static_cast<size_t>(button)].up;
}

void Input::touchBegin(int fingerId, float x, float y) {
  m_pendingTouches.push_back({EventKind::Begin, fingerId, {x, y}, true});
}
void Input::touchMove(int fingerId, float x, float y) {
  m_pendingTouches.push_back({EventKind::Move, fingerId, {x, y}, true});
}
void Input::touchEnd(int fingerId) {
  // No position is known here, so the finger ends where it last was.
  m_pendingTouches.push_back({EventKind::End, fingerId, {0, 0}, false});
}
void Input::touchEnd(int fingerId, float x, float y) {
  m_pendingTouches.push_back({EventKind::End, fingerId, {x, y}, true});
}
void Input::touchCancel(int fingerId) {
  m_pendingTouches.push_back({EventKind::Cancel, fingerId, {0, 0}, false});
}

// Both events are queued at once, but applyTouchEvents holds the end back: the touch is Began in
// one input step and Ended in the next.
int Input::tap(float x, float y) {
  int id = freeFingerId();
  touchBegin(id, x, y);
  touchEnd(id);
  return id;
}

namespace {

// Accepts the object's name, its whole path, or the path's end after a slash: "Panel/Ok" matches
// "Root/Panel/Ok" but not "Root/SubPanel/Ok", where 'b' precedes the match. The size test keeps
// the index of that preceding character from going below zero.
bool nameMatches(const GameObject& o, const std::string& name) {
  if (o.name() == name) return true;
  std::string path = o.path();
  if (path == name) return true;
  return path.size() > name.size() && path[path.size() - name.size() - 1] == '/' &&
         path.compare(path.size() - name.size(), name.size(), name) == 0;
}

} // namespace

// The first match wins, in handler order and then in the order each handler lists its targets.
// Targets without an object have no name to match and are passed over.
std::optional<PointerTarget> Input::findClickable(const std::string& widgetPath) {
  std::vector<PointerTarget> targets;
  for (PointerHandler* h : handlerList()) h->collectTargets(targets);
  for (auto& t : targets)
    if (t.clickable && t.object && nameMatches(*t.object, widgetPath)) return t;
  return std::nullopt;
}

int Input::tapWidget(const std::string& widgetPath) {
  auto t = findClickable(widgetPath);
  if (!t) {
    log::warning("input: no active clickable widget \"" + widgetPath + "\"");
    return -1;
  }
  // The rectangle holds x, y, width and height, so this taps its centre: x 100 with width 40 gives
  // 120.
  return tap(t->rect.x + t->rect.z * 0.5f, t->rect.y + t->rect.w * 0.5f);
}

bool Input::fingerDown(int fingerId) const {
  for (auto& t : m_touches)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      return true;
  // A queued event of either kind reserves the finger, so freeFingerId does not hand out an id
  // whose tap is still waiting.
  for (auto& e : m_pendingTouches)
    if (e.fingerId == fingerId) return true;
  return false;
}

int Input::freeFingerId() const {
  for (int id = 0;; ++id)
    if (!fingerDown(id)) return id;
}

// The press and the release reach the key in two successive input steps, since applyButtons takes
// one change per key in a step.
void Input::pressKey(Key key) {
  m_pendingKeys.push_back({static_cast<int>(key), true});
  m_pendingKeys.push_back({static_cast<int>(key), false});
}
void Input::setKeyHeld(Key key, bool held) {
  m_pendingKeys.push_back({static_cast<int>(key), held});
}
// Only the last position set before the input step counts, whereas scroll amounts add up.
void Input::setMousePosition(glm::vec2 position) {
  m_pendingMousePosition = position;
}
void Input::setMouseButton(int button, bool held) {
  if (button < 0 || button >= kMouseButtons) {
    log::warning("input: no mouse button " + std::to_string(button));
    return;
  }
  m_pendingMouse.push_back({button, held});
}
void Input::scroll(float amount) {
  m_pendingScroll += amount;
}

void Input::addHandler(PointerHandler* handler) {
  auto& list = handlerList();
  // A handler listed twice would be offered each pointer twice.
  if (std::find(list.begin(), list.end(), handler) != list.end()) return;
  list.push_back(handler);
  // Higher priority is asked first; the stable sort keeps handlers of equal priority in the order
  // they were added.
  std::stable_sort(list.begin(), list.end(), [](PointerHandler* a, PointerHandler* b) {
    return a->priority() > b->priority();
  });
  // The new layer may answer a kept text first.
  activeNameIndex() = {};
}

void Input::removeHandler(PointerHandler* handler) {
  auto& list = handlerList();
  list.erase(std::remove(list.begin(), list.end(), handler), list.end());
  // A text kept from the removed handler must not be given again.
  activeNameIndex() = {};
}

const std::vector<PointerHandler*>& Input::handlers() {
  return handlerList();
}

void Input::applyTouchEvents() {
  // Lifted touches stay readable for one frame and leave here, before new events are applied, so
  // the same finger can begin again in this step.
  m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                 [](const Touch& t) {
                                   return t.phase == TouchPhase::Ended ||
                                          t.phase == TouchPhase::Canceled;
                                 }),
                  m_touches.end());
  // Runs parallel to m_touches: a begin appends to both and nothing is erased below, so
  // previous[i] belongs to m_touches[i].
  std::vector<glm::vec2> previous;
  for (auto& t : m_touches) {
    previous.push_back(t.position);
    t.phase = TouchPhase::Stationary;
  }
  std::set<int> changed; // fingers that already began or ended this frame
  std::vector<TouchEvent> later;
  for (auto& e : m_pendingTouches) {
    // Once a finger has begun or ended, its further events wait in order. Begin, move and end
    // queued together give Began in this step, then the move and Ended in the next. No press is
    // lost by starting and ending within one frame.
    if (changed.count(e.fingerId)) {
      later.push_back(e);
      continue;
    }
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    switch (e.kind) {
    case EventKind::Begin:
      // An event that does not fit the finger's state is dropped with a warning and does not count
      // as its change for this step.
      if (it != m_touches.end()) {
        log::warning("input: finger " + std::to_string(e.fingerId) + " is already down");
        break;
      }
      m_touches.push_back(Touch{e.fingerId, e.position, {0, 0}, TouchPhase::Began});
      previous.push_back(e.position);
      changed.insert(e.fingerId);
      break;
    case EventKind::Move:
      if (it == m_touches.end()) {
        log::warning("input: finger " + std::to_string(e.fingerId) + " moved while up");
        break;
      }
      // Several moves in one step merge into the last position. The phase is settled below from
      // the total distance, so a move there and back leaves the touch Stationary.
      it->position = e.position;
      break;
    case EventKind::End:
    case EventKind::Cancel:
      if (it == m_touches.end()) {
        log::warning("input: finger " + std::to_string(e.fingerId) + " lifted while up");
        break;
      }
      if (e.hasPosition) it->position = e.position;
      it->phase = e.kind == EventKind::End ? TouchPhase::Ended : TouchPhase::Canceled;
      changed.insert(e.fingerId);
      break;
    }
  }
  m_pendingTouches = std::move(later);
  for (size_t i = 0; i < m_touches.size(); ++i) {
    Touch& t = m_touches[i];
    if (t.phase == TouchPhase::Began) {
      t.deltaPosition = {0, 0};
      continue;
    }
    // Ended and Canceled touches get a delta too, but keep their phase.
    t.deltaPosition = t.position - previous[i];
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f))
      t.phase = TouchPhase::Moved;
  }
}

// The down and up flags last one step. Each index takes one change per step, so a queued press and
// release give down now and up in the next.
void Input::applyButtons(std::vector<ButtonEvent>& pending, ButtonState* states, size_t count) {
  for (size_t i = 0; i < count; ++i) states[i].down = states[i].up = false;
  std::set<int> changed;
  std::vector<ButtonEvent> later;
  for (auto& e : pending) {
    if (e.index < 0 || static_cast<size_t>(e.index) >= count) continue;
    if (changed.count(e.index)) {
      later.push_back(e);
      continue;
    }
    ButtonState& s = states[e.index];
    // Repeating the present state is dropped without counting as a change, so holding a held key
    // gives no second down.
    if (s.held == e.held) continue;
    s.held = e.held;
    (e.held ? s.down : s.up) = true;
    changed.insert(e.index);
  }
  pending = std::move(later);
}

// Sends a pointer to its owner, which is chosen only when it begins; a pointer that no handler
// took then gets no move or up calls later.
void Input::routePointer(const Touch& pointer, std::vector<Touch>& released) {
  auto owner = m_owners.find(pointer.fingerId);
  switch (pointer.phase) {
  case TouchPhase::Began:
    // An owner left from an earlier press with this id would otherwise receive this one if no
    // handler takes it.
    if (owner != m_owners.end()) m_owners.erase(owner);
    for (auto* h : handlerList())
      if (h->pointerDown(pointer)) {
        m_owners[pointer.fingerId] = h;
        break;
      }
    break;
  case TouchPhase::Moved:
    if (owner != m_owners.end()) owner->second->pointerMove(pointer);
    break;
  case TouchPhase::Stationary:
    break;
  case TouchPhase::Ended:
  case TouchPhase::Canceled:
    if (owner != m_owners.end()) {
      PointerHandler* h = owner->second;
      // The entry goes before the call, so a handler whose pointerUp changes m_owners, for
      // instance through reset(), can't invalidate an iterator still in use.
      m_owners.erase(owner);
      h->pointerUp(pointer, pointer.phase == TouchPhase::Canceled);
    }
    // Owned or not, the pointer is listed, canceled ones included; receivers tell them apart by
    // phase.
    released.push_back(pointer);
    break;
  }
}

// Filters the queue before it becomes touches. While covered, nothing passes. A finger that began
// over the ad stays in m_swallowed, so its moves and lift are still dropped if the ad closes
// before it is raised.
void Input::dropCoveredTouchEvents(bool covered) {
  std::vector<TouchEvent> kept;
  for (auto& e : m_pendingTouches) {
    bool swallowed = m_swallowed.count(e.fingerId) > 0;
    if (!covered && !swallowed) {
      kept.push_back(e);
      continue;
    }
    switch (e.kind) {
    case EventKind::Begin:
      if (covered) {
        m_swallowed.insert(e.fingerId);
      } else {
        // A new touch after the ad closed: the finger is the game's again.
        m_swallowed.erase(e.fingerId);
        kept.push_back(e);
      }
      break;
    case EventKind::Move:
      break;
    case EventKind::End:
    case EventKind::Cancel:
      m_swallowed.erase(e.fingerId);
      break;
    }
  }
  m_pendingTouches = std::move(kept);
}

// Queued changes are discarded and each held button reports up once; as held is then false, the
// next covered step reports nothing.
void Input::releaseCovered(std::vector<ButtonEvent>& pending, ButtonState* states, size_t count) {
  pending.clear();
  for (size_t i = 0; i < count; ++i) {
    states[i].down = false;
    states[i].up = states[i].held;
    states[i].held = false;
  }
}

void Input::input() {
  World& world = World::get();
  const auto* ads = world.system<AdNetworkClient>();
  const bool covered = ads && ads->coversScreen();
  // Must come before applyTouchEvents, or touches on the ad would begin in the game.
  dropCoveredTouchEvents(covered);
  applyTouchEvents();
  if (covered) {
    // The ad took the fingers that were down when it opened.
    for (auto& t : m_touches) {
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
      // Routing below passes this to the owner as a canceled pointerUp, and the next step removes
      // the touch.
      t.phase = TouchPhase::Canceled;
      // The finger may still be on the glass, so its later moves and lift have to be dropped as
      // well.
      m_swallowed.insert(t.fingerId);
    }
    releaseCovered(m_pendingKeys, m_keys.data(), m_keys.size());
    releaseCovered(m_pendingMouse, m_mouse.data(), m_mouse.size());
  } else {
    applyButtons(m_pendingKeys, m_keys.data(), m_keys.size());
    applyButtons(m_pendingMouse, m_mouse.data(), m_mouse.size());
  }
  // Taken before the position is overwritten, or it would be zero.
  m_mouseDelta = m_pendingMousePosition - m_mousePosition;
  m_mousePosition = m_pendingMousePosition;
  m_scroll = m_pendingScroll;
  m_pendingScroll = 0;

  // A copy: handlers may inject further input while they run.
  std::vector<Touch> touches = m_touches;
  std::vector<Touch> released;
  for (auto& t : touches) routePointer(t, released);

  // The left button acts as one more pointer, with kMousePointerId as its finger; the other
  // buttons are not routed.
  const ButtonState& left = m_mouse[0];
  Touch mouse{kMousePointerId, m_mousePosition, m_mousePosition - m_lastMousePointer,
              TouchPhase::Stationary};
  if (left.down) {
    mouse.phase = TouchPhase::Began;
    mouse.deltaPosition = {0, 0};
  } else if (left.up) {
    // Released by a covering ad, not over the widget.
    mouse.phase = covered ? TouchPhase::Canceled : TouchPhase::Ended;
  } else if (left.held && mouse.deltaPosition != glm::vec2(0.0f)) {
    mouse.phase = TouchPhase::Moved;
  }
  // On release held is already false, so up has to be tested too or the owner would miss its
  // pointerUp.
  if (left.down || left.held || left.up) routePointer(mouse, released);
  m_lastMousePointer = m_mousePosition;

  // Called even when nothing was released, which lets a handler such as GuiSystem clear its
  // previous points.
  for (auto* h : handlerList()) h->afterPointers(released);
}

// Owners are forgotten without a pointerUp, and the handlers themselves stay registered.
void Input::reset() {
  m_touches.clear();
  m_pendingTouches.clear();
  m_owners.clear();
  m_swallowed.clear();
  m_keys = {};
  m_pendingKeys.clear();
  m_mouse = {};
  m_pendingMouse.clear();
  m_mousePosition = m_pendingMousePosition = m_mouseDelta = m_lastMousePointer = {0, 0};
  m_scroll = m_pendingScroll = 0;
  activeNameIndex() = {};
  clickableNameList() = {};
}

ActiveNames& Input::activeNames() {
  return activeNameIndex();
}

ClickableNames& Input::clickableNames() {
  return clickableNameList();
}

} // namespace engine

#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/key.h"
#include "engine/input/pointer_handler.h"
#include "engine/input/touch.h"
#include "engine/scene/world.h"

namespace engine {

class ActiveNames;
class ClickableNames;

// Touches, keys and the mouse as the game reads them in one frame, and the routing of pointers
// to the UI layers. Owned by the world as a built-in system; reach it with Input::get().
//
// Injected events (tests, scripts, the runner) queue up and take effect at the next input step
// (frame step 5). Each finger, key or button changes phase at most once per frame, so a begin
// and an end injected together give Began in one frame and Ended in the next. Main thread only.
//
// While the simulated ad network shows a full-screen ad (AdNetworkClient::coversScreen), the ad
// takes the input, as it does on a phone: touches down when it opens are cancelled, held keys
// and mouse buttons are released, and what is injected meanwhile never reaches the game. A finger
// that went down on the ad stays the ad's until it is lifted, even after the ad closed.
class Input : public System {
public:
  static constexpr int kMouseButtons = 3;

  Input();
  ~Input() override;

  static Input& get();

  // --- touches of this frame, ordered by touch-down ---
  int touchCount() const { return static_cast<int>(m_touches.size()); }
  // A default touch (and a warning) for an index out of range.
  Touch touch(int index) const;
  const std::vector<Touch>& touches() const { return m_touches; }

  // --- keys ---
  bool keyDown(Key key) const { return m_keys[index(key)].down; }
  bool key(Key key) const { return m_keys[index(key)].held; }
  bool keyUp(Key key) const { return m_keys[index(key)].up; }
  bool backKeyDown() const { return keyDown(Key::Escape); }

  // --- mouse ---
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  glm::vec2 mousePosition() const { return m_mousePosition; }
  // Movement since the previous frame, in pixels (the "Mouse X"/"Mouse Y" axes).
  glm::vec2 mouseDelta() const { return m_mouseDelta; }
  float scrollWheel() const { return m_scroll; }

  // --- injection ---
  void touchBegin(int fingerId, float x, float y);
  void touchMove(int fingerId, float x, float y);
  void touchEnd(int fingerId);
  void touchEnd(int fingerId, float x, float y);
  void touchCancel(int fingerId);
  // A touch down now and up one frame later; returns the finger id used.
  int tap(float x, float y);
  // A real touch at the centre of the topmost active clickable widget named `widgetPath` (an
  // object name or the end of its path, "Store/Back") in any UI layer: down now, up one frame
  // later. Returns the finger id, or -1 (and a warning) when there is no such widget.
  int tapWidget(const std::string& widgetPath);
  // The topmost active clickable widget of that name, as tapWidget finds it.
  static std::optional<PointerTarget> findClickable(const std::string& widgetPath);
  // A finger id not down and not pending.
  int freeFingerId() const;
  // True while the finger is down or has a begin pending.
  bool fingerDown(int fingerId) const;
  // Down at the next input step, up at the one after.
  void pressKey(Key key);
  void setKeyHeld(Key key, bool held);
  void setMousePosition(glm::vec2 position);
  void setMouseButton(int button, bool held);
  void scroll(float amount);

  // --- UI layers ---
  static void addHandler(PointerHandler* handler);
  static void removeHandler(PointerHandler* handler);
  static const std::vector<PointerHandler*>& handlers();
  // The active objects by name, kept between a reader's looks (see ActiveNames).
  static ActiveNames& activeNames();
  // The names of the clickable widgets, kept between a reader's looks (see ClickableNames).
  static ClickableNames& clickableNames();

  void input() override;
  void reset() override;

private:
  enum class EventKind { Begin, Move, End, Cancel };
  struct TouchEvent {
    EventKind kind;
    int fingerId;
    glm::vec2 position;
    bool hasPosition;
  };
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct ButtonEvent {
    int index;
    bool held;
  };

  static size_t index(Key key) { return static_cast<size_t>(key); }
  void applyTouchEvents();
  void applyButtons(std::vector<ButtonEvent>& pending, ButtonState* states, size_t count);
  void routePointer(const Touch& pointer, std::vector<Touch>& released);
  // Drops the pending touch events that belong to the covering ad (all of them while it covers).
  void dropCoveredTouchEvents(bool covered);
  // While covered: pending events are dropped and held buttons are released.
  static void releaseCovered(std::vector<ButtonEvent>& pending, ButtonState* states, size_t count);

  std::vector<Touch> m_touches;
  std::vector<TouchEvent> m_pendingTouches;
  std::map<int, PointerHandler*> m_owners;
  // Fingers that went down on a covering ad (or were down when it opened) and are not lifted.
  std::set<int> m_swallowed;

  std::array<ButtonState, static_cast<size_t>(Key::Count)> m_keys{};
  std::vector<ButtonEvent> m_pendingKeys;

  std::array<ButtonState, kMouseButtons> m_mouse{};
  std::vector<ButtonEvent> m_pendingMouse;
  glm::vec2 m_mousePosition{0.0f};
  glm::vec2 m_pendingMousePosition{0.0f};
  glm::vec2 m_mouseDelta{0.0f};
  glm::vec2 m_lastMousePointer{0.0f};
  float m_scroll = 0;
  float m_pendingScroll = 0;
};

} // namespace engine

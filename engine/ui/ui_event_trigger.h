#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class GameObject;

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

// One pointer event of the engine UI layer. Positions are screen pixels (origin bottom-left);
// `delta` is the movement since the previous event of this pointer.
struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Down;
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  GameObject* target = nullptr;
};

// Code-side handlers of pointer events on one object of the engine UI layer, in the order they
// were added. A trigger makes its object the handler of the kinds it has entries for.
class UiEventTrigger : public Component {
public:
  using Callback = std::function<void(const PointerEvent&)>;
  struct Entry {
    PointerEventKind kind;
    Callback callback;
  };

  std::vector<Entry> entries;

  void add(PointerEventKind kind, Callback callback) {
    entries.push_back({kind, std::move(callback)});
  }
  bool handles(PointerEventKind kind) const;
  void fire(const PointerEvent& event) const;

  // The object's trigger, added when missing.
  static UiEventTrigger& of(GameObject& object);
};

} // namespace engine

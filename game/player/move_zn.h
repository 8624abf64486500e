#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_event_trigger.h"

namespace engine {
class GameObject;
}

// A drag area of the engine UI layer that keeps the last drag delta. Nothing reads what it
// keeps; it stays so that the scenes that carry it load as authored.
class MoveZn : public engine::Component {
public:
  // The last created instance.
  static engine::Ref<MoveZn> Instance;
  static void resetStatics();

  // The last drag delta, in screen pixels; 0 once the drag ends.
  float lookX = 0;
  float lookY = 0;

  // Appends one entry of that kind to the object's event trigger (added when missing).
  static void AddTriggersListener(engine::GameObject& object, engine::PointerEventKind kind,
                                  std::function<void(const engine::PointerEvent&)> action);
  void OnDrag(const engine::PointerEvent& event);
  void OnDragEnd(const engine::PointerEvent& event);

  void awake() override;
};

/*
 * Registers two pointer handlers on its own object at awake: a drag stores its delta, and the end
 * of the drag zeroes it.
 */
#include "game/player/move_zn.h"

#include "engine/scene/game_object.h"

engine::Ref<MoveZn> MoveZn::Instance;

void MoveZn::resetStatics() {
  Instance.reset();
}

void MoveZn::AddTriggersListener(engine::GameObject& object, engine::PointerEventKind kind,
                                 std::function<void(const engine::PointerEvent&)> action) {
  engine::UiEventTrigger::of(object).add(kind, std::move(action));
}

void MoveZn::awake() {
  Instance = this;
  // The handlers hold a Ref instead of a raw pointer, so an event that arrives after the component
  // is gone finds null and does nothing.
  engine::Ref<MoveZn> self = this;
  AddTriggersListener(*gameObject(), engine::PointerEventKind::Drag,
                      [self](const engine::PointerEvent& e) {
                        if (MoveZn* zn = self.get()) zn->OnDrag(e);
                      });
  AddTriggersListener(*gameObject(), engine::PointerEventKind::EndDrag,
                      [self](const engine::PointerEvent& e) {
                        if (MoveZn* zn = self.get()) zn->OnDragEnd(e);
                      });
  lookX = 0;
  lookY = 0;
}

void MoveZn::OnDrag(const engine::PointerEvent& event) {
  // Overwrites instead of adding up: deltas of 3 and then 5 leave 5.
  lookX = event.delta.x;
  lookY = event.delta.y;
}

void MoveZn::OnDragEnd(const engine::PointerEvent&) {
  lookX = 0;
  lookY = 0;
}

/*
 * Turns a click, from the pointer or from code, into the code listeners and then the scene
 * bindings, and gathers the buttons that are active under a root or in the whole world.
 */
#include "engine/ui/ui_button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void UiButton::click() {
  if (!isInteractable()) return;
  // A listener may destroy this button, so the bindings, which are its member, are read only while
  // the reference still holds.
  Ref<UiButton> self(this);
  onClick.invoke();
  if (self) invokeAll(clickBindings);
}

void UiButton::pointerClick(const PointerEvent&) {
  click();
}

std::vector<UiButton*> UiButton::activeButtons(GameObject* root) {
  std::vector<UiButton*> out;
  auto collect = [&](GameObject& top) {
    for (GameObject* o : top.descendants(true))
      for (UiButton* b : o->getAll<UiButton>())
        if (b->isActiveAndEnabled()) out.push_back(b);
  };
  if (root) {
    if (!root->isDestroyed() && root->activeInHierarchy()) collect(*root);
    return out;
  }
  for (GameObject* o : World::get().objects())
    if (!o->parent()) collect(*o);
  return out;
}

void UiButton::describe(ClassBuilder<UiButton>& b) {
  b.field("onClick", &UiButton::clickBindings).method("Click", &UiButton::click);
}

} // namespace engine

/*
 * Exposes the interactable flag as a described field; the pressed state is not among them.
 */
#include "engine/ui/ui_selectable.h"

namespace engine {

void UiSelectable::describe(ClassBuilder<UiSelectable>& b) {
  b.field("interactable", &UiSelectable::interactable);
}

} // namespace engine

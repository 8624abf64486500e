/*
 * Registers the text and its font size as named fields.
 */
#include "engine/ui/ui_text.h"

#include "engine/scene/world.h"

namespace engine {

void UiText::describe(ClassBuilder<UiText>& b) {
  b.field("text", &UiText::text).field("fontSize", &UiText::fontSize);
}

} // namespace engine

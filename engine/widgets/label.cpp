/*
 * Registers the shown text as a named field.
 */
#include "engine/widgets/label.h"

#include "engine/scene/world.h"

namespace engine {

void Label::describe(ClassBuilder<Label>& b) {
  b.field("text", &Label::text);
}

} // namespace engine

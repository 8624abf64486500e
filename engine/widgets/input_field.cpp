/*
 * Holds a text and copies it into a label on each setText; awake repeats the call to show text
 * stored earlier.
 */
#include "engine/widgets/input_field.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void InputField::setText(std::string t) {
  m_text = std::move(t);
  // Without an object the text is only stored.
  if (!label && gameObject()) label = Ref<Label>(gameObject()->get<Label>());
  if (label) label->setText(m_text);
}

void InputField::awake() {
  setText(m_text);
}

struct InputFieldFields {
  static std::string InputField::*text() { return &InputField::m_text; }
};

void InputField::describe(ClassBuilder<InputField>& b) {
  b.field("label", &InputField::label).field("text", InputFieldFields::text());
}

} // namespace engine

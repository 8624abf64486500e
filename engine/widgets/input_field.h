#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/widgets/label.h"

namespace engine {

// A text the player can type. Its text is shown by `label` (the object's own label when not
// set). Typing itself is not simulated: scripts and tests set the text.
class InputField : public Component {
public:
  Ref<Label> label;

  const std::string& text() const { return m_text; }
  void setText(std::string t);

  void awake() override;
  static void describe(ClassBuilder<InputField>& b);

private:
  friend struct InputFieldFields;
  std::string m_text;
};

} // namespace engine

#pragma once

#include <string>

#include "engine/ui/ui_graphic.h"

namespace engine {

// A text of the engine UI layer, kept exactly as written.
class UiText : public UiGraphic {
public:
  using Base = UiGraphic;

  std::string text;
  int fontSize = 14;

  const std::string& getText() const { return text; }
  void setText(std::string t) { text = std::move(t); }

  static void describe(ClassBuilder<UiText>& b);
};

} // namespace engine

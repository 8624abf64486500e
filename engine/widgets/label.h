#pragma once

#include <string>

#include "engine/widgets/widget.h"

namespace engine {

// A widget showing text. The text is kept exactly as written, line breaks ("\r\n") included.
class Label : public Widget {
public:
  using Base = Widget;

  std::string text;

  const std::string& getText() const { return text; }
  void setText(std::string t) { text = std::move(t); }

  static void describe(ClassBuilder<Label>& b);
};

} // namespace engine

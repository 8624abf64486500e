#pragma once

#include "engine/scene/component.h"

// A kit test scene's helper: when it starts it opens the consent dialog and, over it, the terms
// dialog, and writes the consent answer to the log. Main thread only.
class Test : public engine::Component {
public:
  static constexpr const char* kStudioUrl = "https://tavik.example/";

  void start() override;
  static void describe(engine::ClassBuilder<Test>& c);
};

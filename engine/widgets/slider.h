#pragma once

#include "engine/widgets/progress_bar.h"

namespace engine {

// A progress bar the player drags: a press sets the value from the touch position along the
// bar's widget, and dragging follows the finger. `held()` is true from the press to the release.
// Adds a HitBox to its object when there is none.
class Slider : public ProgressBar {
public:
  using Base = ProgressBar;

  bool held() const { return m_held; }

  // Called by the toolkit's input.
  void pointerPressed(bool pressed, glm::vec2 screenPoint);
  void pointerDragged(glm::vec2 screenPoint);

  void awake() override;
  void onDisable() override { m_held = false; }

private:
  bool m_held = false;
};

} // namespace engine

#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class ProgressBar;
} // namespace engine

// The armory's mission loading screen: follows GameR::async and lets the mission scene in once
// it has nearly loaded. State PROGRESS. Reached through its static.
class ProgressUI : public engine::Component {
public:
  static engine::Ref<ProgressUI> progressUIScript;

  engine::Ref<engine::GameObject> progressUI;
  engine::Ref<engine::ProgressBar> slider;

  void ShowProgressUI();
  void CompleteSlider();

  void awake() override;
  void onDestroy() override;
  void onDrawPass() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<ProgressUI>& c);

private:
  bool m_completing = false;
};

#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class UiSlider;
}

// The small overlay shown while the app-open manager waits for an ad: a bar that fills in 5 s
// of game time and closes the overlay, with a safety close ("HideS") at 5.5 s. One component on
// the template "OpenAppLoading", made on first use and kept across scene loads. Main thread only.
class OpenAppLoading : public engine::Component {
public:
  static constexpr const char* kTemplate = "OpenAppLoading";
  static constexpr double kSafetyCloseSeconds = 5.5;

  static engine::Ref<OpenAppLoading> Instance;
  // No overlay; the install and every test reset call it.
  static void resetStatics();

  static void Show();
  void Hide();
  void HideS();

  float Progress() const;

  void onEnable() override;
  void update() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<OpenAppLoading>& c);

  engine::Ref<engine::UiSlider> m_Slider;

private:
  void SetBar(float value);

  bool m_IsCanClose = false;
  float time = 0;
  float m_Bar = 0;
};

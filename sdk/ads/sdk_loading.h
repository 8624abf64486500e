#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
class UiText;
} // namespace engine

namespace ZnSDK {

// The kit's "Loading..." overlay with a spinner, shown while the kit waits for an ad. When its
// wait runs out it shows the caller's tips text, and 2 s later (or at a tap after the wait) it
// hides and runs the caller's time-out action once. It counts unscaled time, so a paused game
// does not stop it. One component on the template "SdkLoading", made on first use and kept
// across scene loads. Main thread only.
class SdkLoading : public engine::Component {
public:
  using Action = std::function<void()>;
  static constexpr const char* kTemplate = "SdkLoading";
  static constexpr const char* kLoadingText = "Loading...";

  static SdkLoading* Instance();
  // No overlay; the install and every test reset call it.
  static void resetStatics();

  static void Show(std::optional<std::string> timeOutTips, float timeIndex, Action timeOutAction);
  static void Hide();
  // True while hidden, also before the first Show.
  static bool IsHide();
  // The tap handler: closes the overlay, but only once the wait has run out.
  static void ClickHide();

  bool IsTimeOut() const { return m_IsTimeOut; }
  float TimeIndex() const { return timeIndex; }
  // The overlay's text as shown now.
  std::string Text() const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<SdkLoading>& c);

private:
  void ClickHideMethod() { ClickHide(); }

  engine::Transform* loadAni = nullptr;
  float timeIndex = 0;
  engine::Ref<engine::UiText> txtLoading;
  bool m_IsTimeOut = false;
  std::optional<std::string> m_TimeOutTips;
  Action m_TimeOutAction;
  bool m_IsHided = true;
};

} // namespace ZnSDK

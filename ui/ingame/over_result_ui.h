#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
} // namespace engine

// The short banner that opens the end of a mission ("YOU WIN!", "TIME UP", "YOU FAIL"). After
// 1.7 s it asks for an interstitial and then hands on to the result panel (won) or the revive
// offer (lost). Reached through its static. Main thread only.
class OverResultUI : public engine::Component {
public:
  static engine::Ref<OverResultUI> overResultUIScript;
  static constexpr float kBannerSeconds = 1.7f;

  engine::Ref<engine::GameObject> overResultUIObj;
  engine::Ref<engine::Label> result;
  // "CtnBtn": hidden at start and never shown by the game itself.
  engine::Ref<engine::GameObject> ctnBtn;

  // Shows or hides the banner; `win` is not read, the banner reads GameManagerR::bWin.
  void Show(bool bShow, bool win, int reason);
  // Reached by the timed call "ShowCtnBtn": asks for the interstitial.
  void ShowCtnBtn();
  // The interstitial's continuation: hides the banner and opens the next screen.
  void ShowCtnBtn2();
  // The banner's buttons, by name.
  void ResponseBtn(const std::string& name);

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen, installed once by installIngameUi().
  static void route();
  static void describe(engine::ClassBuilder<OverResultUI>& c);
};

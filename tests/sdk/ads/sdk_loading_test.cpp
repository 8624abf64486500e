/*
 * Pins the timing of the SdkLoading overlay, which is one shared instance with static Show and
 * Hide. Show starts a wait of the given length, then a closing phase of about 2 s with the tips,
 * and at its end the overlay hides and runs the action. A tap during the closing phase ends it
 * early, Hide cancels the action, and a new Show replaces the old one.
 */
#include "sdk/ads/sdk_loading.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_button.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using ZnSDK::SdkLoading;

constexpr const char* kTips = "Ad Load Failed, Please Try Again Later!";

class SdkLoadingTest : public ads::testing::AdsTest {
protected:
  int actions = 0;
  void show(std::optional<std::string> tips = std::string(kTips)) {
    SdkLoading::Show(std::move(tips), 5, [this] { ++actions; });
  }
  // Usable only after a Show, because the instance does not exist before the first one.
  SdkLoading& overlay() { return *SdkLoading::Instance(); }
};

TEST_F(SdkLoadingTest, IsMadeFromItsTemplateWithTheNamedChildren) {
  EXPECT_TRUE(SdkLoading::IsHide());
  SdkLoading::Hide(); // nothing to hide yet
  show();
  ASSERT_NE(SdkLoading::Instance(), nullptr);
  engine::GameObject* object = overlay().gameObject();
  EXPECT_EQ(object->name(), "SdkLoading");
  EXPECT_TRUE(object->isPersistent());
  EXPECT_TRUE(object->activeInHierarchy());
  EXPECT_EQ(overlay().Text(), "Loading...");
  EXPECT_NE(object->findChild("ImgLoading/ImgLoadBg/ImgLoad"), nullptr);
  EXPECT_TRUE(logs.errors().empty());
}

TEST_F(SdkLoadingTest, WaitShowsLoadingThenTheTipsThenRunsTheActionOnce) {
  struct Case {
    std::optional<std::string> tips;
    std::string textAfterWait;
  };
  // With a 5 s wait the text is checked at 4.9 s and 5.1 s, the end at 6.9 s and 7.1 s. Without
  // tips the closing phase lasts as long, but the text stays.
  for (auto& c : {Case{std::string(kTips), kTips}, Case{std::nullopt, "Loading..."}}) {
    actions = 0;
    show(c.tips);
    advance(4.9);
    EXPECT_EQ(overlay().Text(), "Loading...");
    advance(0.2);
    EXPECT_EQ(overlay().Text(), c.textAfterWait);
    advance(1.8);
    EXPECT_FALSE(SdkLoading::IsHide());
    EXPECT_EQ(actions, 0);
    advance(0.2);
    EXPECT_TRUE(SdkLoading::IsHide());
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(overlay().IsTimeOut());
    // Hiding switches the object off without destroying it, so overlay() still works afterwards.
    EXPECT_FALSE(overlay().gameObject()->activeSelf());
    advance(5);
    EXPECT_EQ(actions, 1);
  }
}

TEST_F(SdkLoadingTest, ACallerHideDropsTheAction) {
  show();
  advance(3);
  SdkLoading::Hide();
  advance(10);
  EXPECT_EQ(actions, 0);
  EXPECT_FALSE(overlay().IsTimeOut());
}

TEST_F(SdkLoadingTest, ATapClosesOnlyAfterTheWait) {
  show();
  advance(3);
  overlay().gameObject()->get<engine::UiButton>()->click();
  EXPECT_FALSE(SdkLoading::IsHide());
  // The first tap at 3 s fell inside the wait and did nothing. This one comes at 6 s, in the
  // closing phase: it runs the action but does not count as a time-out.
  advance(3);
  overlay().gameObject()->get<engine::UiButton>()->click();
  EXPECT_TRUE(SdkLoading::IsHide());
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(overlay().IsTimeOut());
}

TEST_F(SdkLoadingTest, ASecondShowRestartsTheWaitAndDropsTheFirstAction) {
  show();
  advance(4);
  int second = 0;
  SdkLoading::Show(std::nullopt, 5, [&second] { ++second; });
  // The count starts again at the second Show, 4 s in, so its action runs about 11 s after the
  // first Show. The first action would have been due at 7 s, within this step.
  advance(6.9);
  EXPECT_EQ(second, 0);
  advance(0.2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(actions, 0);
}

TEST_F(SdkLoadingTest, CountsUnscaledTimeAndSpins) {
  engine::Time::setTimeScale(0);
  show();
  engine::Transform& spinner =
      overlay().gameObject()->findChild("ImgLoading/ImgLoadBg/ImgLoad")->transform();
  glm::quat before = spinner.localRotation();
  // Game time stands still for the whole 7.2 s, so both the time-out and the spinner's turn must
  // come from unscaled time.
  advance(7.2);
  EXPECT_EQ(actions, 1);
  EXPECT_NE(spinner.localRotation(), before);
  engine::Time::setTimeScale(1);
}

} // namespace

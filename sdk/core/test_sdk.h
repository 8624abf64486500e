#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "sdk/core/isdk.h"

namespace ZnSDK {
class FireBaseMgr;
}

// The kit test scene's controller: starts the kit at its first frame and offers one button
// handler per kit feature, so that each ad format, the self-promotion panels, the consent and
// terms dialogs and the store actions can be tried by hand. Each handler writes its line to the
// debug log. Main thread only.
class TestSDK : public engine::Component {
public:
  // The game's callback object the kit is started with; the game sets the factory once for the
  // process (configuration, not state: it survives test resets).
  using CallbackFactory = std::function<std::shared_ptr<ZnSDK::ISDK>()>;
  static void SetCallbackFactory(CallbackFactory factory);

  // Where the in-scene self-promotion banners go.
  engine::Ref<engine::GameObject> Panel;
  // A text of the scene that no step writes.
  engine::Ref<engine::GameObject> txtResult;

  void start() override;

  void Rate();
  void ShowFullads();
  void ShowReward();
  void ShowAppOpen();
  void ShowBanner();
  void ShowBanner2();
  void HideBanner();
  void GDPR();
  void TermService();
  void ShowPrivacy();
  void GDPRAccpet(bool result);
  void EnableEvent();
  void DisableEvent();
  void EnableMediationTestSuite();
  void LoadPlayScene();
  void LoadMenuScene();
  void ShowSelfFullAds();
  void ShowFullSelfAds();
  void ShowFullCenterSelfAds();
  void ShowSelfRewardAds();
  void ShowBannerSelfAds();
  void ShowBigBannerSelfAds();
  void ShowBannerSelfAdsCanvas();
  void ShowMoreSelfAds();
  void ShowSelfAdMarket();
  void ShowIconSelfAds();

  static void describe(engine::ClassBuilder<TestSDK>& c);
};

// A test scene's controller that opens the more-games panel with its exit button.
class TestSelfAds : public engine::Component {
public:
  void start() override;
  static void describe(engine::ClassBuilder<TestSelfAds>& c);
};

// A test scene's controller with an analytics manager of its own, made and never started.
class TestFirebase : public engine::Component {
public:
  ~TestFirebase() override;
  void start() override;
  void InitFirebase();
  void FetchData();
  ZnSDK::FireBaseMgr* FireBaseMgr() const { return m_FireBaseMgr.get(); }
  static void describe(engine::ClassBuilder<TestFirebase>& c);

private:
  std::unique_ptr<ZnSDK::FireBaseMgr> m_FireBaseMgr;
};

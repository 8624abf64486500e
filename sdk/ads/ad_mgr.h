#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/sequence.h"

namespace ZnSDK::Config {
class SDKConfig;
}

class AppOpenManager;

namespace ZnSDK::Ad {

class BannerManager;
class BannerManager2;
class InterstitialManager;
class RewardManager;

// The ad layer: one component on the persistent object "AdMgr", started once by the kit's
// start-up. It builds the five managers, settles consent (the consent dialog on the first run,
// with a 2 s fallback), starts the ad network once with a 60 s time-out, then requests the
// first ads, and runs the interstitial and rewarded reload timers. It also hosts the units'
// request time-outs. Every timer counts real time. Main thread only; the network's completion
// comes on the client's thread and is handed over to the dispatcher.
//
// Until the player has answered the consent question every request is non-personalised, also
// those made after the fallback start; the consent keys are flushed when written.
class AdMgr : public engine::Component {
public:
  static constexpr const char* EU = "EU";
  static constexpr const char* SureEU = "SureEU";
  static constexpr const char* EU_AcceptPersonalizedAds = "EU_AcceptPersonalizedAds";
  static constexpr double kConsentFallbackSeconds = 2.0;
  static constexpr double kInitializeTimeOutSeconds = 60.0;

  AdMgr();
  ~AdMgr() override;

  static AdMgr* Instance();
  // No manager, and the consent keys read again from the store; the install and every test reset
  // call it.
  static void resetStatics();

  void Init(Config::SDKConfig& sdkConfig);
  // Init has run.
  bool IsInited() const { return m_SdkConfig != nullptr; }

  Ad::BannerManager* BannerManager() const { return m_BannerManager.get(); }
  Ad::BannerManager2* BannerManager_2() const { return m_BannerManager_2.get(); }
  Ad::InterstitialManager* InterstitialManager() const { return m_InterstitialManager.get(); }
  Ad::RewardManager* RewardManager() const { return m_RewardManager.get(); }
  ::AppOpenManager* AppOpenManager() const { return m_AppOpenManager.get(); }

  void SetNpa(bool isNpa);

  static bool IsSureEU();
  static void set_IsSureEU(bool value);
  static bool IsEU();
  static void set_IsEU(bool value);
  static bool IsEUAccpetPersonalizedAds();
  static void set_IsEUAccpetPersonalizedAds(bool value);

  // Shows the consent dialog; the callback receives its answer.
  static void ShowGDPRConsentDialogAndWait(std::function<void(bool)> callback);
  // Shows the terms dialog; closing it runs the consent step again.
  void ShowTermsService();
  void LoadAdsEx();

  // The ad network start has been asked / the first loads have run.
  bool IsInitMobileAds() const { return m_IsInitMobileAds; }
  bool IsLoadAds() const { return m_IsLoadAds; }

  void onDestroy() override;
  static void describe(engine::ClassBuilder<AdMgr>& c);

private:
  // The steps of the ad layer's start. The start flags and the two timer handles below are its
  // state, and Enter is the one place that writes them. A step may be asked more than once (a
  // late completion, the consent answer after the fallback, the terms dialog asking again); the
  // flags keep the network start, the first loads and LoadAds to one run each.
  enum class Phase {
    BuildingManagers, // Init: the managers are made and the first loads armed again.
    AskingConsent,    // The EEA question and the dialog are out; the 2 s fallback runs.
    StartingNetwork,  // The ad network client starts, once; the 60 s time-out runs.
    NetworkStarted,   // Started or timed out: managers marked started, then the first loads, once.
    LoadingAds,       // The first requests go out a frame later; once per run, LoadAdsEx too.
  };
  void Enter(Phase next);

  void CreateAdManager(bool isNpa);
  void RequestGDRPOrCreateAndLoads();
  void AskGDRP();
  void RequestGDRP(bool isGDPRApplicable);
  void GDRPAccpet(bool accepted);
  void StartMobileAds();
  void SetAdInited();
  void LoadAds();
  static engine::Routine InitMobileAdsTimeOut(engine::Ref<AdMgr> self);
  static engine::Routine InitializeTimeOut(engine::Ref<AdMgr> self);
  static engine::Routine LoadAdsNextFrame(engine::Ref<AdMgr> self);
  static engine::Routine StartTimeLoadRewardAd(engine::Ref<AdMgr> self, float time);

  Config::SDKConfig* m_SdkConfig = nullptr;
  bool m_IsExecuteLoadMobileAds = false;
  engine::Seq ie_InitializeTimeOut;
  engine::Seq ie_InitMobileAdsTimeOut;
  bool m_IsInitMobileAds = false;
  std::shared_ptr<Ad::BannerManager> m_BannerManager;
  std::shared_ptr<Ad::BannerManager2> m_BannerManager_2;
  std::shared_ptr<Ad::InterstitialManager> m_InterstitialManager;
  std::shared_ptr<Ad::RewardManager> m_RewardManager;
  std::shared_ptr<::AppOpenManager> m_AppOpenManager;
  bool m_IsLoadAds = false;
  std::optional<engine::RealSeconds> m_WaitForSecondsRealtime;
  std::vector<float> m_LoadTimes{30.0f, 60.0f};
  int m_LoadTimeIndex = 0;
};

} // namespace ZnSDK::Ad

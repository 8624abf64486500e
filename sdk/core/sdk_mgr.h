#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "sdk/core/fire_base_remote_config.h"
#include "sdk/core/isdk.h"

namespace ZnSDK {

class FireBaseMgr;
namespace Config {
class SDKConfig;
}
namespace SelfAds {
class SelfAdsMgr;
}
namespace Ad {
class AdMgr;
class InterstitialManagerBase;
} // namespace Ad

// The one object through which the game uses the kit: a component on the persistent object
// "SDKMgr". The game starts the kit once with InitSDK; from then on the facade forwards to the
// kit's tools, analytics and ad layer. Main thread only; the one handler another thread may
// call, the fetch-result handler, only posts to the dispatcher.
class SDKMgr : public engine::Component {
public:
  static constexpr const char* SelfGamesConfigKey = "SelfGamesConfig";
  static constexpr const char* InitSDKFirst = "InitSDKFirst";

  // The first SDKMgr among the loaded objects, else a new persistent object "SDKMgr".
  static SDKMgr* Instance();
  // No manager; the install and every test reset call it.
  static void resetStatics();

  // True while the preference key "InitSDKFirst" does not exist.
  bool IsInitSDKFirst() const;
  // Stores the value and writes it as 0 or 1 under "InitSDKFirst".
  void set_IsInitSDKFirst(bool value);

  // Starts the kit; every later call does nothing.
  void InitSDK(std::shared_ptr<ISDK> sDK, Config::SDKConfig& sdkConfig);
  // Reads "appConfig.json" from the packaged streaming assets and applies it.
  void InitAppConfig();

  bool IsInitedSDK() const { return m_IsInitedSDK; }
  ZnSDK::FireBaseMgr* FireBaseMgr() const { return m_FireBaseMgr; }
  SelfAds::SelfAdsMgr* SelfAdsMgr() const;
  Config::SDKConfig* SDKConfig() const { return m_SDKConfig; }
  Ad::AdMgr* AdMgr() const;
  ISDK* SDK() const { return m_SDK.get(); }
  // The handler built at start for a remote-configuration fetch (the start-up does not fetch).
  const RemoteConfig::FireBaseRemoteConfig::RemoteConfigFetchCallBack& FetchResultHandler() const {
    return m_FetchResultHandler;
  }

  // Ad operations over the ad layer's managers; each does nothing without its manager, except
  // ShowInterstitial, which then runs showNextAction at once. The main banner is hidden while
  // an interstitial shows and shown again when it closes.
  void ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd);
  void HideBanner();
  void ShowBanner_2(const std::string& adPos, bool isNoFillShowSelfAd);
  void HideBanner_2();
  void ShowInterstitial(Ad::InterstitialManagerBase* interstitialManager, const std::string& adPos,
                        std::function<void()> showNextAction, bool isNoFillShowSelfAd,
                        float showInterstitialCDTime);
  void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction,
                        bool isNoFillShowSelfAd, float showInterstitialCDTime);
  // rewardAction runs at most once, when the player has earned the reward.
  void ShowReward(std::function<void()> rewardAction, const std::string& adPos,
                  bool isNoFillShowSelfAd, const std::string& timeOutTips);
  void ShowAppOpen(const std::string& adPos);
  // The consent dialog; its answer goes to GDPRAccpet.
  void ShowGDPRConsentDialogAndWait();
  static void ShowGDPRConsentDialogAndWait1();
  // The consent dialog again for a player of the consent region, else the privacy page.
  static void ShowPrivacy();
  // Stores the answer and switches every ad manager to non-personalised requests after a no.
  static void GDPRAccpet(bool result);

  // Analytics event by name.
  static void Event(const std::string& name);
  static void Rate();
  static void Download(const std::string& package);
  static void ShareOther();
  static void MoreGame();

  // Regaining focus offers an app-open ad, unless a full-screen ad has just closed.
  void onApplicationFocus(bool focused) override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<SDKMgr>& c);

private:
  void onFetchResult(RemoteConfig::FireBaseRemoteConfig::LastFetchStatus status);

  ZnSDK::FireBaseMgr* m_FireBaseMgr = nullptr;
  engine::Ref<SelfAds::SelfAdsMgr> m_SelfAdsMgr;
  Config::SDKConfig* m_SDKConfig = nullptr;
  engine::Ref<Ad::AdMgr> m_AdMGr;
  std::shared_ptr<ISDK> m_SDK;
  bool m_IsInitedSDK = false;
  bool m_IsInitSDKFirst = false;
  bool m_TmpHideBanner = false;
  RemoteConfig::FireBaseRemoteConfig::RemoteConfigFetchCallBack m_FetchResultHandler;
};

} // namespace ZnSDK

/*
 * Routes the game's ad requests to the matching manager of the ad layer and handles the consent
 * answer and the return of focus. The ad layer is looked up afresh through AdMgr(), which gives
 * null until InitSDK has set it, hence the checks before each use. Interstitials also carry a
 * state callback that shares m_TmpHideBanner with the manager, so that the main banner is hidden
 * and brought back once per showing.
 */
#include "sdk/core/sdk_mgr.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/ref.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/iad.h"
#include "sdk/ads/interstitial_manager_base.h"
#include "sdk/ads/reward_manager_base.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK {

void SDKMgr::ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd) {
  Ad::AdMgr* ads = AdMgr();
  if (ads && ads->BannerManager()) ads->BannerManager()->ShowBanner(adPos, isNoFillShowSelfAd);
}

void SDKMgr::HideBanner() {
  Ad::AdMgr* ads = AdMgr();
  if (ads && ads->BannerManager()) ads->BannerManager()->HideAd();
}

void SDKMgr::ShowBanner_2(const std::string& adPos, bool isNoFillShowSelfAd) {
  Ad::AdMgr* ads = AdMgr();
  if (ads && ads->BannerManager_2()) ads->BannerManager_2()->ShowBanner(adPos, isNoFillShowSelfAd);
}

void SDKMgr::HideBanner_2() {
  Ad::AdMgr* ads = AdMgr();
  if (ads && ads->BannerManager_2()) ads->BannerManager_2()->HideAd();
}

void SDKMgr::ShowInterstitial(Ad::InterstitialManagerBase* interstitialManager,
                              const std::string& adPos, std::function<void()> showNextAction,
                              bool isNoFillShowSelfAd, float showInterstitialCDTime) {
  // Each request starts with no banner counted as hidden, so a flag left set by an earlier showing
  // cannot block the next hide.
  m_TmpHideBanner = false;
  if (!interstitialManager) {
    if (showNextAction) showNextAction();
    return;
  }
  // The facade outlives every showing in the game, but a test world may destroy it first.
  engine::Ref<SDKMgr> self(this);
  auto stateAction = [self](Ad::AdState state) {
    SDKMgr* mgr = self.get();
    if (!mgr) return;
    Ad::AdMgr* ads = mgr->AdMgr();
    Ad::BannerManager* banners = ads ? ads->BannerManager() : nullptr;
    // Looked up on every state change, because the shown banner may have changed or gone since the
    // request was made.
    Ad::IAd* banner = banners ? banners->CurShowedAd() : nullptr;
    switch (state) {
    case Ad::AdState::OnAdOpening:
    case Ad::AdState::OnAdDidRecordImpression:
      // The banner manager is not told: it still counts the unit as its shown banner.
      if (!mgr->m_TmpHideBanner && banner) {
        mgr->m_TmpHideBanner = true;
        banner->Hide();
      }
      break;
    case Ad::AdState::OnAdClosed:
      // Only a banner hidden by this callback is shown again; with the flag unset, closing leaves
      // the banner alone.
      if (mgr->m_TmpHideBanner && banner) {
        mgr->m_TmpHideBanner = false;
        banner->Show("");
      }
      break;
    default:
      break;
    }
  };
  interstitialManager->ShowInterstitial(adPos, std::move(showNextAction), std::move(stateAction),
                                        isNoFillShowSelfAd, showInterstitialCDTime);
}

void SDKMgr::ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction,
                              bool isNoFillShowSelfAd, float showInterstitialCDTime) {
  Ad::AdMgr* ads = AdMgr();
  // Without an ad layer this passes a null manager, and the overload above then runs
  // showNextAction at once, so the game's flow continues.
  ShowInterstitial(ads ? ads->InterstitialManager() : nullptr, adPos, std::move(showNextAction),
                   isNoFillShowSelfAd, showInterstitialCDTime);
}

void SDKMgr::ShowReward(std::function<void()> rewardAction, const std::string& adPos,
                        bool isNoFillShowSelfAd, const std::string& timeOutTips) {
  Ad::AdMgr* ads = AdMgr();
  // rewardAction is dropped here without being run, so a caller must not wait on it as a sign that
  // the request has ended.
  if (!ads || !ads->RewardManager()) return;
  ads->RewardManager()->ShowReward(
      std::move(rewardAction), adPos, [](Ad::AdState) {}, isNoFillShowSelfAd, timeOutTips);
}

void SDKMgr::ShowAppOpen(const std::string& adPos) {
  Ad::AdMgr* ads = AdMgr();
  if (ads && ads->AppOpenManager()) ads->AppOpenManager()->ShowOpenAd(adPos);
}

} // namespace ZnSDK

namespace ZnSDK {

void SDKMgr::ShowGDPRConsentDialogAndWait() {
  // The callback captures nothing and calls a static method, so the answer can still be handled if
  // this component is gone by then.
  Ad::AdMgr::ShowGDPRConsentDialogAndWait([](bool result) { GDPRAccpet(result); });
}

void SDKMgr::ShowGDPRConsentDialogAndWait1() {
  Instance()->ShowGDPRConsentDialogAndWait();
}

void SDKMgr::ShowPrivacy() {
  if (Ad::AdMgr::IsEU())
    ShowGDPRConsentDialogAndWait1();
  else
    engine::Application::openUrl(Config::SDKConfig::Instance().Url_Privacy());
}

void SDKMgr::GDPRAccpet(bool result) {
  engine::log::info(std::string("GDPRAccpet Result: ") + (result ? "True" : "False"));
  Ad::AdMgr::set_IsEUAccpetPersonalizedAds(result);
  // The flag is inverted: a yes gives SetNpa(false), a no gives SetNpa(true). Before InitSDK there
  // is no ad manager, so only the stored answer above is updated. Instance() may create the
  // manager here.
  if (Ad::AdMgr* ads = Instance()->AdMgr()) ads->SetNpa(!result);
}

} // namespace ZnSDK

namespace ZnSDK {

void SDKMgr::onApplicationFocus(bool focused) {
  if (!focused) return;
  // The flag is cleared on the ad network's thread when a full-screen ad opens, so coming back
  // from that ad re-arms it instead of showing another.
  if (AppOpenManager::EnableShow.exchange(true)) ShowAppOpen("");
}

} // namespace ZnSDK

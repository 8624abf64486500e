/*
 * Turns the ad manager's request, show and hide calls into self-promotion panels, with one unit
 * class per ad format over a shared base. A request asks the format whether it loads, then posts
 * the outcome to the unit itself. A show runs the base step first, then opens a panel through
 * SelfAdsMgr and gives it a callback. States coming back through that callback are filtered,
 * posted again and handed to the base handlers. Interstitial formats keep a countdown that makes
 * some requests fail on purpose.
 */
#include "sdk/selfads/self_ads_units.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/selfads/sdk_self_ads.h"
#include "sdk/selfads/self_ads_mgr.h"

namespace ZnSDK::Ad::SelfAds {

namespace {

// Passed by every show here; it is separate from the manager's RefreshAdIntervalTime, so changing
// that field does not affect these units.
constexpr float kRefreshTime = 10.0f;

} // namespace

// Only the pointer unitWord is kept, so it must outlive the unit; the formats below pass string
// literals.
SelfAdsUnit::SelfAdsUnit(int id, std::string adUnitId, bool isNpa, Ad::ADType type,
                         const char* unitWord)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr), m_ADType(type), m_UnitWord(unitWord) {}

void SelfAdsUnit::RequestAd() {
  CreateAd();
  // Asked once per request and before posting, because the interstitial versions change their
  // countdown on each call.
  bool loads = NextRequestLoads();
  std::string word = m_UnitWord;
  Post([loads, word](AdBase& self) {
    auto& me = static_cast<SelfAdsUnit&>(self);
    if (loads) {
      engine::log::info("AD: " + word + " AdLoaded, Id:" + std::to_string(me.Id()));
      me.StepEvent(OnAdState::OnAdLoaded);
      me.HandleOnAdLoaded();
      return;
    }
    Analytics::Analytics::Event({ToString(EventType::AD), me.TypeName().substr(0, 1), "FL",
                                 "Id_" + std::to_string(me.Id())},
                                {2});
    me.HandleOnAdFailedToLoad();
  });
}

// Each handled state sends its step event before its handler runs; a state without a case is
// dropped.
void SelfAdsUnit::PostReport(Ad::AdState state) {
  std::string word = m_UnitWord;
  Post([state, word](AdBase& self) {
    auto& me = static_cast<SelfAdsUnit&>(self);
    std::string id = std::to_string(me.Id());
    switch (state) {
    case Ad::AdState::OnAdOpening:
      engine::log::info("AD: " + word + " AdOpened, Id:" + id);
      me.StepEvent(OnAdState::OnAdOpening);
      me.HandleOnAdOpening();
      break;
    case Ad::AdState::OnAdDidRecordImpression:
      engine::log::info("AD: " + word + " AdDidRecordImpression, Id:" + id);
      me.StepEvent(OnAdState::OnAdDidRecordImpression);
      me.HandleOnAdDidRecordImpression();
      break;
    case Ad::AdState::OnAdClosed:
      engine::log::info("AD: " + word + " AdClosed, Id:" + id);
      me.StepEvent(OnAdState::OnAdClosed);
      me.HandleOnAdClosed();
      break;
    case Ad::AdState::OnAdReward:
      me.StepEvent(OnAdState::OnUserEarnedReward);
      engine::log::info("AD: " + word + " UserEarnedReward, Id:" + id);
      me.HandleOnAdReward();
      break;
    default:
      break;
    }
  });
}

// A banner's impression is reported as its opening, so it runs HandleOnAdOpening and never the
// impression handler.
Ad::AdState SelfAdsUnit::ImpressionState() const {
  return m_ADType == Ad::ADType::Banner ? Ad::AdState::OnAdOpening
                                        : Ad::AdState::OnAdDidRecordImpression;
}

std::function<void(Ad::AdState)> SelfAdsUnit::PanelStates() {
  // The weak pointer lets a panel keep this callback after the unit is gone, when it does nothing.
  // The unit must already be owned by a shared_ptr here.
  std::weak_ptr<AdBase> unit = weak_from_this();
  return [unit](Ad::AdState state) {
    auto self = unit.lock();
    if (!self) return;
    auto& me = static_cast<SelfAdsUnit&>(*self);
    // A click is counted by the manager already; other states are not the unit's.
    if (state == Ad::AdState::OnAdDidRecordImpression)
      me.PostReport(me.ImpressionState());
    else if (state == Ad::AdState::OnAdClosed || state == Ad::AdState::OnAdReward)
      me.PostReport(state);
  };
}

Banner::Banner(int id, std::string adUnitId, bool isNpa, engine::AdSize adSize,
               engine::AdPosition adPosition)
    : SelfAdsUnit(id, std::move(adUnitId), isNpa, Ad::ADType::Banner, "Banner"), m_AdSize(adSize),
      m_AdPosition(adPosition) {}

void Banner::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  using ZnSDK::SelfAds::SdkSelfAds;
  SdkSelfAds::BannerSize size = m_AdSize == engine::AdSize::MediumRectangle
                                    ? SdkSelfAds::BannerSize::MediumRectangle
                                    : SdkSelfAds::BannerSize::Banner;
  // Any position other than Bottom or Center ends up at the top.
  SdkSelfAds::BannerPosition position = SdkSelfAds::BannerPosition::TOP;
  if (m_AdPosition == engine::AdPosition::Bottom)
    position = SdkSelfAds::BannerPosition::BOTTOM;
  else if (m_AdPosition == engine::AdPosition::Center)
    position = SdkSelfAds::BannerPosition::CENTER;
  // If creation returned null, the next show tries again.
  if (auto* widget = m_SdkSelfAds.get()) {
    widget->gameObject()->setActive(true);
    return;
  }
  if (auto* mgr = ZnSDK::SelfAds::SelfAdsMgr::Instance())
    m_SdkSelfAds =
        mgr->ShowBannerSelfAdCanvas(PanelStates(), position, size, std::nullopt, kRefreshTime);
}

// The widget is only deactivated, so the next Show can reuse it.
void Banner::Hide() {
  AdBase::Hide();
  if (auto* widget = m_SdkSelfAds.get()) widget->gameObject()->setActive(false);
}

Interstitial::Interstitial(int id, std::string adUnitId, bool isNpa)
    : SelfAdsUnit(id, std::move(adUnitId), isNpa, Ad::ADType::Itt, "Interstitial") {}

// With both counters starting at 1, the first request fails (1 to 0), the second loads and resets
// to 1, and so on alternately.
bool Interstitial::NextRequestLoads() {
  if (m_ShowCd != 0) {
    --m_ShowCd;
    return false;
  }
  m_ShowCd = m_InitShowCd;
  return true;
}

void Interstitial::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (auto* mgr = ZnSDK::SelfAds::SelfAdsMgr::Instance())
    mgr->ShowFullSelfAds(PanelStates(), std::nullopt, kRefreshTime);
}

InterstitialCenter::InterstitialCenter(int id, std::string adUnitId, bool isNpa)
    : SelfAdsUnit(id, std::move(adUnitId), isNpa, Ad::ADType::Itt, "Interstitial") {}

// With a reset value of 0 every request loads; a value of 2 would give one load, then two
// failures.
bool InterstitialCenter::NextRequestLoads() {
  if (m_ShowCd <= 0) {
    m_ShowCd = m_InitShowCd;
    return true;
  }
  --m_ShowCd;
  return false;
}

void InterstitialCenter::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (auto* mgr = ZnSDK::SelfAds::SelfAdsMgr::Instance())
    mgr->ShowFullCenterSelfAds(PanelStates(), std::nullopt, kRefreshTime);
}

Reward::Reward(int id, std::string adUnitId, bool isNpa)
    : SelfAdsUnit(id, std::move(adUnitId), isNpa, Ad::ADType::Reward, "Reward") {}

// The reward callback is empty because the reward arrives as the OnAdReward state through
// PanelStates.
void Reward::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (auto* mgr = ZnSDK::SelfAds::SelfAdsMgr::Instance())
    mgr->ShowRewardSelfAds(
        PanelStates(), [] {}, std::nullopt, kRefreshTime);
}

} // namespace ZnSDK::Ad::SelfAds

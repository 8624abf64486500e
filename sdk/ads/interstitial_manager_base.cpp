/*
 * Shows interstitials under a cooldown and lets the caller carry on afterwards. ShowInterstitial
 * stores the caller's actions, raises the loading overlay and starts ShowAd;
 * AdStateHandlerInterstitial then receives the states, lowers the overlay and runs the stored next
 * action. Both share the time of the last show and the two stored actions, so the actions must be
 * stored before ShowAd can report.
 */
#include "sdk/ads/interstitial_manager_base.h"

#include "engine/core/log.h"
#include "sdk/ads/interstitial.h"
#include "sdk/ads/sdk_loading.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

namespace {

// Unit `index` is numbered index * 2 (+ 1 in InterstitialManager2).
ManagerFormat InterstitialFormat() {
  return {.type = Ad::ADType::Itt,
          .requestAdCDTime = 0.0f,
          .loadTimes = {20.0f, 30.0f, 30.0f, 30.0f, 30.0f, 60.0f},
          .reloadAtCloseDelay = 0.0,
          .unitWord = "Interstitial",
          .numberStep = 2,
          .makeUnit = [](int number, const std::string& adUnitId, bool isNpa, engine::AdSize,
                         engine::AdPosition) -> std::shared_ptr<IAd> {
            return std::make_shared<Interstitial>(number, adUnitId, isNpa);
          }};
}

} // namespace

InterstitialManagerBase::InterstitialManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(InterstitialFormat(), isLoadedShow, isLoadAdAtClose) {}

void InterstitialManagerBase::ShowInterstitial(const std::string& adPos, Action showNextAction,
                                               StateAction adStateAction, bool isNoFillShowSelfAd,
                                               float showInterstitialCDTime) {
  Analytics::Analytics::Event({ToString(EventType::AD), ToString(Ad::ADType::Itt),
                               ToString(ZnSDK::AdState::TriggerShow), adPos},
                              {2});
  double now = Now();
  engine::log::info("AD: RealtimeSinceStartup: " + FloatText(now));
  // With the last show at 100 s and a cooldown of 30, a call at 120 s is refused (20 < 30) and one
  // at 130 s is accepted.
  if (now - m_PreShowInterstitialTime >= showInterstitialCDTime) {
    m_ShowNextAction = std::move(showNextAction);
    m_AdStateAction = std::move(adStateAction);
    Ad::AdStateHandler handler = Bind(&InterstitialManagerBase::AdStateHandlerInterstitial);
    // The overlay goes up before ShowAd: a state reported while ShowAd is still running hides it,
    // and raising it afterwards would leave it up. After 5 s without an end, the overlay feeds
    // OnTimeOutShow into the same handler.
    SdkLoading::Show(std::nullopt, 5.0f,
                     [handler] { handler(Ad::AdState::OnTimeOutShow, nullptr); });
    ShowAd(handler, adPos, isNoFillShowSelfAd);
    if (isNoFillShowSelfAd && !CurShowedAd())
      ShowSelfAd(Config::SDKConfig::Instance().SelfAds_InterstitialAdID());
    return;
  }
  std::string cd = FloatText(showInterstitialCDTime);
  engine::log::info("AD: ShowInterstitial at CD time " + cd);
  Analytics::Analytics::Event({ToString(EventType::AD), ToString(Ad::ADType::Itt),
                               ToString(ZnSDK::AdState::Show), "AtCDtime_" + cd, adPos},
                              {3});
  // A refused call goes on at once and leaves the overlay and the stored actions alone.
  if (showNextAction) showNextAction();
}

void InterstitialManagerBase::AdStateHandlerInterstitial(Ad::AdState adState, IAd*) {
  // The cooldown counts from the reported show, so a call that ends with no ad or a timeout does
  // not start it.
  if (adState == Ad::AdState::OnAdShow) m_PreShowInterstitialTime = Now();
  // Called through a copy, so the function stays alive if the caller's code starts another
  // ShowInterstitial and replaces the member.
  StateAction stateAction = m_AdStateAction;
  if (stateAction) stateAction(adState);
  switch (adState) {
  case Ad::AdState::OnNoAdLoaded:
  case Ad::AdState::OnAdFailedShow:
  case Ad::AdState::OnAdOpening:
  case Ad::AdState::OnAdDidRecordImpression:
  case Ad::AdState::OnAdClosed:
  case Ad::AdState::OnTimeOutShow: {
    SdkLoading::Hide();
    // One advertisement can report opening, impression and close; the first takes the action and
    // the later ones find it empty. It is cleared before the call because next may itself store a
    // new action through ShowInterstitial.
    Action next = std::move(m_ShowNextAction);
    m_ShowNextAction = nullptr;
    if (next) next();
    break;
  }
  default:
    break;
  }
}

InterstitialManager::InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : InterstitialManagerBase(isLoadedShow, isLoadAdAtClose) {
  Config::SDKConfig& config = Config::SDKConfig::Instance();
  BuildChain({config.InterstitialAdID1(), config.InterstitialAdID2()}, 0, isNpa);
}

InterstitialManager2::InterstitialManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : InterstitialManagerBase(isLoadedShow, isLoadAdAtClose) {
  // The offset 1 gives number 0 * 2 + 1 = 1, which keeps this unit apart from 0 and 2 in the log
  // lines, although its id is also the second one of InterstitialManager.
  BuildChain({Config::SDKConfig::Instance().InterstitialAdID2()}, 1, isNpa);
}

} // namespace ZnSDK::Ad

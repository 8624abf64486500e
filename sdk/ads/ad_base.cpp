/*
 * Carries one ad unit through request, load, show and close. RequestAd stores the owner's handler,
 * starts the derived class's load call and arms a time-out; a load result or that time-out then
 * marks the request complete. Two states are kept: the last event, and the load state that
 * IsLoaded checks first. The HandleOn methods write the states before they call Report, so the
 * handler already reads the new values. Answers from the network's own thread must come in through
 * Post.
 */
#include "sdk/ads/ad_base.h"

#include "engine/core/log.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

AdBase::AdBase(int id, std::string adUnitId, bool isNpa, IAd* nextAd)
    : m_Id(id), m_AdUnitId(std::move(adUnitId)), m_IsNpa(isNpa), m_NextAd(nextAd) {}

void AdBase::BaseEvent(ZnSDK::AdState step) {
  // The second list names parts by zero-based position: 2 is the step word and 3 is the id.
  Analytics::Analytics::Event(
      {ToString(EventType::AD), TypeName(), ToString(step), "Id_" + std::to_string(m_Id), m_AdPos},
      {2, 3});
}

void AdBase::StepEvent(OnAdState word) {
  Analytics::Analytics::Event(
      {ToString(EventType::AD), TypeName(), ToString(word), "Id_" + std::to_string(m_Id), m_AdPos},
      {2, 3});
}

void AdBase::LoadFailureEvent(const engine::AdError& error) {
  // The type shrinks to its first letter, so a Reward unit sends "R". Here the error code, at
  // position 4, is marked as well, and the ad position is left out.
  Analytics::Analytics::Event({ToString(EventType::AD), TypeName().substr(0, 1), "FL",
                               "Id_" + std::to_string(m_Id), std::to_string(error.code),
                               EventString(error.message)},
                              {2, 3, 4});
}

void AdBase::ShowFailureEvent(const engine::AdError& error) {
  Analytics::Analytics::Event({ToString(EventType::AD), TypeName(),
                               ToString(OnAdState::OnAdFailedToShow), "Id_" + std::to_string(m_Id),
                               std::to_string(error.code)},
                              {2, 3});
}

void AdBase::CreateAd() {
  engine::log::info("AD: " + TypeName() + " CreateAd, Id:" + std::to_string(m_Id));
  BaseEvent(ZnSDK::AdState::Create);
}

void AdBase::RequestAd(AdStateHandler aStateHandler) {
  engine::log::info("AD_" + TypeName() + " RequestAd, Id:" + std::to_string(m_Id));
  BaseEvent(ZnSDK::AdState::RequestAd);
  // Raised before the load call, so an answer that still carries the previous serial is seen as
  // stale.
  ++m_RequestSerial;
  m_IsRequestAdComplete = false;
  m_AdStateHandler = std::move(aStateHandler);
  // Both states are set before the load call; set after it, they would overwrite the result of a
  // load that answers at once.
  m_AdState = Ad::AdState::OnAdLoading;
  m_AdLoadState = Ad::AdState::OnAdLoading;
  Report(Ad::AdState::OnAdLoading);

  RequestAd();

  // An old time-out left running would end the new request early, because the complete flag is
  // false again. Without an AdMgr the request has no time-out.
  engine::stop(m_RequestTimeOut);
  if (AdMgr* host = AdMgr::Instance()) m_RequestTimeOut = engine::start(*host, RequestTimeOut());
}

engine::Routine AdBase::RequestTimeOut() {
  return RequestTimeOutSequence(weak_from_this());
}

// Static and given a weak link, so the waiting sequence does not keep the unit alive for the 90
// seconds.
engine::Routine AdBase::RequestTimeOutSequence(std::weak_ptr<AdBase> unit) {
  co_await engine::wait::realSeconds(kRequestTimeOutSeconds);
  auto self = unit.lock();
  if (!self || self->m_IsRequestAdComplete) co_return;
  engine::log::info("AD: Request Time Out, ADType: " + self->TypeName());
  self->BaseEvent(ZnSDK::AdState::RequestAdTimeOut);
  self->m_IsRequestAdComplete = true;
  self->m_AdState = Ad::AdState::OnAdTimeOutLoad;
  self->m_AdLoadState = Ad::AdState::OnAdTimeOutLoad;
  self->Report(Ad::AdState::OnAdTimeOutLoad);
}

void AdBase::Show(const std::string& adPos) {
  engine::log::info("AD: " + TypeName() + " Show, Id:" + std::to_string(m_Id));
  // Stored first because BaseEvent puts m_AdPos into the event. Show itself changes neither state;
  // HandleOnAdShow does that.
  m_AdPos = adPos;
  BaseEvent(ZnSDK::AdState::Show);
}

void AdBase::Hide() {
  engine::log::info("AD: " + TypeName() + " Hide, Id:" + std::to_string(m_Id));
  BaseEvent(ZnSDK::AdState::Hide);
  // The load state is left alone, so a loaded unit that is hidden still counts as loaded and can
  // be shown later.
  m_AdState = Ad::AdState::OnAdHided;
  Report(Ad::AdState::OnAdHided);
}

bool AdBase::IsLoaded() {
  if (m_AdLoadState == Ad::AdState::OnAdLoaded) return true;
  return IsLoadedFromAdInstance();
}

// A unit is a self-promotion one when its id equals the configured id for its format; open-app
// units never are.
bool AdBase::IsSelfAd() const {
  Config::SDKConfig& config = Config::SDKConfig::Instance();
  switch (ADType()) {
  case Ad::ADType::Banner:
    return m_AdUnitId == config.SelfAds_BannerID();
  case Ad::ADType::Itt:
    return m_AdUnitId == config.SelfAds_InterstitialAdID();
  case Ad::ADType::Reward:
    return m_AdUnitId == config.SelfAds_RewardedAdID();
  case Ad::ADType::OpenAd:
    return false;
  }
  return false;
}

std::string AdBase::EventString(const std::string& eventString) {
  // Up to 20 characters stay whole and longer texts are cut to 19. Each listed character then
  // becomes one underscore: "No fill: retry" gives "No_fill__retry".
  std::string out = eventString.size() > 20 ? eventString.substr(0, 19) : eventString;
  for (char& c : out)
    if (c == '.' || c == ' ' || c == ':' || c == '<' || c == '>') c = '_';
  return out;
}

engine::AdRequest AdBase::GetAdRequest() {
  engine::AdRequest request;
  if (m_IsNpa) {
    engine::log::info("Ad Request Npa True");
    request.extras["npa"] = "1";
  } else {
    engine::log::info("Ad Request Npa false");
  }
  return request;
}

void AdBase::Post(std::function<void(AdBase&)> step) {
  Post(weak_from_this(), std::move(step));
}

void AdBase::Post(const std::weak_ptr<AdBase>& unit, std::function<void(AdBase&)> step) {
  Tools::OrvanThread::executeInUpdate([unit, step = std::move(step)] {
    // The lock is taken when the step runs, not when it is posted, and keeps the unit alive until
    // the step returns.
    if (auto self = unit.lock()) step(*self);
  });
}

void AdBase::Report(Ad::AdState state) {
  // The handler may start a new request of this unit, which replaces it; keep it alive.
  AdStateHandler handler = m_AdStateHandler;
  if (handler) handler(state, this);
}

void AdBase::HandleOnAdLoading() {
  m_AdState = m_AdLoadState = Ad::AdState::OnAdLoading;
  Report(Ad::AdState::OnAdLoading);
}

void AdBase::HandleOnAdLoaded() {
  m_AdState = m_AdLoadState = Ad::AdState::OnAdLoaded;
  m_IsRequestAdComplete = true;
  Report(Ad::AdState::OnAdLoaded);
}

void AdBase::HandleOnAdFailedToLoad() {
  m_AdState = m_AdLoadState = Ad::AdState::OnAdFailedToLoad;
  m_IsRequestAdComplete = true;
  Report(Ad::AdState::OnAdFailedToLoad);
}

void AdBase::HandleOnAdTimeOutToLoad() {
  m_AdState = m_AdLoadState = Ad::AdState::OnAdTimeOutLoad;
  m_IsRequestAdComplete = true;
  Report(Ad::AdState::OnAdTimeOutLoad);
}

void AdBase::HandleOnAdShow() {
  m_AdState = Ad::AdState::OnAdShow;
  // A banner keeps OnAdLoaded while it is on screen, so it can be shown again without a new
  // request. Other formats lose it here, and IsLoaded then depends on the ad instance.
  if (ADType() != Ad::ADType::Banner) m_AdLoadState = Ad::AdState::OnAdShow;
  Report(Ad::AdState::OnAdShow);
}

void AdBase::HandleOnAdFailedShow() {
  m_AdState = Ad::AdState::OnAdFailedShow;
  Report(Ad::AdState::OnAdFailedShow);
}

void AdBase::HandleOnAdOpening() {
  m_AdState = Ad::AdState::OnAdOpening;
  Report(Ad::AdState::OnAdOpening);
}

void AdBase::HandleOnAdDidRecordImpression() {
  m_AdState = Ad::AdState::OnAdDidRecordImpression;
  Report(Ad::AdState::OnAdDidRecordImpression);
}

void AdBase::HandleOnPaidEvent() {
  m_AdState = Ad::AdState::OnPaidEvent;
  Report(Ad::AdState::OnPaidEvent);
}

void AdBase::HandleOnAdHided() {
  m_AdState = Ad::AdState::OnAdHided;
  Report(Ad::AdState::OnAdHided);
}

void AdBase::HandleOnAdReward() {
  m_AdState = Ad::AdState::OnAdReward;
  Report(Ad::AdState::OnAdReward);
}

void AdBase::HandleOnAdClosed() {
  // Closing also replaces the load state, so a manager's check no longer finds this unit loading
  // or loaded by state and can request again.
  m_AdState = m_AdLoadState = Ad::AdState::OnAdClosed;
  Report(Ad::AdState::OnAdClosed);
}

} // namespace ZnSDK::Ad

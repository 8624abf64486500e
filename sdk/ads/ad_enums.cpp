/*
 * Turns the ad enumerations into the words of log lines and event names, and a number into short
 * text. The overload is picked by argument type, which matters because Ad::AdState and
 * ZnSDK::AdState are different enumerations with one short name. Each switch covers its members
 * without a default, and a value outside them comes out as its decimal number.
 */
#include "sdk/ads/ad_enums.h"

#include <charconv>

namespace ZnSDK {

namespace Ad {

std::string ToString(ADType v) {
  switch (v) {
  case ADType::Banner:
    return "Banner";
  case ADType::Itt:
    return "Itt";
  case ADType::Reward:
    return "Reward";
  case ADType::OpenAd:
    return "OpenAd";
  }
  return std::to_string(static_cast<int>(v));
}

// Inside namespace Ad, so AdState here means the lifecycle event of a unit, not the step word
// handled further down.
std::string ToString(AdState v) {
  switch (v) {
  case AdState::None:
    return "None";
  case AdState::OnNoAdLoaded:
    return "OnNoAdLoaded";
  case AdState::OnAdLoading:
    return "OnAdLoading";
  case AdState::OnAdLoaded:
    return "OnAdLoaded";
  case AdState::OnAdFailedToLoad:
    return "OnAdFailedToLoad";
  case AdState::OnAdTimeOutLoad:
    return "OnAdTimeOutLoad";
  case AdState::OnAdShow:
    return "OnAdShow";
  case AdState::OnAdFailedShow:
    return "OnAdFailedShow";
  case AdState::OnAdOpening:
    return "OnAdOpening";
  case AdState::OnAdDidRecordImpression:
    return "OnAdDidRecordImpression";
  case AdState::OnPaidEvent:
    return "OnPaidEvent";
  case AdState::OnAdClosed:
    return "OnAdClosed";
  case AdState::OnAdHided:
    return "OnAdHided";
  case AdState::OnAdReward:
    return "OnAdReward";
  case AdState::OnAdClick:
    return "OnAdClick";
  case AdState::OnTimeOutShow:
    return "OnTimeOutShow";
  }
  // Reached for a number without a member: 14 gives "14".
  return std::to_string(static_cast<int>(v));
}

} // namespace Ad

std::string ToString(AdState v) {
  switch (v) {
  case AdState::Create:
    return "Create";
  case AdState::RequestAd:
    return "RequestAd";
  case AdState::TriggerShow:
    return "TriggerShow";
  case AdState::Show:
    return "Show";
  case AdState::Hide:
    return "Hide";
  case AdState::RequestAdTimeOut:
    return "RequestAdTimeOut";
  case AdState::CanRequestAd:
    return "CanRequestAd";
  case AdState::LoadAds:
    return "LoadAds";
  case AdState::Locate:
    return "Locate";
  case AdState::IsEUAccpetPAds:
    return "IsEUAccpetPAds";
  }
  return std::to_string(static_cast<int>(v));
}

// Some words equal those of Ad::AdState, but not all: a failed show is "OnAdFailedToShow" here and
// "OnAdFailedShow" there.
std::string ToString(OnAdState v) {
  switch (v) {
  case OnAdState::OnAdLoaded:
    return "OnAdLoaded";
  case OnAdState::OnAdFailedToLoad:
    return "OnAdFailedToLoad";
  case OnAdState::OnAdOpening:
    return "OnAdOpening";
  case OnAdState::OnAdClosed:
    return "OnAdClosed";
  case OnAdState::OnPaidEvent:
    return "OnPaidEvent";
  case OnAdState::OnAdFailedToShow:
    return "OnAdFailedToShow";
  case OnAdState::OnAdDidRecordImpression:
    return "OnAdDidRecordImpression";
  case OnAdState::OnUserEarnedReward:
    return "OnUserEarnedReward";
  case OnAdState::OnAdClick:
    return "OnAdClick";
  }
  return std::to_string(static_cast<int>(v));
}

std::string FloatText(double v) {
  char buf[64];
  // The cast to float comes first: 0.1f widened to double would print as 0.10000000149011612,
  // while the float prints as 0.1. to_chars writes no terminating zero, so the string is built up
  // to result.ptr.
  auto result = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return std::string(buf, result.ptr);
}

} // namespace ZnSDK

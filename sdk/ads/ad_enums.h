#pragma once

#include <string>

// The enumerations of the ad layer. Member names are the words of log lines and analytics
// event names, so they are kept exactly as written.
namespace ZnSDK {

namespace Ad {

// The format of a unit or manager.
enum class ADType { Banner = 0, Itt = 1, Reward = 2, OpenAd = 3 };

// Lifecycle events of a unit, as reported to a manager's handler. There is no member 14.
enum class AdState {
  None = 0,                    // initial value; never reported
  OnNoAdLoaded = 1,            // a manager found nothing loaded to show; no unit
  OnAdLoading = 2,             // a request started
  OnAdLoaded = 3,              // the request brought an advertisement
  OnAdFailedToLoad = 4,        // the request failed
  OnAdTimeOutLoad = 5,         // no answer within the request time-out
  OnAdShow = 6,                // a full-screen unit was told to show
  OnAdFailedShow = 7,          // the network failed to show it
  OnAdOpening = 8,             // its full-screen content opened
  OnAdDidRecordImpression = 9, // an impression was recorded
  OnPaidEvent = 10,            // revenue was reported
  OnAdClosed = 11,             // its content closed
  OnAdHided = 12,              // the unit was told to hide
  OnAdReward = 13,             // the user earned the reward
  OnAdClick = 15,              // a self-promotion panel was clicked
  OnTimeOutShow = 16           // an interstitial did not open within the waiting overlay's time
};

// What a caller last asked of a manager.
enum class TriggerAdState { None = 0, Show = 1, Hide = 2 };

std::string ToString(ADType v);
std::string ToString(AdState v);

} // namespace Ad

// The step word of the kit's ad analytics events (not a unit state).
enum class AdState {
  Create = 0,
  RequestAd = 1,
  TriggerShow = 2,
  Show = 3,
  Hide = 4,
  RequestAdTimeOut = 5,
  CanRequestAd = 6,
  LoadAds = 7,
  Locate = 8,
  IsEUAccpetPAds = 9
};

// The word of the event a unit sends for a callback of the ad network client.
enum class OnAdState {
  OnAdLoaded = 0,
  OnAdFailedToLoad = 1,
  OnAdOpening = 2,
  OnAdClosed = 3,
  OnPaidEvent = 4,
  OnAdFailedToShow = 5,
  OnAdDidRecordImpression = 6,
  OnUserEarnedReward = 7,
  OnAdClick = 8
};

std::string ToString(AdState v);
std::string ToString(OnAdState v);

// "True" or "False", as every ad log line and event writes a bool.
inline std::string BoolText(bool v) {
  return v ? "True" : "False";
}
// A float as the ad log lines write it: the shortest text that reads back the same value.
std::string FloatText(double v);

} // namespace ZnSDK

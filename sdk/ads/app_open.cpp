/*
 * Describes the app-open format as one constant table of functions, texts and switches, and hands
 * it to the shared full-screen unit, which does the work. The unit loads and shows through the
 * table's functions and fills the placeholders in its texts, so a change in wording or format
 * behaviour belongs in the table.
 */
#include "sdk/ads/app_open.h"

#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

namespace {

// Both portrait directions become Portrait; every other value, landscape or not, becomes
// Landscape.
engine::AdOrientation OrientationOf(engine::Screen::Orientation o) {
  return o == engine::Screen::Orientation::Portrait ||
                 o == engine::Screen::Orientation::PortraitUpsideDown
             ? engine::AdOrientation::Portrait
             : engine::AdOrientation::Landscape;
}

// Loads in the configured orientation and logs the error's message where the others log its
// full text. Its loaded line carries the interstitial's words, and its check line always says
// True, since it is written only while an advertisement is held.
constexpr FullScreenFormat kAppOpen{
    .type = Ad::ADType::OpenAd,
    .load =
        [](const std::string& adUnitId, const engine::AdRequest& request,
           FullScreenFormat::Completion completion) {
          // The orientation is read from the configuration at each load, so a changed setting
          // applies from the next request on.
          engine::AppOpenAd::load(
              adUnitId, OrientationOf(Config::SDKConfig::Instance().AppOpenScreenOrientation()),
              request,
              [completion = std::move(completion)](std::shared_ptr<engine::AppOpenAd> ad,
                                                   std::optional<engine::AdError> error) {
                // Passes the ad on as the general full-screen type, together with the error;
                // telling success from failure is left to the receiver.
                completion(std::move(ad), std::move(error));
              });
        },
    .show = [](engine::FullScreenAd& ad, FullScreenFormat::OnEarned) { ad.show(); },
    .loadFailedRaw = "App open ad failed to load with error: {message}",
    .noAdRaw = "App open ad failed to load.",
    .loadFailedRawIsError = false,
    .loadedRaw = "App Open ad loaded. Please background the app and return.",
    .paidRaw = "App open ad paid {value} {currency}.",
    .impressionRaw = "App open ad recorded an impression.",
    .clickedRaw = "App open ad was clicked.",
    .openedRaw = "App open ad full screen content opened.",
    .closedRaw = "App open ad full screen content closed.",
    .failedToOpenRaw = "App open ad failed to open full screen content with error : {error}",
    .loadFailedLine = "AD: OpenAd AdFailedToLoad with message: {message} Id:{id}",
    .loadedLine = "AD: Interstitial AdLoaded, Id:{id}",
    .paidLine = "AD: OpenAd PaidEvent, Id:{id}",
    .impressionLine = "AD: OpenAd AdDidRecordImpression, Id:{id}",
    .openingLine = "AD: OpenAd AdOpening, Id:{id}",
    .closedLine = "AD: OpenAd AdClosed, Id:{id}",
    .failedToShowLine = "AD: OpenAd FailedToShow, Id:{id}, Error: {error}",
    .rewardLine = nullptr,
    .checkIsLoadedLine = "AD: AppOpenAd Check IsLoaded : True , Id:{id}",
    .clearsEnableShow = false,
    .destroysAdsAtRequest = true,
};

} // namespace

// The table has static storage, so it outlives every unit built on it. Only the number, the
// ad-unit id and the personalisation choice differ between units.
AppOpen::AppOpen(int id, std::string adUnitId, bool isNpa)
    : FullScreenUnit(kAppOpen, id, std::move(adUnitId), isNpa) {}

} // namespace ZnSDK::Ad

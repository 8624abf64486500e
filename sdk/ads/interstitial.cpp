/*
 * Supplies the interstitial row that drives FullScreenUnit, and the constructor that binds a unit
 * to it. The row forwards load and show to the client and gives the texts; its null entries and
 * flags switch off paid and reward steps and turn on destruction at the next request. It has
 * static duration because units keep a reference to it and their callbacks keep a pointer.
 */
#include "sdk/ads/interstitial.h"

namespace ZnSDK::Ad {

namespace {

// A paid report writes its raw line only, and the opening clears the app-open switch.
constexpr FullScreenFormat kInterstitial{
    .type = Ad::ADType::Itt,
    .load =
        [](const std::string& adUnitId, const engine::AdRequest& request,
           FullScreenFormat::Completion completion) {
          // The enclosing lambda captures nothing, which lets it convert to the plain function
          // pointer in the row; anything that varies per request must arrive as a parameter.
          engine::InterstitialAd::load(
              adUnitId, request,
              [completion = std::move(completion)](std::shared_ptr<engine::InterstitialAd> ad,
                                                   std::optional<engine::AdError> error) {
                // Converts the interstitial pointer to the FullScreenAd base that the completion
                // takes; a null pointer stays null and is treated as a failure by RequestAd.
                completion(std::move(ad), std::move(error));
              });
        },
    .show = [](engine::FullScreenAd& ad, FullScreenFormat::OnEarned) { ad.show(); },
    .loadFailedRaw = "interstitial ad failed to load an ad with error : {error}",
    .noAdRaw = nullptr,
    .loadFailedRawIsError = true,
    .loadedRaw = "Interstitial ad loaded with response : {response}",
    .paidRaw = "Interstitial ad paid {value} {currency}.",
    .impressionRaw = "Interstitial ad recorded an impression.",
    .clickedRaw = "Interstitial ad was clicked.",
    .openedRaw = "Interstitial ad full screen content opened.",
    .closedRaw = "Interstitial ad full screen content closed.",
    .failedToOpenRaw = "Interstitial ad failed to open full screen content with error : {error}",
    .loadFailedLine = "AD: Interstitial AdFailedToLoad with message: {error} Id:{id}",
    .loadedLine = "AD: Interstitial AdLoaded, Id:{id}",
    .paidLine = nullptr,
    .impressionLine = "AD: Interstitial AdDidRecordImpression, Id:{id}",
    .openingLine = "AD: Interstitial AdOpening, Id:{id}",
    .closedLine = "AD: Interstitial AdClosed, Id:{id}",
    .failedToShowLine = "AD: Interstitial FailedToShow, Id:{id}, Error: {error}",
    .rewardLine = nullptr,
    .checkIsLoadedLine = "AD: Interstitial Check IsLoaded : {canShow} , Id:{id}",
    .clearsEnableShow = true,
    .destroysAdsAtRequest = true,
};

} // namespace

Interstitial::Interstitial(int id, std::string adUnitId, bool isNpa)
    : FullScreenUnit(kInterstitial, id, std::move(adUnitId), isNpa) {}

} // namespace ZnSDK::Ad

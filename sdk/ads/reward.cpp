/*
 * Describes the rewarded format as one constant table: two callbacks that adapt the engine's
 * rewarded-ad calls, the message texts and two flags. A load goes through the first callback and
 * hands its result to a completion; a show goes through the second and carries the earned-reward
 * callback to the advertisement. Reward adds no behaviour of its own, it only binds this table to
 * a FullScreenUnit.
 */
#include "sdk/ads/reward.h"

namespace ZnSDK::Ad {

namespace {

// The only format that pays a reward; its advertisements are never destroyed by the unit.
constexpr FullScreenFormat kReward{
    .type = Ad::ADType::Reward,
    .load =
        [](const std::string& adUnitId, const engine::AdRequest& request,
           FullScreenFormat::Completion completion) {
          // The completion moves into the callback, so it stays alive until the load answers,
          // however long after this function has returned.
          engine::RewardedAd::load(
              adUnitId, request,
              [completion = std::move(completion)](std::shared_ptr<engine::RewardedAd> ad,
                                                   std::optional<engine::AdError> error) {
                // Both values are passed on untested; telling success from failure is left to the
                // completion.
                completion(std::move(ad), std::move(error));
              });
        },
    // Only rewarded loads reach this row, so the advertisement is a rewarded one.
    .show =
        [](engine::FullScreenAd& ad, FullScreenFormat::OnEarned onEarned) {
          // The cast is unchecked: an advertisement of another format here would be undefined
          // behaviour.
          static_cast<engine::RewardedAd&>(ad).show(std::move(onEarned));
        },
    .loadFailedRaw = "Rewarded ad failed to load an ad with error : {error}",
    .noAdRaw = nullptr,
    .loadFailedRawIsError = true,
    .loadedRaw = "Rewarded ad loaded with response : {response}",
    .paidRaw = "Rewarded ad paid {value} {currency}.",
    .impressionRaw = "Rewarded ad recorded an impression.",
    .clickedRaw = "Rewarded ad was clicked.",
    .openedRaw = "Rewarded ad full screen content opened.",
    .closedRaw = "Rewarded ad full screen content closed.",
    .failedToOpenRaw = "Rewarded ad failed to open full screen content with error : {error}",
    .loadFailedLine = "AD: Reward AdFailedToLoad with message: {error} Id:{id}",
    .loadedLine = "AD: Reward AdLoaded, Id:{id}",
    .paidLine = "AD: Reward PaidEvent, Id:{id}",
    .impressionLine = "AD: Reward AdDidRecordImpression, Id:{id}",
    .openingLine = "AD: Reward AdOpening with message: Id:{id}",
    .closedLine = "AD: Reward AdClosed, Id:{id}",
    .failedToShowLine = "AD: Reward AdFailedToShow with message: {error}Id:{id}",
    .rewardLine = "AD: Reward UserEarnedReward, Id:{id}",
    .checkIsLoadedLine = "AD: Reward Check IsLoaded : {canShow} , Id:{id}",
    .clearsEnableShow = true,
    .destroysAdsAtRequest = false,
};

} // namespace

Reward::Reward(int id, std::string adUnitId, bool isNpa)
    : FullScreenUnit(kReward, id, std::move(adUnitId), isNpa) {}

} // namespace ZnSDK::Ad

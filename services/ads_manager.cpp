/*
 * Passes ad requests to the SDK singleton with fixed arguments. The rewarded forms first write the
 * extra action and the reward code into statics of GameInterface and GameImp, then hand the SDK a
 * callback that delivers the reward through the installed receiver. Those statics are single
 * slots, so a later request overwrites what an earlier one left there.
 */
#include "services/ads_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "sdk/core/sdk_mgr.h"
#include "services/game_imp.h"
#include "services/game_interface.h"

void AdsManager::ShowReward(const std::string& rewardItem) {
  // The receiver is looked up when the reward comes, not when it is asked for.
  auto rewardAction = [rewardItem] {
    if (GameInterface::gameInterface)
      GameInterface::gameInterface->Reward(rewardItem);
    else
      engine::log::warning("AdsManager: a reward came with no receiver installed");
  };
  ZnSDK::SDKMgr::Instance()->ShowReward(rewardAction, "", false, kTimeOutTips);
}

void AdsManager::ShowRewardAds(int code, const std::string& rewardItem) {
  GameInterface::rewardAction = nullptr;
  GameImp::fr = code;
  engine::log::info("Zn++GetFreeCoint");
  ShowReward(rewardItem);
}

void AdsManager::ShowRewardAds(Action action, int code, const std::string& rewardItem) {
  GameInterface::rewardAction = std::move(action);
  GameImp::fr = code;
  engine::log::info("Zn++GetFreeCoint");
  ShowReward(rewardItem);
}

void AdsManager::ShowRewardAds(const std::string& rewardItem) {
  GameInterface::rewardAction = nullptr;
  GameImp::fr = -1;
  ShowReward(rewardItem);
}

void AdsManager::ShowBanner() {
  ZnSDK::SDKMgr::Instance()->ShowBanner("", false);
}

void AdsManager::HideBanner() {
  ZnSDK::SDKMgr::Instance()->HideBanner();
}

void AdsManager::ShowFullAds(Action action, bool /*bNoAdzn*/) {
  ZnSDK::SDKMgr::Instance()->ShowInterstitial("", std::move(action), false, kFullAdsCDTime);
}

void AdsManager::ShowFullAdsNoAdZn(Action action) {
  ShowFullAds(std::move(action), false);
}

void AdsManager::SetResumeAd(bool /*b*/) {}

// The action is taken by value so that the routine's own frame keeps it alive across the wait.
engine::Routine AdsManager::IERewardAction(Action action) {
  co_await engine::wait::nextFrame();
  if (action) action();
}

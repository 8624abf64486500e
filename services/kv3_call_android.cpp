/*
 * Forwards rating, sharing and store pages to SDKMgr and the more-games panel to SelfAdsMgr,
 * keeping no state of its own.
 */
#include "services/kv3_call_android.h"

#include <optional>

#include "sdk/core/sdk_mgr.h"
#include "sdk/selfads/self_ads_mgr.h"

void Kv3CallAndroid::rateGame() {
  ZnSDK::SDKMgr::Rate();
}

void Kv3CallAndroid::ShareOther() {
  ZnSDK::SDKMgr::ShareOther();
}

void Kv3CallAndroid::OpenDownload(const std::string& pName) {
  ZnSDK::SDKMgr::Download(pName);
}

// Takes the same path as OpenDownload, so a change to SDKMgr::Download reaches both.
void Kv3CallAndroid::OpenGooglePlay(const std::string& pName) {
  ZnSDK::SDKMgr::Download(pName);
}

void Kv3CallAndroid::ShowMoreGames() {
  ZnSDK::SelfAds::SelfAdsMgr::Instance()->ShowMoreSelfAd(false, std::nullopt, 10);
}

void Kv3CallAndroid::ShowLeaderboardsRequested(int /*maxlevel*/, int /*type*/) {}

void Kv3CallAndroid::ShowAchievementsRequested(int /*maxlevel*/) {}

void Kv3CallAndroid::showQuests(const std::string& /*quest*/) {}

bool Kv3CallAndroid::c() {
  return true;
}

/*
 * Drives the kit by hand from test scenes. TestSDK starts the kit with the game's callback object,
 * after which its handlers pass fixed arguments to the kit's manager, the self-promotion manager,
 * the analytics switch or the engine. Some handlers log the load state first, read through helpers
 * that accept a missing ad layer. TestSelfAds opens one panel as soon as it starts, and
 * TestFirebase only owns a manager object. The callback factory has to be set before TestSDK
 * starts, since it is called there once.
 */
#include "sdk/core/test_sdk.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/platform/ad_network_client.h"
#include "engine/scene/world.h"
#include "sdk/ads/ad_enums.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/interstitial_manager_base.h"
#include "sdk/ads/reward_manager_base.h"
#include "sdk/ads/sdk_loading.h"
#include "sdk/core/analytics.h"
#include "sdk/core/fire_base_mgr.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/selfads/self_ads_mgr.h"

namespace {

using ZnSDK::SDKMgr;
using ZnSDK::SelfAds::SdkSelfAds;
using ZnSDK::SelfAds::SelfAdsMgr;

// Refresh interval handed to the self-promotion calls below; the panels count theirs in real
// seconds.
constexpr float kRefreshTime = 10;

// Built on first use, so a factory can be set even during another file's static initialisation.
// The stored function is empty until then, which start() tests for.
TestSDK::CallbackFactory& callbackFactory() {
  static TestSDK::CallbackFactory factory;
  return factory;
}

// May be null; the helpers below and start() test it before going further.
ZnSDK::Ad::AdMgr* adLayer() {
  return SDKMgr::Instance()->AdMgr();
}

const char* trueFalse(bool b) {
  return b ? "True" : "False";
}

// Each link is tested in turn, so a missing ad layer or a missing manager reads as "not loaded"
// and is logged as False. The banner and reward helpers follow the same pattern.
bool interstitialLoaded() {
  auto* ads = adLayer();
  return ads && ads->InterstitialManager() && ads->InterstitialManager()->IsLoaded();
}

bool bannerLoaded() {
  auto* ads = adLayer();
  return ads && ads->BannerManager() && ads->BannerManager()->IsLoaded();
}

bool rewardLoaded() {
  auto* ads = adLayer();
  return ads && ads->RewardManager() && ads->RewardManager()->IsLoaded();
}

} // namespace

// Replaces the earlier factory. A kit that is already started keeps its callback object, because
// the factory is called only in start().
void TestSDK::SetCallbackFactory(CallbackFactory factory) {
  callbackFactory() = std::move(factory);
}

// Each entry is registered under its exact member name, odd spellings such as GDPRAccpet included.
// A new handler needs its own line here to join the table.
void TestSDK::describe(engine::ClassBuilder<TestSDK>& c) {
  c.field("Panel", &TestSDK::Panel)
      .field("txtResult", &TestSDK::txtResult)
      .method("Rate", &TestSDK::Rate)
      .method("ShowFullads", &TestSDK::ShowFullads)
      .method("ShowReward", &TestSDK::ShowReward)
      .method("ShowAppOpen", &TestSDK::ShowAppOpen)
      .method("ShowBanner", &TestSDK::ShowBanner)
      .method("ShowBanner2", &TestSDK::ShowBanner2)
      .method("HideBanner", &TestSDK::HideBanner)
      .method("GDPR", &TestSDK::GDPR)
      .method("TermService", &TestSDK::TermService)
      .method("ShowPrivacy", &TestSDK::ShowPrivacy)
      .method("GDPRAccpet", &TestSDK::GDPRAccpet)
      .method("EnableEvent", &TestSDK::EnableEvent)
      .method("DisableEvent", &TestSDK::DisableEvent)
      .method("EnableMediationTestSuite", &TestSDK::EnableMediationTestSuite)
      .method("LoadPlayScene", &TestSDK::LoadPlayScene)
      .method("LoadMenuScene", &TestSDK::LoadMenuScene)
      .method("ShowSelfFullAds", &TestSDK::ShowSelfFullAds)
      .method("ShowFullSelfAds", &TestSDK::ShowFullSelfAds)
      .method("ShowFullCenterSelfAds", &TestSDK::ShowFullCenterSelfAds)
      .method("ShowSelfRewardAds", &TestSDK::ShowSelfRewardAds)
      .method("ShowBannerSelfAds", &TestSDK::ShowBannerSelfAds)
      .method("ShowBigBannerSelfAds", &TestSDK::ShowBigBannerSelfAds)
      .method("ShowBannerSelfAdsCanvas", &TestSDK::ShowBannerSelfAdsCanvas)
      .method("ShowMoreSelfAds", &TestSDK::ShowMoreSelfAds)
      .method("ShowSelfAdMarket", &TestSDK::ShowSelfAdMarket)
      .method("ShowIconSelfAds", &TestSDK::ShowIconSelfAds);
}

// Starts the kit even without a callback object: no factory and a factory that returns null both
// end in the same warning, and InitSDK then receives a null pointer.
void TestSDK::start() {
  std::shared_ptr<ZnSDK::ISDK> callbacks;
  // The first pair of parentheses fetches the stored function and the second runs it. Running an
  // empty std::function would throw, hence the test.
  if (callbackFactory()) callbacks = callbackFactory()();
  if (!callbacks) engine::log::warning("TestSDK: no game callback object; the kit starts without");
  SDKMgr::Instance()->InitSDK(callbacks, ZnSDK::Config::SDKConfig::Instance());
  auto* ads = adLayer();
  // Read only after InitSDK has been called; 0 is logged when there is no ad layer or no
  // interstitial manager.
  double last =
      ads && ads->InterstitialManager() ? ads->InterstitialManager()->LastCloseAdTime() : 0;
  engine::log::info("TestSDK: LastCloseAdTime " +
                    engine::text::formatFloat(static_cast<float>(last)));
}

void TestSDK::Rate() {
  SDKMgr::Rate();
}

// The load state is logged before the request, so the line tells what the request found and not
// what it caused.
void TestSDK::ShowFullads() {
  engine::log::info(std::string("Interstitial IsLoaded: ") + trueFalse(interstitialLoaded()));
  // The callback only writes a marker line, which makes it easy to see in the log when the kit
  // runs it.
  SDKMgr::Instance()->ShowInterstitial(
      "fu", [] { engine::log::error("CCCCCCC"); }, true, 1);
}

void TestSDK::ShowReward() {
  engine::log::info(std::string("Reward IsLoaded: ") + trueFalse(rewardLoaded()));
  // The first callback stands for the game's grant of the reward: it only logs, and no item is
  // given.
  SDKMgr::Instance()->ShowReward([] { engine::log::info("Reward Get Item"); }, "over", true,
                                 "Ad Load Failed, Please Try Again Later!");
}

void TestSDK::ShowAppOpen() {
  SDKMgr::Instance()->ShowAppOpen("over");
}

// Differs from ShowBanner2 in two ways: it first calls the loading display, and it passes false
// instead of true as the last banner argument.
void TestSDK::ShowBanner() {
  ZnSDK::SdkLoading::Show("11", 1, nullptr);
  engine::log::info(std::string("Banner IsLoaded: ") + trueFalse(bannerLoaded()));
  SDKMgr::Instance()->ShowBanner("top", false);
}

void TestSDK::ShowBanner2() {
  engine::log::info(std::string("Banner IsLoaded: ") + trueFalse(bannerLoaded()));
  SDKMgr::Instance()->ShowBanner("top", true);
}

void TestSDK::HideBanner() {
  SDKMgr::Instance()->HideBanner();
}

void TestSDK::GDPR() {
  SDKMgr::ShowGDPRConsentDialogAndWait1();
}

void TestSDK::TermService() {
  ZnSDK::Ad::AdMgr::Instance()->ShowTermsService();
}

void TestSDK::ShowPrivacy() {
  SDKMgr::ShowPrivacy();
}

// Only logs the answer; nothing is stored or passed on to the kit from here.
void TestSDK::GDPRAccpet(bool result) {
  engine::log::info(std::string("GDPRAccpet Result: ") + trueFalse(result));
}

// Flips a static switch, so it needs no started kit. DisableEvent is its opposite.
void TestSDK::EnableEvent() {
  ZnSDK::Analytics::Analytics::SetIsEnableAnalytics(true);
}

void TestSDK::DisableEvent() {
  ZnSDK::Analytics::Analytics::SetIsEnableAnalytics(false);
}

void TestSDK::EnableMediationTestSuite() {
  engine::World::get().service<engine::AdNetworkClient>().openInspector(
      [](std::optional<engine::AdError> error) {
        // An empty optional means that no error came back, and the line then ends right after the
        // colon.
        engine::log::info("OpenAdInspector:" + (error ? error->toString() : std::string()));
      });
}

// Scenes are chosen by number, 1 here and 0 in LoadMenuScene, so reordering the scenes changes
// what these two handlers load.
void TestSDK::LoadPlayScene() {
  engine::World::get().loadSceneAsync(1);
}

void TestSDK::LoadMenuScene() {
  engine::World::get().loadSceneAsync(0);
}

// Makes exactly the same call as ShowFullSelfAds; both names are registered, so both have to stay.
void TestSDK::ShowSelfFullAds() {
  SelfAdsMgr::Instance()->ShowFullSelfAds(nullptr, std::nullopt, kRefreshTime);
}

void TestSDK::ShowFullSelfAds() {
  SelfAdsMgr::Instance()->ShowFullSelfAds(nullptr, std::nullopt, kRefreshTime);
}

void TestSDK::ShowFullCenterSelfAds() {
  SelfAdsMgr::Instance()->ShowFullCenterSelfAds(nullptr, std::nullopt, kRefreshTime);
}

void TestSDK::ShowSelfRewardAds() {
  // The second argument is the reward callback, which here only logs.
  SelfAdsMgr::Instance()->ShowRewardSelfAds(
      nullptr, [] { engine::log::info("Get Self Ad Reward"); }, std::nullopt, kRefreshTime);
}

// Places the banner under Panel at the bottom, at scale (1, 1, 1). The big variant below changes
// only the position and the size.
void TestSDK::ShowBannerSelfAds() {
  SelfAdsMgr::Instance()->ShowSelfAdBanner(nullptr, Panel.get(), SdkSelfAds::BannerPosition::BOTTOM,
                                           SdkSelfAds::BannerSize::Banner, glm::vec3(1),
                                           std::nullopt, kRefreshTime);
}

void TestSDK::ShowBigBannerSelfAds() {
  SelfAdsMgr::Instance()->ShowSelfAdBanner(nullptr, Panel.get(), SdkSelfAds::BannerPosition::CENTER,
                                           SdkSelfAds::BannerSize::MediumRectangle, glm::vec3(1),
                                           std::nullopt, kRefreshTime);
}

// Takes neither Panel nor a scale, unlike the two in-scene banners above.
void TestSDK::ShowBannerSelfAdsCanvas() {
  SelfAdsMgr::Instance()->ShowBannerSelfAdCanvas(nullptr, SdkSelfAds::BannerPosition::BOTTOM,
                                                 SdkSelfAds::BannerSize::Banner, std::nullopt,
                                                 kRefreshTime);
}

void TestSDK::ShowMoreSelfAds() {
  // Lets both layouts turn up over repeated clicks: a draw of 1 asks for the exit button, any
  // other draw leaves it out.
  bool exitButton = engine::sharedRandom().range(0, 2) == 1;
  SelfAdsMgr::Instance()->ShowMoreSelfAd(exitButton, std::nullopt, kRefreshTime);
}

void TestSDK::ShowSelfAdMarket() {
  SelfAdsMgr::Instance()->OpenSelfAdMarket();
}

void TestSDK::ShowIconSelfAds() {}

// Nothing to register: the class has no fields and no handlers.
void TestSelfAds::describe(engine::ClassBuilder<TestSelfAds>& /*c*/) {}

// Asks for the exit button every time, where TestSDK draws it at random.
void TestSelfAds::start() {
  SelfAdsMgr::Instance()->ShowMoreSelfAd(true, std::nullopt, kRefreshTime);
}

// Defined here because the header only forward-declares FireBaseMgr, and unique_ptr needs the
// complete type to delete it.
TestFirebase::~TestFirebase() = default;

void TestFirebase::describe(engine::ClassBuilder<TestFirebase>& c) {
  c.method("InitFirebase", &TestFirebase::InitFirebase)
      .method("FetchData", &TestFirebase::FetchData);
}

// The accessor returns null until this has run. The ZnSDK:: prefix is needed, as the plain name
// inside the class means the accessor.
void TestFirebase::start() {
  m_FireBaseMgr.reset(new ZnSDK::FireBaseMgr());
}

void TestFirebase::InitFirebase() {}

void TestFirebase::FetchData() {}

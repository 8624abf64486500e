/*
 * Joins the kit to the engine at start-up. One function names the component types, another names
 * the reset functions of classes that keep static state, and installKit runs both as one layer on
 * top of the engine's. The two tables are separate: a class may need a line in one, in both or in
 * neither.
 */
#include "sdk/install_kit.h"

#include "engine/runtime/install_engine.h"
#include "engine/scene/world.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/ads/open_app_loading.h"
#include "sdk/ads/sdk_gdpr_consent_dialog.h"
#include "sdk/ads/sdk_link_row.h"
#include "sdk/ads/sdk_loading.h"
#include "sdk/ads/terms_of_service_dialog.h"
#include "sdk/ads/test.h"
#include "sdk/core/analytics.h"
#include "sdk/core/facebook_sdk_script.h"
#include "sdk/core/fire_base_mgr.h"
#include "sdk/core/game_analytics_script.h"
#include "sdk/core/game_analytics_settings.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/core/review.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/core/test_sdk.h"
#include "sdk/selfads/full_center_self_ads_panel.h"
#include "sdk/selfads/full_self_ads_panel.h"
#include "sdk/selfads/icon_ani.h"
#include "sdk/selfads/more_self_ads_panel.h"
#include "sdk/selfads/sdk_self_ads.h"
#include "sdk/selfads/self_ads_mgr.h"

namespace {

// The registered names leave out the namespaces, so ZnSDK::Ad::AdMgr becomes "AdMgr". Two classes
// with the same short name in different namespaces would therefore need different strings.
// CardsPanel has no line, being the shared part of other panels and not a panel of its own.
void registerComponentTypes() {
  using engine::registerComponent;
  // ads
  registerComponent<ZnSDK::Ad::AdMgr>("AdMgr");
  registerComponent<OpenAppLoading>("OpenAppLoading");
  registerComponent<SdkGDPRConsentDialog>("SdkGDPRConsentDialog");
  registerComponent<SdkLinkRow>("SdkLinkRow");
  registerComponent<ZnSDK::SdkLoading>("SdkLoading");
  registerComponent<TermsOfServiceDialog>("TermsOfServiceDialog");
  registerComponent<Test>("Test");
  // core
  registerComponent<ZnSDK::FacebookSDKScript>("FacebookSDKScript");
  registerComponent<ZnSDK::GameAnalyticsScript>("GameAnalyticsScript");
  registerComponent<ZnSDK::GameAnalyticsSettings>("GameAnalyticsSettings");
  registerComponent<ZnSDK::Tools::OrvanThread>("OrvanThread");
  registerComponent<ZnSDK::SDKMgr>("SDKMgr");
  registerComponent<TestFirebase>("TestFirebase");
  registerComponent<TestSDK>("TestSDK");
  registerComponent<TestSelfAds>("TestSelfAds");
  // selfads
  registerComponent<ZnSDK::SelfAds::FullCenterSelfAdsPanel>("FullCenterSelfAdsPanel");
  registerComponent<ZnSDK::SelfAds::FullSelfAdsPanel>("FullSelfAdsPanel");
  registerComponent<ZnSDK::SelfAds::IconAni>("IconAni");
  registerComponent<ZnSDK::SelfAds::MoreSelfAdsPanel>("MoreSelfAdsPanel");
  registerComponent<ZnSDK::SelfAds::SdkSelfAds>("SdkSelfAds");
  registerComponent<ZnSDK::SelfAds::SelfAdsMgr>("SelfAdsMgr");
}

// A class that keeps state in static members needs a line here, otherwise that state outlives a
// reset and leaks into the next run. Analytics and SDKConfig, for example, appear here without
// being registered as components above.
void registerStaticResets() {
  using engine::World;
  // ads
  World::registerStaticReset("AdMgr", &ZnSDK::Ad::AdMgr::resetStatics);
  World::registerStaticReset("AppOpenManager", &AppOpenManager::resetStatics);
  World::registerStaticReset("OpenAppLoading", &OpenAppLoading::resetStatics);
  World::registerStaticReset("SdkGDPRConsentDialog", &SdkGDPRConsentDialog::resetStatics);
  World::registerStaticReset("SdkLoading", &ZnSDK::SdkLoading::resetStatics);
  World::registerStaticReset("TermsOfServiceDialog", &TermsOfServiceDialog::resetStatics);
  // core
  World::registerStaticReset("Analytics", &ZnSDK::Analytics::Analytics::resetStatics);
  World::registerStaticReset("FireBaseMgr", &ZnSDK::FireBaseMgr::resetStatics);
  World::registerStaticReset("OrvanThread", &ZnSDK::Tools::OrvanThread::resetStatics);
  World::registerStaticReset("Review", &ZnSDK::Review::resetStatics);
  World::registerStaticReset("SDKConfig", &ZnSDK::Config::SDKConfig::resetStatics);
  World::registerStaticReset("SDKMgr", &ZnSDK::SDKMgr::resetStatics);
  // selfads
  World::registerStaticReset("FullSelfAdsPanel", &ZnSDK::SelfAds::FullSelfAdsPanel::resetStatics);
  World::registerStaticReset("SelfAdsMgr", &ZnSDK::SelfAds::SelfAdsMgr::resetStatics);
}

} // namespace

// The engine's install comes first because the kit's types and resets are registered through the
// engine's own facilities.
void installKit() {
  engine::installEngine();
  // Being a function-local static, the flag keeps its value between calls; it is handed to
  // installLayer, which guards the registration with it.
  static bool installed = false;
  engine::installLayer(installed, [] {
    registerComponentTypes();
    registerStaticResets();
  });
}

/*
 * Guards the kit's registration with the engine: which component types it names, which static
 * resets it adds and in what order, and that installing it again changes nothing. The expected
 * lists are written out by hand and compared with the live registries and with the source of the
 * installer itself. The last test then checks that the resets really restore initial values when
 * the runtime starts again. A new component type or reset in the kit has to be added to these
 * lists too.
 */
#include "sdk/install_kit.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "engine/runtime/runtime.h"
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
#include "sdk/core/game_analytics_script.h"
#include "sdk/core/game_analytics_settings.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/core/test_sdk.h"
#include "sdk/selfads/full_center_self_ads_panel.h"
#include "sdk/selfads/full_self_ads_panel.h"
#include "sdk/selfads/icon_ani.h"
#include "sdk/selfads/more_self_ads_panel.h"
#include "sdk/selfads/sdk_self_ads.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/engine/runtime/install_checks.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::Ad::AdMgr;

// Pairs the registered name with the address of the class information, so a name bound to the
// wrong class is caught as well as a missing one.
struct TypeEntry {
  const char* name;
  const engine::ClassInfo* info;
};
// Deduces nothing from the name: the class is given explicitly, which keeps the check independent
// of how the kit registers it.
template <class T> TypeEntry type(const char* name) {
  return {name, &engine::classInfoOf<T>()};
}

TEST(InstallKit, NamesEachComponentTypeForItsClass) {
  // The order counts, because the names are later compared as one sequence with those listed in
  // the installer's source. A new type goes at the same position in both.
  const std::vector<TypeEntry> kit{
      type<AdMgr>("AdMgr"),
      type<OpenAppLoading>("OpenAppLoading"),
      type<SdkGDPRConsentDialog>("SdkGDPRConsentDialog"),
      type<SdkLinkRow>("SdkLinkRow"),
      type<ZnSDK::SdkLoading>("SdkLoading"),
      type<TermsOfServiceDialog>("TermsOfServiceDialog"),
      type<::Test>("Test"), // not the test fixture's base of the same name
      type<ZnSDK::FacebookSDKScript>("FacebookSDKScript"),
      type<ZnSDK::GameAnalyticsScript>("GameAnalyticsScript"),
      type<ZnSDK::GameAnalyticsSettings>("GameAnalyticsSettings"),
      type<ZnSDK::Tools::OrvanThread>("OrvanThread"),
      type<ZnSDK::SDKMgr>("SDKMgr"),
      type<TestFirebase>("TestFirebase"),
      type<TestSDK>("TestSDK"),
      type<TestSelfAds>("TestSelfAds"),
      type<ZnSDK::SelfAds::FullCenterSelfAdsPanel>("FullCenterSelfAdsPanel"),
      type<ZnSDK::SelfAds::FullSelfAdsPanel>("FullSelfAdsPanel"),
      type<ZnSDK::SelfAds::IconAni>("IconAni"),
      type<ZnSDK::SelfAds::MoreSelfAdsPanel>("MoreSelfAdsPanel"),
      type<ZnSDK::SelfAds::SdkSelfAds>("SdkSelfAds"),
      type<ZnSDK::SelfAds::SelfAdsMgr>("SelfAdsMgr"),
  };
  std::vector<std::string> expected;
  for (const TypeEntry& e : kit) {
    expected.push_back(e.name);
    EXPECT_EQ(engine::componentType(e.name), e.info) << e.name;
  }
  // The lookup above would miss an extra registration; comparing with the names in the source
  // catches a type that is installed but absent from this table.
  EXPECT_EQ(installChecks::listedComponentNames("sdk/install_kit.cpp"), expected);
}

TEST(InstallKit, RegistersEachStaticResetOnceRightAfterTheEngines) {
  // The engine's resets come first and the kit's follow, in the order in which they are
  // registered. Moving a registration means moving its name here.
  const std::vector<std::string> engineAndKit{
      // The engine's.
      "animation_clip", "animator_controller", "descriptor_file", "audio_clip", "app_folders",
      "application", "attribution_client", "screen", "material", "mesh", "render_settings",
      "texture", "atlas", "ProgressBar",
      // The kit's.
      "AdMgr", "AppOpenManager", "OpenAppLoading", "SdkGDPRConsentDialog", "SdkLoading",
      "TermsOfServiceDialog", "Analytics", "FireBaseMgr", "OrvanThread", "Review", "SDKConfig",
      "SDKMgr", "FullSelfAdsPanel", "SelfAdsMgr"};
  std::vector<std::string> names = engine::World::staticResetNames();
  // Two separate checks: each name occurs once, and the names form one run in exactly this order.
  // The list of resets may hold others outside that run.
  installChecks::expectEachOnce(names, engineAndKit);
  EXPECT_EQ(installChecks::runOf(names, engineAndKit), engineAndKit);
}

TEST(InstallKit, RunsOnlyOnce) {
  size_t resets = engine::World::staticResetCount();
  std::vector<std::string> types = engine::componentTypeNames();
  // The kit is already installed when this test starts, so this is a repeated call. Equal counts
  // and names before and after show that it added nothing.
  installKit();
  EXPECT_EQ(engine::World::staticResetCount(), resets);
  EXPECT_EQ(engine::componentTypeNames(), types);
}

TEST(InstallKit, NoOtherKitSourceRegisters) {
  // Scans the sources under sdk with the installer exempted; the empty result keeps registration
  // in one place, where the lists above can cover it.
  EXPECT_EQ(installChecks::registeringSources("sdk", {"sdk/install_kit.cpp"}),
            std::vector<std::string>{});
}

class KitStaticsTest : public kit::testing::KitTest {};

// Each reset holds the only copy of its statics' initial values; a test that changes them
// must find them back in the next test.
TEST_F(KitStaticsTest, ResetsRestoreTheInitialValues) {
  // The two functions run on either side of a runtime start: change moves a static away from its
  // initial value, and initial reports whether the reset brought it back.
  struct Case {
    const char* label;
    std::function<void()> change;
    std::function<bool()> initial; // checked after the reset
  };
  // The consent rows need more than a comparison. For EU, change leaves false in the static; after
  // the reset, initial stores 1 and reads again. A value kept from before would still give false,
  // so true proves that the store was consulted.
  const std::vector<Case> cases{
      {"open ads may show", [] { AppOpenManager::EnableShow = false; },
       [] { return AppOpenManager::EnableShow.load(); }},
      {"analytics enabled", [] { ZnSDK::Analytics::Analytics::SetIsEnableAnalytics(false); },
       [] { return ZnSDK::Analytics::Analytics::IsEnableAnalytics(); }},
      // The consent keys are read again from the store, not kept from before the reset.
      {"EU read again", [] { AdMgr::set_IsEU(false); },
       [] {
         engine::preferences().setInt(AdMgr::EU, 1);
         return AdMgr::IsEU();
       }},
      {"SureEU read again", [] { AdMgr::set_IsSureEU(false); },
       [] {
         engine::preferences().setInt(AdMgr::SureEU, 1);
         return AdMgr::IsSureEU();
       }},
      {"personalized ads read again", [] { AdMgr::set_IsEUAccpetPersonalizedAds(false); },
       [] {
         engine::preferences().setInt(AdMgr::EU_AcceptPersonalizedAds, 1);
         return AdMgr::IsEUAccpetPersonalizedAds();
       }},
      {"no terms close action", [] { TermsOfServiceDialog::m_CloseAction = [] {}; },
       [] { return !TermsOfServiceDialog::m_CloseAction; }},
      {"consent region unknown", [] { SdkGDPRConsentDialog::m_isGDPRApplicable = true; },
       [] { return !SdkGDPRConsentDialog::m_isGDPRApplicable.has_value(); }},
  };
  for (const Case& c : cases) {
    c.change();
    // Starting the runtime is what runs the registered resets. If it fails, the remaining rows
    // would prove nothing, so the test stops here.
    ASSERT_TRUE(engine::startRuntime({}));
    EXPECT_TRUE(c.initial()) << c.label;
  }
}

} // namespace

/*
 * Finds or creates the kit's manager component, runs its start-up, and passes small requests such
 * as events, rating and sharing on to the tools. InitSDK works in a fixed order: dispatcher, start
 * events, app configuration, the game's ISDK object, self ads, analytics components, Firebase,
 * then the ad layer. Fetch results come back by another path: the handler built during start-up
 * posts to the main thread, where onFetchResult hands the remote values to the game and to self
 * ads.
 */
#include "sdk/core/sdk_mgr.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/core/analytics.h"
#include "sdk/core/app_config.h"
#include "sdk/core/event_words.h"
#include "sdk/core/facebook_sdk_script.h"
#include "sdk/core/fire_base_mgr.h"
#include "sdk/core/game_analytics_script.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_tools.h"
#include "sdk/selfads/self_ads_mgr.h"

namespace ZnSDK {

namespace {

engine::Ref<SDKMgr> m_SDKMgr;

} // namespace

void SDKMgr::describe(engine::ClassBuilder<SDKMgr>&) {}

// Drops the reference only. A component still in the world stays there, and the next Instance call
// finds it again by searching.
void SDKMgr::resetStatics() {
  m_SDKMgr.reset();
}

SDKMgr* SDKMgr::Instance() {
  if (auto* existing = m_SDKMgr.get()) return existing;
  engine::World& world = engine::World::get();
  // A manager already in the world is adopted first, so no second host object is made beside it.
  if (auto* found = world.findFirst<SDKMgr>()) {
    m_SDKMgr = found;
    return found;
  }
  engine::GameObject* host = world.createObject("SDKMgr");
  world.keepAcrossLoads(host);
  m_SDKMgr = host->add<SDKMgr>();
  return m_SDKMgr.get();
}

void SDKMgr::onDestroy() {
  // Destroying some other SDKMgr must not clear the reference to the one in use.
  if (m_SDKMgr.get() == this) m_SDKMgr.reset();
}

bool SDKMgr::IsInitSDKFirst() const {
  // Only the key's presence counts: once either 0 or 1 has been stored, this returns false.
  return !engine::preferences().hasKey(InitSDKFirst);
}

void SDKMgr::set_IsInitSDKFirst(bool value) {
  m_IsInitSDKFirst = value;
  engine::preferences().setInt(InitSDKFirst, value ? 1 : 0);
}

SelfAds::SelfAdsMgr* SDKMgr::SelfAdsMgr() const {
  return m_SelfAdsMgr.get();
}

Ad::AdMgr* SDKMgr::AdMgr() const {
  return m_AdMGr.get();
}

void SDKMgr::InitSDK(std::shared_ptr<ISDK> sDK, Config::SDKConfig& sdkConfig) {
  if (m_IsInitedSDK) return;
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  engine::log::info("InitSDK");
  // Set before the work below, so a nested call returns at the top. It therefore already reads
  // true while start-up is still running.
  m_IsInitedSDK = true;
  // Outside clients call back on threads of their own and may only read the dispatcher, so it
  // is made here, on the main thread, before any of them is started.
  Tools::OrvanThread::Instance();

  Analytics::Analytics::Event(ToString(EventType::InitSDK));
  if (IsInitSDKFirst()) {
    set_IsInitSDKFirst(false);
    Analytics::Analytics::Event(
        {ToString(EventType::InitSDK), ToString(InitSDKEnum::InitSDKFirst)});
  }

  // Comes before the ad layer's Init at the end, so the test-ad flag is already on
  // SDKConfig::Instance() by then.
  InitAppConfig();

  m_SDK = std::move(sDK);
  // Only the address is kept, so the caller's object must live as long as this manager uses it.
  m_SDKConfig = &sdkConfig;

  m_SelfAdsMgr = SelfAds::SelfAdsMgr::Instance();

  gameObject()->add<FacebookSDKScript>();
  gameObject()->add<GameAnalyticsScript>();

  engine::Content* content = engine::World::get().content();
  engine::TemplateRef settings =
      content ? content->loadTemplate("GameAnalytics") : engine::TemplateRef();
  if (settings)
    engine::World::get().instantiate(settings);
  else
    engine::log::error("ZnSDK: no template \"GameAnalytics\"");

  // onFetchResult dereferences this pointer unchecked, so it is stored before the handler is built
  // and handed out.
  m_FireBaseMgr = &FireBaseMgr::Instance();
  engine::Ref<SDKMgr> self(this);
  m_FetchResultHandler = [self](RemoteConfig::FireBaseRemoteConfig::LastFetchStatus status) {
    // May run on a client thread: touch nothing here, hand over to the main thread.
    Tools::OrvanThread::executeInUpdate([self, status] {
      // The manager may be destroyed between the post and this update, so the reference is
      // resolved only here.
      if (auto* mgr = self.get()) mgr->onFetchResult(status);
    });
  };
  m_FireBaseMgr->Init(m_FetchResultHandler);

  m_AdMGr = Ad::AdMgr::Instance();
  m_AdMGr->Init(sdkConfig);
}

void SDKMgr::onFetchResult(RemoteConfig::FireBaseRemoteConfig::LastFetchStatus status) {
  if (status != RemoteConfig::FireBaseRemoteConfig::LastFetchStatus::Success) return;
  auto& remote = m_FireBaseMgr->FireBaseRemoteConfig();
  if (m_SDK) m_SDK->FetchRemoteConfigSuccess(remote);
  // A missing key is logged as empty text, but self ads receive the optional itself and can tell a
  // missing value from an empty one.
  std::optional<std::string> value = remote.GetValue(SelfGamesConfigKey);
  engine::log::info("Firebase: RemoteSelfGamesConfig:" + value.value_or(""));
  if (auto* selfAds = m_SelfAdsMgr.get()) selfAds->HandleRemoteSelfGamesConfig(value);
}

void SDKMgr::InitAppConfig() {
  Analytics::Analytics::Event({ToString(EventType::InitSDK), ToString(InitSDKEnum::InitAppConfig)});
  std::string path = Tools::SdkTools::GetDataFilePath(Config::AppConfig::kFileName);
  // A synchronous read: the kit waits on the main thread for the packaged file.
  std::optional<std::string> text =
      engine::World::get().service<engine::HttpClient>().downloadText(path);
  std::optional<Config::AppConfig> config =
      text ? Config::AppConfig::FromJson(*text) : std::optional<Config::AppConfig>();
  // A failed read and text that yields no configuration both end here and report the same event.
  // The test flag and the log switch then keep their earlier values.
  if (!config) {
    engine::log::warning("ZnSDK: AppConfig is null");
    Analytics::Analytics::Event({ToString(EventType::InitSDK), ToString(InitSDKEnum::InitAppConfig),
                                 ToString(Result::Failed), ToString(Result::ConfigFileIsNull)});
    return;
  }
  Config::SDKConfig& sdkConfig = Config::SDKConfig::Instance();
  sdkConfig.set_IsTest(config->IsTestAd);
  engine::log::info(sdkConfig.IsTest() ? "ZnSDK: 正在使用测试广告" : "ZnSDK: 正在使用正式广告");
  // Applied after the ad-mode message, which is therefore still written under the previous log
  // setting.
  engine::log::setEnabled(config->LogEnable);
  Analytics::Analytics::Event({ToString(EventType::InitSDK), ToString(InitSDKEnum::InitAppConfig),
                               ToString(Result::Success)});
}

void SDKMgr::Event(const std::string& name) {
  Analytics::Analytics::Event(name);
}

void SDKMgr::Rate() {
  Tools::SdkTools::Rate(engine::Application::identifier());
}

void SDKMgr::Download(const std::string& package) {
  Tools::SdkTools::Download(package);
}

void SDKMgr::ShareOther() {
  Tools::SdkTools::ShareOther(engine::Application::identifier());
}

void SDKMgr::MoreGame() {
  Tools::SdkTools::MoreGame();
}

} // namespace ZnSDK

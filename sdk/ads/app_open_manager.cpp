/*
 * Shows an app-open ad at once if one is loaded; otherwise it requests one, puts up a loading
 * overlay and polls until the ad is ready or the overlay is gone. Loading and showing are left to
 * the base manager, which works on the single unit built in the constructor.
 */
#include "sdk/ads/app_open_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "sdk/ads/app_open.h"
#include "sdk/ads/open_app_loading.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/core/sdk_config.h"

std::atomic<bool> AppOpenManager::EnableShow{};

void AppOpenManager::resetStatics() {
  EnableShow = true;
}

AppOpenManager::AppOpenManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    // The interstitial's type and table (no interval loader runs for this manager), one
    // app-open unit numbered index * 2.
    : AdManagerBase(
          {.type = ZnSDK::Ad::ADType::Itt,
           .requestAdCDTime = 0.0f,
           .loadTimes = {20.0f, 30.0f, 30.0f, 30.0f, 30.0f, 60.0f},
           .reloadAtCloseDelay = 0.0,
           .unitWord = "OpenAd",
           .numberStep = 2,
           .makeUnit = [](int number, const std::string& adUnitId, bool isNpa, engine::AdSize,
                          engine::AdPosition) -> std::shared_ptr<ZnSDK::Ad::IAd> {
             // Size and position matter only to banners, so both are ignored here.
             return std::make_shared<ZnSDK::Ad::AppOpen>(number, adUnitId, isNpa);
           }},
          isLoadedShow, isLoadAdAtClose) {
  BuildChain({ZnSDK::Config::SDKConfig::Instance().OpenAdID1()}, 0, isNpa);
}

void AppOpenManager::ShowOpenAd(const std::string& adPos) {
  if (!ZnSDK::Config::SDKConfig::Instance().IsShowAppOpenAd()) return;
  if (IsLoadedNoSelfAd()) {
    ShowAd([](ZnSDK::Ad::AdState, ZnSDK::Ad::IAd*) {}, adPos, false);
    return;
  }
  RequestAd();
  OpenAppLoading::Show();
  // The manager is no component, so the dispatcher object hosts the routine. The manager must be
  // owned by a shared_ptr, or the weak pointer is empty and polling ends at its first check.
  if (auto* host = ZnSDK::Tools::OrvanThread::Instance())
    engine::start(*host, Poll(weak_from_this()));
}

engine::Routine AppOpenManager::Poll(std::weak_ptr<ZnSDK::Ad::AdManagerBase> manager) {
  for (;;) {
    co_await engine::wait::realSeconds(kPollSeconds);
    // Locked anew on each pass and released before the next wait, so polling never keeps the
    // manager alive.
    auto self = manager.lock();
    if (!self) co_return;
    OpenAppLoading* overlay = OpenAppLoading::Instance.get();
    // A closed overlay ends the polling, so an ad that loads later does not pop up unexpectedly.
    if (!overlay || !overlay->gameObject()->activeInHierarchy()) co_return;
    if (self->IsLoadedNoSelfAd()) {
      self->ShowAd([](ZnSDK::Ad::AdState, ZnSDK::Ad::IAd*) {}, "", false);
      overlay->HideS();
      co_return;
    }
  }
}

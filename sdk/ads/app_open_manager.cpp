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
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
  std::string id = ZnSDK::Config::SDKConfig::Instance().OpenAdID1();
  std::vector<std::shared_ptr<ZnSDK::Ad::IAd>> list;
  CreateAds(list, {id}, engine::AdSize::Banner, engine::AdPosition::Bottom,
            [isNpa](int index, const std::string& adUnitId, engine::AdSize,
                    engine::AdPosition) -> std::shared_ptr<ZnSDK::Ad::IAd> {
              engine::log::info("AD: OpenAd, AdId:" + std::to_string(index) +
                                ", AdUnitId: " + adUnitId);
              return std::make_shared<ZnSDK::Ad::AppOpen>(index * 2, adUnitId, isNpa);
            });
  AddAds(list);
}

void AppOpenManager::ShowOpenAd(const std::string& adPos) {
  if (!ZnSDK::Config::SDKConfig::Instance().IsShowAppOpenAd()) return;
  if (IsLoadedNoSelfAd()) {
    ShowAd([](ZnSDK::Ad::AdState, ZnSDK::Ad::IAd*) {}, adPos, false);
    return;
  }
  RequestAd();
  OpenAppLoading::Show();
  if (auto* host = ZnSDK::Tools::OrvanThread::Instance())
    engine::start(*host, Poll(weak_from_this()));
}

engine::Routine AppOpenManager::Poll(std::weak_ptr<ZnSDK::Ad::AdManagerBase> manager) {
  for (;;) {
    co_await engine::wait::realSeconds(kPollSeconds);
    auto self = manager.lock();
    if (!self) co_return;
    OpenAppLoading* overlay = OpenAppLoading::Instance.get();
    if (!overlay || !overlay->gameObject()->activeInHierarchy()) co_return;
    if (self->IsLoadedNoSelfAd()) {
      self->ShowAd([](ZnSDK::Ad::AdState, ZnSDK::Ad::IAd*) {}, "", false);
      overlay->HideS();
      co_return;
    }
  }
}

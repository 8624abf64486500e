#include "sdk/ads/app_open.h"

#include "engine/core/log.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

namespace {
std::string IdText(const AdBase& unit) {
  return std::to_string(unit.Id());
}

engine::AdOrientation OrientationOf(engine::Screen::Orientation o) {
  return o == engine::Screen::Orientation::Portrait ||
                 o == engine::Screen::Orientation::PortraitUpsideDown
             ? engine::AdOrientation::Portrait
             : engine::AdOrientation::Landscape;
}
} // namespace

AppOpen::AppOpen(int id, std::string adUnitId, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr) {}

engine::Routine AppOpen::DestroyDelay(std::shared_ptr<engine::AppOpenAd> ad) {
  co_await engine::wait::realSeconds(5.0);
  if (ad) ad->destroy();
}

void AppOpen::CreateAd() {
  AdBase::CreateAd();
  if (m_AppOpenAd) {
    Tools::OrvanThread::executeCoroutine(DestroyDelay(m_AppOpenAd));
    m_AppOpenAd = nullptr;
  }
  if (m_TmpAppOpenAd) {
    Tools::OrvanThread::executeCoroutine(DestroyDelay(m_TmpAppOpenAd));
    m_TmpAppOpenAd = nullptr;
  }
}

void AppOpen::RequestAd() {
  CreateAd();
  std::weak_ptr<AdBase> unit = weak_from_this();
  unsigned serial = RequestSerial();
  engine::AppOpenAd::load(
      AdUnitId(), OrientationOf(Config::SDKConfig::Instance().AppOpenScreenOrientation()),
      GetAdRequest(),
      [unit, serial](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
        if (unit.expired()) return;
        if (error || !ad) {
          engine::AdError e = error.value_or(engine::AdError{-1, "No ad."});
          if (error)
            engine::log::info("App open ad failed to load with error: " + e.message);
          else
            engine::log::info("App open ad failed to load.");
          Post(unit, [e, serial](AdBase& self) {
            auto& me = static_cast<AppOpen&>(self);
            if (me.IsStale(serial)) return;
            engine::log::info("AD: OpenAd AdFailedToLoad with message: " + e.message +
                              " Id:" + IdText(me));
            me.LoadFailureEvent(e);
            me.HandleOnAdFailedToLoad();
          });
          return;
        }
        engine::log::info("App Open ad loaded. Please background the app and return.");
        Post(unit, [ad](AdBase& self) { static_cast<AppOpen&>(self).OnLoaded(ad); });
      });
}

void AppOpen::OnLoaded(std::shared_ptr<engine::AppOpenAd> ad) {
  m_AppOpenAd = std::move(ad);
  RegisterCallbacks(*m_AppOpenAd);
  engine::log::info("AD: Interstitial AdLoaded, Id:" + IdText(*this));
  StepEvent(OnAdState::OnAdLoaded);
  HandleOnAdLoaded();
}

void AppOpen::RegisterCallbacks(engine::AppOpenAd& ad) {
  std::weak_ptr<AdBase> unit = weak_from_this();
  ad.onPaid = [unit](const engine::AdValue& value) {
    engine::log::info("App open ad paid " + std::to_string(value.valueMicros) + " " +
                      value.currencyCode + ".");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: OpenAd PaidEvent, Id:" + IdText(self));
      auto& me = static_cast<AppOpen&>(self);
      me.StepEvent(OnAdState::OnPaidEvent);
      me.HandleOnPaidEvent();
    });
  };
  ad.onImpression = [unit] {
    engine::log::info("App open ad recorded an impression.");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: OpenAd AdDidRecordImpression, Id:" + IdText(self));
      auto& me = static_cast<AppOpen&>(self);
      me.StepEvent(OnAdState::OnAdDidRecordImpression);
      me.HandleOnAdDidRecordImpression();
    });
  };
  ad.onClicked = [] { engine::log::info("App open ad was clicked."); };
  ad.onOpened = [unit] {
    engine::log::info("App open ad full screen content opened.");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: OpenAd AdOpening, Id:" + IdText(self));
      auto& me = static_cast<AppOpen&>(self);
      me.StepEvent(OnAdState::OnAdOpening);
      me.HandleOnAdOpening();
    });
  };
  ad.onClosed = [unit] {
    engine::log::info("App open ad full screen content closed.");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: OpenAd AdClosed, Id:" + IdText(self));
      auto& me = static_cast<AppOpen&>(self);
      me.StepEvent(OnAdState::OnAdClosed);
      me.HandleOnAdClosed();
    });
  };
  ad.onFailedToOpen = [unit](const engine::AdError& error) {
    engine::log::error("App open ad failed to open full screen content with error : " +
                       error.toString());
    Post(unit, [error](AdBase& self) {
      engine::log::info("AD: OpenAd FailedToShow, Id:" + IdText(self) +
                        ", Error: " + error.toString());
      auto& me = static_cast<AppOpen&>(self);
      me.ShowFailureEvent(error);
      me.HandleOnAdFailedShow();
    });
  };
}

bool AppOpen::IsLoadedFromAdInstance() {
  if (!m_AppOpenAd) return false;
  engine::log::info("AD: AppOpenAd Check IsLoaded : True , Id:" + IdText(*this));
  return m_AppOpenAd->canShow();
}

void AppOpen::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (m_AppOpenAd) m_AppOpenAd->show();
  HandleOnAdShow();
  m_TmpAppOpenAd = m_AppOpenAd;
  m_AppOpenAd = nullptr;
}

void AppOpen::Hide() {
  AdBase::Hide();
}

} // namespace ZnSDK::Ad

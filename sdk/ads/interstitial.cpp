#include "sdk/ads/interstitial.h"

#include "engine/core/log.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/core/orvan_thread.h"

namespace ZnSDK::Ad {

namespace {
std::string IdText(const AdBase& unit) {
  return std::to_string(unit.Id());
}
} // namespace

Interstitial::Interstitial(int id, std::string adUnitId, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr) {}

engine::Routine Interstitial::DestroyDelay(std::shared_ptr<engine::InterstitialAd> ad) {
  co_await engine::wait::realSeconds(5.0);
  if (ad) ad->destroy();
}

void Interstitial::CreateAd() {
  AdBase::CreateAd();
  if (m_InterstitialAd) {
    Tools::OrvanThread::executeCoroutine(DestroyDelay(m_InterstitialAd));
    m_InterstitialAd = nullptr;
  }
  if (m_TmpInterstitialAd) {
    Tools::OrvanThread::executeCoroutine(DestroyDelay(m_TmpInterstitialAd));
    m_TmpInterstitialAd = nullptr;
  }
}

void Interstitial::RequestAd() {
  CreateAd();
  std::weak_ptr<AdBase> unit = weak_from_this();
  unsigned serial = RequestSerial();
  engine::InterstitialAd::load(
      AdUnitId(), GetAdRequest(),
      [unit, serial](std::shared_ptr<engine::InterstitialAd> ad,
                     std::optional<engine::AdError> error) {
        if (unit.expired()) return;
        // On the client's thread: the raw line, then the step.
        if (!ad || error) {
          engine::AdError e = error.value_or(engine::AdError{-1, "No ad."});
          engine::log::error("interstitial ad failed to load an ad with error : " + e.toString());
          Post(unit, [e, serial](AdBase& self) {
            auto& me = static_cast<Interstitial&>(self);
            if (me.IsStale(serial)) return;
            engine::log::info("AD: Interstitial AdFailedToLoad with message: " + e.toString() +
                              " Id:" + IdText(me));
            me.LoadFailureEvent(e);
            me.HandleOnAdFailedToLoad();
          });
          return;
        }
        engine::log::info("Interstitial ad loaded with response : " +
                          ad->responseInfo().toString());
        Post(unit, [ad](AdBase& self) { static_cast<Interstitial&>(self).OnLoaded(ad); });
      });
}

void Interstitial::OnLoaded(std::shared_ptr<engine::InterstitialAd> ad) {
  m_InterstitialAd = std::move(ad);
  RegisterCallbacks(*m_InterstitialAd);
  engine::log::info("AD: Interstitial AdLoaded, Id:" + IdText(*this));
  StepEvent(OnAdState::OnAdLoaded);
  HandleOnAdLoaded();
}

void Interstitial::RegisterCallbacks(engine::InterstitialAd& ad) {
  std::weak_ptr<AdBase> unit = weak_from_this();
  ad.onPaid = [](const engine::AdValue& value) {
    engine::log::info("Interstitial ad paid " + std::to_string(value.valueMicros) + " " +
                      value.currencyCode + ".");
  };
  ad.onImpression = [unit] {
    engine::log::info("Interstitial ad recorded an impression.");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: Interstitial AdDidRecordImpression, Id:" + IdText(self));
      auto& me = static_cast<Interstitial&>(self);
      me.StepEvent(OnAdState::OnAdDidRecordImpression);
      me.HandleOnAdDidRecordImpression();
    });
  };
  ad.onClicked = [] { engine::log::info("Interstitial ad was clicked."); };
  ad.onOpened = [unit] {
    engine::log::info("Interstitial ad full screen content opened.");
    // The focus regained on the way back from this ad must not show an app-open ad.
    AppOpenManager::EnableShow = false;
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: Interstitial AdOpening, Id:" + IdText(self));
      auto& me = static_cast<Interstitial&>(self);
      me.StepEvent(OnAdState::OnAdOpening);
      me.HandleOnAdOpening();
    });
  };
  ad.onClosed = [unit] {
    engine::log::info("Interstitial ad full screen content closed.");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: Interstitial AdClosed, Id:" + IdText(self));
      auto& me = static_cast<Interstitial&>(self);
      me.StepEvent(OnAdState::OnAdClosed);
      me.HandleOnAdClosed();
    });
  };
  ad.onFailedToOpen = [unit](const engine::AdError& error) {
    engine::log::error("Interstitial ad failed to open full screen content with error : " +
                       error.toString());
    Post(unit, [error](AdBase& self) {
      engine::log::info("AD: Interstitial FailedToShow, Id:" + IdText(self) +
                        ", Error: " + error.toString());
      auto& me = static_cast<Interstitial&>(self);
      me.ShowFailureEvent(error);
      me.HandleOnAdFailedShow();
    });
  };
}

bool Interstitial::IsLoadedFromAdInstance() {
  if (!m_InterstitialAd) return false;
  bool canShow = m_InterstitialAd->canShow();
  engine::log::info("AD: Interstitial Check IsLoaded : " + BoolText(canShow) +
                    " , Id:" + IdText(*this));
  return canShow;
}

void Interstitial::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (m_InterstitialAd) m_InterstitialAd->show();
  HandleOnAdShow();
  m_TmpInterstitialAd = m_InterstitialAd;
  m_InterstitialAd = nullptr;
}

void Interstitial::Hide() {
  AdBase::Hide();
}

} // namespace ZnSDK::Ad

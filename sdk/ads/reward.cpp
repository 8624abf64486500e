#include "sdk/ads/reward.h"

#include "engine/core/log.h"
#include "sdk/ads/app_open_manager.h"

namespace ZnSDK::Ad {

namespace {
std::string IdText(const AdBase& unit) {
  return std::to_string(unit.Id());
}
} // namespace

Reward::Reward(int id, std::string adUnitId, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr) {}

void Reward::CreateAd() {
  AdBase::CreateAd();
}

void Reward::RequestAd() {
  CreateAd();
  std::weak_ptr<AdBase> unit = weak_from_this();
  unsigned serial = RequestSerial();
  engine::RewardedAd::load(
      AdUnitId(), GetAdRequest(),
      [unit, serial](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
        if (unit.expired()) return;
        if (!ad || error) {
          engine::AdError e = error.value_or(engine::AdError{-1, "No ad."});
          engine::log::error("Rewarded ad failed to load an ad with error : " + e.toString());
          Post(unit, [e, serial](AdBase& self) {
            auto& me = static_cast<Reward&>(self);
            if (me.IsStale(serial)) return;
            engine::log::info("AD: Reward AdFailedToLoad with message: " + e.toString() +
                              " Id:" + IdText(me));
            me.LoadFailureEvent(e);
            me.HandleOnAdFailedToLoad();
          });
          return;
        }
        engine::log::info("Rewarded ad loaded with response : " + ad->responseInfo().toString());
        Post(unit, [ad](AdBase& self) { static_cast<Reward&>(self).OnLoaded(ad); });
      });
}

void Reward::OnLoaded(std::shared_ptr<engine::RewardedAd> ad) {
  m_RewardAd = std::move(ad);
  RegisterCallbacks(*m_RewardAd);
  engine::log::info("AD: Reward AdLoaded, Id:" + IdText(*this));
  StepEvent(OnAdState::OnAdLoaded);
  HandleOnAdLoaded();
}

void Reward::RegisterCallbacks(engine::RewardedAd& ad) {
  std::weak_ptr<AdBase> unit = weak_from_this();
  ad.onPaid = [unit](const engine::AdValue& value) {
    engine::log::info("Rewarded ad paid " + std::to_string(value.valueMicros) + " " +
                      value.currencyCode + ".");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: Reward PaidEvent, Id:" + IdText(self));
      auto& me = static_cast<Reward&>(self);
      me.StepEvent(OnAdState::OnPaidEvent);
      me.HandleOnPaidEvent();
    });
  };
  ad.onImpression = [unit] {
    engine::log::info("Rewarded ad recorded an impression.");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: Reward AdDidRecordImpression, Id:" + IdText(self));
      auto& me = static_cast<Reward&>(self);
      me.StepEvent(OnAdState::OnAdDidRecordImpression);
      me.HandleOnAdDidRecordImpression();
    });
  };
  ad.onClicked = [] { engine::log::info("Rewarded ad was clicked."); };
  ad.onOpened = [unit] {
    engine::log::info("Rewarded ad full screen content opened.");
    // The focus regained on the way back from this ad must not show an app-open ad.
    AppOpenManager::EnableShow = false;
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: Reward AdOpening with message: Id:" + IdText(self));
      auto& me = static_cast<Reward&>(self);
      me.StepEvent(OnAdState::OnAdOpening);
      me.HandleOnAdOpening();
    });
  };
  ad.onClosed = [unit] {
    engine::log::info("Rewarded ad full screen content closed.");
    Post(unit, [](AdBase& self) {
      engine::log::info("AD: Reward AdClosed, Id:" + IdText(self));
      auto& me = static_cast<Reward&>(self);
      me.StepEvent(OnAdState::OnAdClosed);
      me.HandleOnAdClosed();
    });
  };
  ad.onFailedToOpen = [unit](const engine::AdError& error) {
    engine::log::error("Rewarded ad failed to open full screen content with error : " +
                       error.toString());
    Post(unit, [error](AdBase& self) {
      engine::log::info("AD: Reward AdFailedToShow with message: " + error.toString() +
                        "Id:" + IdText(self));
      auto& me = static_cast<Reward&>(self);
      me.ShowFailureEvent(error);
      me.HandleOnAdFailedShow();
    });
  };
}

bool Reward::IsLoadedFromAdInstance() {
  if (!m_RewardAd) return false;
  bool canShow = m_RewardAd->canShow();
  engine::log::info("AD: Reward Check IsLoaded : " + BoolText(canShow) + " , Id:" + IdText(*this));
  return canShow;
}

void Reward::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (m_RewardAd) {
    std::weak_ptr<AdBase> unit = weak_from_this();
    m_RewardAd->show([unit](const engine::AdReward&) {
      Post(unit, [](AdBase& self) {
        auto& me = static_cast<Reward&>(self);
        me.StepEvent(OnAdState::OnUserEarnedReward);
        engine::log::info("AD: Reward UserEarnedReward, Id:" + IdText(me));
        me.HandleOnAdReward();
      });
    });
  }
  HandleOnAdShow();
  m_ShownRewardAd = std::move(m_RewardAd);
  m_RewardAd = nullptr;
}

void Reward::Hide() {
  AdBase::Hide();
}

} // namespace ZnSDK::Ad

#pragma once

#include <memory>

#include "engine/platform/full_screen_ad.h"
#include "sdk/ads/ad_base.h"

namespace ZnSDK::Ad {

// One app-open ad-unit id, shown when the player comes back to the app. Built like the
// interstitial unit; a loaded advertisement never expires on its own.
class AppOpen : public AdBase {
public:
  AppOpen(int id, std::string adUnitId, bool isNpa);

  Ad::ADType ADType() const override { return m_ADType; }
  bool IsLoadedFromAdInstance() override;
  void CreateAd() override;
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;
  void Hide() override;

  // Destroys the object 5 s of real time later.
  static engine::Routine DestroyDelay(std::shared_ptr<engine::AppOpenAd> ad);

protected:
  void set_ADType(Ad::ADType value) { m_ADType = value; }
  void RequestAd() override;

private:
  void OnLoaded(std::shared_ptr<engine::AppOpenAd> ad);
  void RegisterCallbacks(engine::AppOpenAd& ad);

  Ad::ADType m_ADType = Ad::ADType::OpenAd;
  std::shared_ptr<engine::AppOpenAd> m_AppOpenAd;
  std::shared_ptr<engine::AppOpenAd> m_TmpAppOpenAd;
};

} // namespace ZnSDK::Ad

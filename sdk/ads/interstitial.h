#pragma once

#include <memory>

#include "engine/platform/full_screen_ad.h"
#include "sdk/ads/ad_base.h"

namespace ZnSDK::Ad {

// One interstitial ad-unit id. It keeps the loaded advertisement until it is shown and the shown
// one until its next request, which hands both to DestroyDelay.
class Interstitial : public AdBase {
public:
  Interstitial(int id, std::string adUnitId, bool isNpa);

  Ad::ADType ADType() const override { return m_ADType; }
  bool IsLoadedFromAdInstance() override;
  void CreateAd() override;
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;
  void Hide() override;

  // Destroys the object 5 s of real time later.
  static engine::Routine DestroyDelay(std::shared_ptr<engine::InterstitialAd> ad);

protected:
  void set_ADType(Ad::ADType value) { m_ADType = value; }
  void RequestAd() override;

private:
  void OnLoaded(std::shared_ptr<engine::InterstitialAd> ad);
  void RegisterCallbacks(engine::InterstitialAd& ad);

  Ad::ADType m_ADType = Ad::ADType::Itt;
  std::shared_ptr<engine::InterstitialAd> m_InterstitialAd;
  std::shared_ptr<engine::InterstitialAd> m_TmpInterstitialAd;
};

} // namespace ZnSDK::Ad

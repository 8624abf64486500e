#pragma once

#include <memory>

#include "engine/platform/banner_view.h"
#include "sdk/ads/ad_base.h"

namespace ZnSDK::Ad {

// One banner ad-unit id. Unlike the full-screen units a banner is a view that stays loaded while
// it is shown and hidden, so the same advertisement can be shown again without a new request.
// Every request starts from a fresh view; callbacks of an older view are dropped.
class Banner : public AdBase {
public:
  Banner(int id, std::string adUnitId, bool isNpa, engine::AdSize adSize,
         engine::AdPosition adPosition);

  Ad::ADType ADType() const override { return m_ADType; }
  bool IsLoadedFromAdInstance() override { return false; }
  void CreateAd() override;
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;
  void Hide() override;

  const std::shared_ptr<engine::BannerView>& BannerView() const { return m_BannerView; }

protected:
  void set_ADType(Ad::ADType value) { m_ADType = value; }
  void RequestAd() override;

private:
  // Runs `step` on the main thread only while `view` is still this unit's current view.
  void PostForView(const std::weak_ptr<engine::BannerView>& view,
                   std::function<void(Banner&)> step);

  Ad::ADType m_ADType = Ad::ADType::Banner;
  std::shared_ptr<engine::BannerView> m_BannerView;
  engine::AdSize m_AdSize;
  engine::AdPosition m_AdPosition;
};

} // namespace ZnSDK::Ad

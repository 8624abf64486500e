#pragma once

#include "sdk/ads/ad_manager_base.h"

namespace ZnSDK::Ad {

// The banner format: a 30 s request cooldown and the reload table {30, 30, 60}. A banner shown
// once stays the manager's current banner until HideAd.
class BannerManagerBase : public AdManagerBase {
public:
  Ad::ADType ADType() const override { return m_ADType; }
  float RequestAdCDTime() const override { return m_RequestAdCDTime; }
  const std::vector<float>& LoadTimes() const override { return m_LoadTimes; }
  void set_ADType(Ad::ADType value) { m_ADType = value; }
  void set_RequestAdCDTime(float value) { m_RequestAdCDTime = value; }
  void set_LoadTimes(std::vector<float> value) { m_LoadTimes = std::move(value); }

  void ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd);

protected:
  BannerManagerBase(bool isLoadedShow, bool isLoadAdAtClose);
  // Builds the chain from unit ids, one banner unit per non-empty id.
  void BuildChain(const std::vector<std::string>& ids, engine::AdSize size,
                  engine::AdPosition position, bool isNpa);

private:
  Ad::ADType m_ADType = Ad::ADType::Banner;
  float m_RequestAdCDTime = 30.0f;
  std::vector<float> m_LoadTimes{30.0f, 30.0f, 60.0f};
};

// The main banner slot, from the configured BannerID1.
class BannerManager : public BannerManagerBase {
public:
  BannerManager(bool isLoadedShow, engine::AdSize size, engine::AdPosition position,
                bool isLoadAdAtClose, bool isNpa);
};

// The second banner slot, from the configured BannerID2_1.
class BannerManager2 : public BannerManagerBase {
public:
  BannerManager2(bool isLoadedShow, engine::AdSize size, engine::AdPosition position,
                 bool isLoadAdAtClose, bool isNpa);
};

} // namespace ZnSDK::Ad

#pragma once

#include <memory>
#include <string>

#include "engine/platform/ad_types.h"
#include "engine/scene/ref.h"
#include "sdk/ads/ad_base.h"

namespace ZnSDK::SelfAds {
class SdkSelfAds;
} // namespace ZnSDK::SelfAds

namespace ZnSDK::Ad::SelfAds {

// What the self-promotion units share: a request ends by itself, loaded or failed, one dispatcher
// run later, and every report of a panel reaches the manager through the dispatcher with the
// unit's log line and event. The units make no network request. Main thread only.
class SelfAdsUnit : public AdBase {
public:
  SelfAdsUnit(int id, std::string adUnitId, bool isNpa, Ad::ADType type, const char* unitWord);

  Ad::ADType ADType() const override { return m_ADType; }
  void set_ADType(Ad::ADType value) { m_ADType = value; }
  bool IsLoadedFromAdInstance() override { return false; }

protected:
  // Whether this request loads; decided when it is made.
  virtual bool NextRequestLoads() = 0;
  void RequestAd() override;
  // The panel's state callback: impression, close and reward become posted reports.
  Ad::AdState ImpressionState() const;
  std::function<void(Ad::AdState)> PanelStates();
  void PostReport(Ad::AdState state);

private:
  Ad::ADType m_ADType;
  const char* m_UnitWord;
};

class Banner : public SelfAdsUnit {
public:
  Banner(int id, std::string adUnitId, bool isNpa, engine::AdSize adSize,
         engine::AdPosition adPosition);
  using AdBase::RequestAd;
  // The first show makes the widget and reports its opening; later shows only activate it.
  void Show(const std::string& adPos) override;
  void Hide() override;
  std::string BannerId() const { return "BannerId:" + std::to_string(Id()); }
  ZnSDK::SelfAds::SdkSelfAds* Widget() const { return m_SdkSelfAds.get(); }

protected:
  bool NextRequestLoads() override { return true; }

private:
  engine::Ref<ZnSDK::SelfAds::SdkSelfAds> m_SdkSelfAds;
  engine::AdSize m_AdSize;
  engine::AdPosition m_AdPosition;
};

class Interstitial : public SelfAdsUnit {
public:
  Interstitial(int id, std::string adUnitId, bool isNpa);
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;

protected:
  bool NextRequestLoads() override;

private:
  int m_InitShowCd = 1;
  [[maybe_unused]] int m_ShowedCount = 0;
  int m_ShowCd = 1;
};

class InterstitialCenter : public SelfAdsUnit {
public:
  InterstitialCenter(int id, std::string adUnitId, bool isNpa);
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;

protected:
  bool NextRequestLoads() override;

private:
  int m_InitShowCd = 0;
  [[maybe_unused]] int m_ShowedCount = 0;
  int m_ShowCd = 0;
};

class Reward : public SelfAdsUnit {
public:
  Reward(int id, std::string adUnitId, bool isNpa);
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;

protected:
  bool NextRequestLoads() override { return true; }
};

} // namespace ZnSDK::Ad::SelfAds

/*
 * The contract for driving one ad format without knowing its class: fill the chain, request, show
 * and hide, and read back the state and timings that decide when to load again. It holds no data
 * itself. Units are shared through AdList, while single units are handed out as plain pointers
 * that the caller does not own.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/sequence.h"
#include "sdk/ads/iad.h"

namespace ZnSDK::Ad {

// The manager of one ad format and its fallback chain of units. Main thread only.
class IAdManager {
public:
  virtual ~IAdManager() = default;

  virtual const std::vector<std::shared_ptr<IAd>>& AdList() const = 0;
  // Can be null; ShowBanner and ShowInterstitial test it before falling back to a self ad.
  virtual IAd* CurShowedAd() const = 0;
  virtual bool IsNotAtAdLoadingAndLoaded() = 0;
  virtual Ad::TriggerAdState TriggerAdState() const = 0;
  virtual bool IsLoadedShow() const = 0;
  virtual Ad::ADType ADType() const = 0;
  virtual std::string ADPos() const = 0;
  virtual bool IsLoaded() = 0;
  virtual double LastCloseAdTime() const = 0;
  virtual bool IsLoadAdAtClose() const = 0;
  virtual bool IsInited() const = 0;
  virtual void set_IsInited(bool value) = 0;
  virtual bool IsLoadedNoSelfAd() = 0;
  virtual double LastRequestAdTime() const = 0;
  virtual void set_LastRequestAdTime(double value) = 0;
  virtual float RequestAdCDTime() const = 0;
  virtual const std::vector<float>& LoadTimes() const = 0;
  virtual IAd* TopLoadedAdAndNotSelfAd() = 0;
  virtual void AddAd(std::shared_ptr<IAd> ad) = 0;
  virtual void RequestAd() = 0;
  // The handler may be empty: ShowBanner passes nullptr.
  virtual void ShowAd(AdStateHandler handler, const std::string& adPos,
                      bool isNoFillShowSelfAd) = 0;
  virtual void HideAd() = 0;
  virtual void SetNpa(bool isNpa) = 0;
  virtual engine::Routine StartTimeLoadAd(float time) = 0;
};

} // namespace ZnSDK::Ad

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/ad_types.h"
#include "engine/scene/sequence.h"
#include "sdk/ads/iad.h"

namespace ZnSDK::Ad {

// The bookkeeping every unit shares: the load and event states, the request with its 90 s
// time-out on real time, the common log lines and events, the non-personalised request, and the
// hand-over of ad network callbacks to the main thread.
//
// Units are made with std::make_shared and owned by their manager's chain for the whole run.
// The ad network client calls back on a thread of its own; a unit writes at most a raw log line
// there and posts the rest to the dispatcher as a step that holds only a weak link to the unit,
// so a step that comes after the unit is gone does nothing.
class AdBase : public IAd, public std::enable_shared_from_this<AdBase> {
public:
  static constexpr double kRequestTimeOutSeconds = 90.0;

  AdBase(int id, std::string adUnitId, bool isNpa, IAd* nextAd);

  int Id() const override { return m_Id; }
  void set_Id(int value) { m_Id = value; }
  std::string AdUnitId() const override { return m_AdUnitId; }
  void set_AdUnitId(std::string value) { m_AdUnitId = std::move(value); }
  bool IsNpa() const override { return m_IsNpa; }
  void set_IsNpa(bool value) override { m_IsNpa = value; }
  IAd* NextAd() const override { return m_NextAd; }
  void set_NextAd(IAd* value) override { m_NextAd = value; }
  Ad::AdState AdState() const override { return m_AdState; }
  void set_AdState(Ad::AdState value) override { m_AdState = value; }
  Ad::AdState AdLoadState() const override { return m_AdLoadState; }
  void set_AdLoadState(Ad::AdState value) override { m_AdLoadState = value; }
  std::string AdPos() const override { return m_AdPos; }
  bool IsLoaded() override;
  bool IsSelfAd() const override;
  unsigned ShowOfReport() const override { return m_ShowOfReport; }

  virtual void CreateAd();
  void RequestAd(AdStateHandler aStateHandler) override;
  void Show(const std::string& adPos) override;
  void Hide() override;

  // Error texts made fit for an event name.
  static std::string EventString(const std::string& eventString);

protected:
  // The unit's own load call.
  virtual void RequestAd() = 0;

  void HandleOnAdLoading();
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad();
  void HandleOnAdTimeOutToLoad();
  void HandleOnAdShow();
  void HandleOnAdFailedShow();
  void HandleOnAdOpening();
  void HandleOnAdDidRecordImpression();
  void HandleOnPaidEvent();
  void HandleOnAdHided();
  void HandleOnAdReward();
  void HandleOnAdClosed();

  engine::AdRequest GetAdRequest();
  engine::Routine RequestTimeOut();

  std::string TypeName() const { return ToString(ADType()); }
  // Posts a step to the main thread; it runs only while the unit still exists. Any thread.
  void Post(std::function<void(AdBase&)> step);
  static void Post(const std::weak_ptr<AdBase>& unit, std::function<void(AdBase&)> step);
  // The serial of the current request; a load answer carries the serial it was asked with.
  unsigned RequestSerial() const { return m_RequestSerial; }
  // A failure that answers an older request than the current one ends nothing.
  bool IsStale(unsigned serial) const { return serial != m_RequestSerial; }

  // "AD", type, the callback word, "Id_" + Id, AdPos; the callback word and the id take the
  // prefixes.
  void StepEvent(OnAdState word);
  // The show that the next reports belong to; see ShowOfReport.
  void set_ShowOfReport(unsigned show) { m_ShowOfReport = show; }
  // The load-failure event ("FL") and the show-failure event.
  void LoadFailureEvent(const engine::AdError& error);
  void ShowFailureEvent(const engine::AdError& error);

private:
  void Report(Ad::AdState state);
  void BaseEvent(ZnSDK::AdState step);
  static engine::Routine RequestTimeOutSequence(std::weak_ptr<AdBase> unit);

  int m_Id;
  std::string m_AdUnitId;
  bool m_IsNpa;
  Ad::AdState m_AdState = Ad::AdState::None;
  Ad::AdState m_AdLoadState = Ad::AdState::None;
  IAd* m_NextAd;
  std::string m_AdPos = "None";
  AdStateHandler m_AdStateHandler;
  bool m_IsRequestAdComplete = false;
  engine::Seq m_RequestTimeOut;
  unsigned m_RequestSerial = 0;
  unsigned m_ShowOfReport = 0;
};

} // namespace ZnSDK::Ad

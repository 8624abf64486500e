#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ad_types.h"
#include "sdk/ads/iad_manager.h"

namespace ZnSDK::Ad {

// What sets one format's manager apart from the others; each manager base passes its row.
struct ManagerFormat {
  Ad::ADType type;
  // Seconds after an accepted request in which RequestAd asks nothing; 0 or less: none.
  float requestAdCDTime;
  // The interval loader's thresholds, in seconds since the last accepted request.
  std::vector<float> loadTimes;
  // Seconds of real time from a close to its reload request; 0: at once.
  double reloadAtCloseDelay;
  // The word of the chain's build line, "AD: " + word + ", AdId:" + index + ", AdUnitId: " + id.
  const char* unitWord;
  // Unit `index` of a chain is numbered index * numberStep + the chain's offset.
  int numberStep;
  // Makes the unit of one id; the banner size and position matter to banners only.
  std::shared_ptr<IAd> (*makeUnit)(int number, const std::string& adUnitId, bool isNpa,
                                   engine::AdSize size, engine::AdPosition position);
};

// The one implementation of the manager contract: asks the chain from its first unit, falls to
// the next unit after a failure or time-out, shows the first loaded unit when a caller asks,
// hides it again and reloads on its interval table. Times are seconds of real time since the
// app started.
//
// Managers are plain objects owned by the ad layer for the whole run; sequences that outlive a
// call hold only a weak link to their manager. Main thread only.
class AdManagerBase : public IAdManager, public std::enable_shared_from_this<AdManagerBase> {
public:
  using NewAd = std::function<std::shared_ptr<IAd>()>;
  using NewAd2 = std::function<std::shared_ptr<IAd>(
      int id, const std::string& adUnitId, engine::AdSize size, engine::AdPosition position)>;
  static constexpr double kLowest = -3.4028235e38;

  Ad::ADType ADType() const override { return m_ADType; }
  float RequestAdCDTime() const override { return m_RequestAdCDTime; }
  const std::vector<float>& LoadTimes() const override { return m_LoadTimes; }
  void set_ADType(Ad::ADType value) { m_ADType = value; }
  void set_RequestAdCDTime(float value) { m_RequestAdCDTime = value; }
  void set_LoadTimes(std::vector<float> value) { m_LoadTimes = std::move(value); }
  const std::vector<std::shared_ptr<IAd>>& AdList() const override { return m_AdList; }
  IAd* CurShowedAd() const override { return m_CurShowedAd; }
  void set_CurShowedAd(IAd* value) { m_CurShowedAd = value; }
  bool IsNotAtAdLoadingAndLoaded() override;
  Ad::TriggerAdState TriggerAdState() const override { return m_TriggerAdState; }
  void set_TriggerAdState(Ad::TriggerAdState value) { m_TriggerAdState = value; }
  bool IsLoadedShow() const override { return m_IsLoadedShow; }
  void set_IsLoadedShow(bool value) { m_IsLoadedShow = value; }
  std::string ADPos() const override { return m_ADPos; }
  void set_ADPos(std::string value) { m_ADPos = std::move(value); }
  bool IsLoaded() override;
  double LastCloseAdTime() const override { return m_LastCloseAdTime; }
  void set_LastCloseAdTime(double value) { m_LastCloseAdTime = value; }
  bool IsLoadAdAtClose() const override { return m_IsLoadAdAtClose; }
  void set_IsLoadAdAtClose(bool value) { m_IsLoadAdAtClose = value; }
  bool IsInited() const override { return m_IsInited; }
  void set_IsInited(bool value) override { m_IsInited = value; }
  bool IsLoadedNoSelfAd() override;
  double LastRequestAdTime() const override { return m_LastRequestAdTime; }
  void set_LastRequestAdTime(double value) override { m_LastRequestAdTime = value; }
  IAd* TopLoadedAdAndNotSelfAd() override;

  void AddAd(std::shared_ptr<IAd> ad) override;
  void RequestAd() override;
  void ShowAd(AdStateHandler handler, const std::string& adPos, bool isNoFillShowSelfAd) override;
  void HideAd() override;
  void SetNpa(bool isNpa) override;
  engine::Routine StartTimeLoadAd(float time) override;

  static std::shared_ptr<IAd> CreateAd(const std::optional<std::string>& adId, const NewAd& newAd);
  std::vector<std::shared_ptr<IAd>>& CreateAds(std::vector<std::shared_ptr<IAd>>& adList,
                                               const std::vector<std::string>& strIds,
                                               engine::AdSize size, engine::AdPosition position,
                                               const NewAd2& newAd2);
  void AddAds(const std::vector<std::shared_ptr<IAd>>& ads);
  IAd* FirstAd() const { return m_AdList.empty() ? nullptr : m_AdList.front().get(); }
  IAd* GetSelfAdsAd(const std::string& adUnitId) const;

  // Seconds of real time since the app started.
  static double Now();

protected:
  AdManagerBase(ManagerFormat format, bool isLoadedShow, bool isLoadAdAtClose);

  // Builds the chain from unit ids, one unit per non-empty id, made by the format's makeUnit.
  void BuildChain(const std::vector<std::string>& ids, int numberOffset, bool isNpa,
                  engine::AdSize size = engine::AdSize::Banner,
                  engine::AdPosition position = engine::AdPosition::Bottom);
  // The self-promotion fill-in of the show operations: the chain's unit of that id is asked
  // when it is not loaded, and shown.
  void ShowSelfAd(const std::string& selfAdUnitId);
  // A handler that calls `method` of this manager while the manager lives; safe to keep in a
  // unit or an overlay.
  template <class M> Ad::AdStateHandler Bind(void (M::*method)(Ad::AdState, IAd*)) {
    std::weak_ptr<AdManagerBase> manager = weak_from_this();
    return [manager, method](Ad::AdState state, IAd* ad) {
      if (auto self = manager.lock()) (static_cast<M&>(*self).*method)(state, ad);
    };
  }

  void RequestAdFromFirst();
  bool RequestAd(IAd* ad);
  void ShowAd(IAd* showAd);
  bool IsNotSelfAdAndShow(IAd* ad) const;
  void AdStateHandler(Ad::AdState adState, IAd* ad);
  // The chain handler bound to this manager, safe to keep in a unit.
  Ad::AdStateHandler ChainHandler();
  std::string TypeName() const { return ToString(ADType()); }

private:
  static engine::Routine TimeLoadAd(std::weak_ptr<AdManagerBase> manager, float time);
  static engine::Routine RequestAfter(std::weak_ptr<AdManagerBase> manager, double seconds);

  Ad::ADType m_ADType;
  float m_RequestAdCDTime;
  std::vector<float> m_LoadTimes;
  double m_ReloadAtCloseDelay;
  const char* m_UnitWord;
  int m_NumberStep;
  decltype(ManagerFormat::makeUnit) m_MakeUnit;
  std::vector<std::shared_ptr<IAd>> m_AdList;
  IAd* m_CurShowedAd = nullptr;
  bool m_IsLoadedShow;
  Ad::AdStateHandler m_AdStateHandler;
  Ad::TriggerAdState m_TriggerAdState = Ad::TriggerAdState::Show;
  std::string m_ADPos = "None";
  double m_LastCloseAdTime = kLowest;
  bool m_IsLoadAdAtClose;
  bool m_IsInited = false;
  bool m_IsNoFillShowSelfAd = false;
  double m_LastRequestAdTime = kLowest;
  std::optional<engine::RealSeconds> m_WaitForSecondsRealtime;
  int m_LoadTimeIndex = 0;
  // Units whose current request timed out and already handed over to their next unit; their
  // late failure must not ask the next unit a second time.
  std::set<IAd*> m_FellBackOnTimeOut;
};

} // namespace ZnSDK::Ad

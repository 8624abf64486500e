/*
 * Runs a chain of ad units as one source: a request starts at the first unit, and a failure or
 * time-out passes it to the next. ShowAd stores the caller's handler and position and shows the
 * first loaded unit it may use. Unit events return through ChainHandler to AdStateHandler, which
 * settles the chain and then informs the caller. The interval loader and the reload after a close
 * both go through RequestAd() and its cool-down. A manager must be owned by a shared_ptr, since
 * handlers and sequences reach it by weak link, and m_IsInited must be set before a request can go
 * out.
 */
#include "sdk/ads/ad_manager_base.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/orvan_thread.h"

namespace ZnSDK::Ad {

namespace {

std::string Should(ZnSDK::AdState step) {
  return "Should_" + ToString(step);
}

std::string IdOf(IAd* ad) {
  return ad ? std::to_string(ad->Id()) : std::string("-1");
}

} // namespace

AdManagerBase::AdManagerBase(ManagerFormat format, bool isLoadedShow, bool isLoadAdAtClose)
    : m_ADType(format.type), m_RequestAdCDTime(format.requestAdCDTime),
      m_LoadTimes(std::move(format.loadTimes)), m_ReloadAtCloseDelay(format.reloadAtCloseDelay),
      m_UnitWord(format.unitWord), m_NumberStep(format.numberStep), m_MakeUnit(format.makeUnit),
      m_IsLoadedShow(isLoadedShow), m_IsLoadAdAtClose(isLoadAdAtClose) {}

double AdManagerBase::Now() {
  return engine::Time::clock().realtimeSinceStartup();
}

std::shared_ptr<IAd> AdManagerBase::CreateAd(const std::optional<std::string>& adId,
                                             const NewAd& newAd) {
  // An absent or empty id gives null, which CreateAds skips, so a format may leave ids blank.
  if (!adId || adId->empty() || !newAd) return nullptr;
  return newAd();
}

std::vector<std::shared_ptr<IAd>>&
AdManagerBase::CreateAds(std::vector<std::shared_ptr<IAd>>& adList,
                         const std::vector<std::string>& strIds, engine::AdSize size,
                         engine::AdPosition position, const NewAd2& newAd2) {
  // Counting goes on from the units already in the list and rises only when a unit is made: ids
  // "a", "" and "b" in an empty list give numbers 0 and 1, without a gap.
  int number = static_cast<int>(adList.size());
  for (const std::string& id : strIds) {
    std::shared_ptr<IAd> ad = CreateAd(id, [&]() -> std::shared_ptr<IAd> {
      return newAd2 ? newAd2(number, id, size, position) : nullptr;
    });
    if (!ad) continue;
    adList.push_back(std::move(ad));
    ++number;
  }
  // Links the whole list anew, including units that were there before; the last unit gets no next
  // one.
  for (size_t i = 0; i < adList.size(); ++i)
    adList[i]->set_NextAd(i + 1 < adList.size() ? adList[i + 1].get() : nullptr);
  return adList;
}

void AdManagerBase::BuildChain(const std::vector<std::string>& ids, int numberOffset, bool isNpa,
                               engine::AdSize size, engine::AdPosition position) {
  std::vector<std::shared_ptr<IAd>> list;
  CreateAds(list, ids, size, position,
            [&](int index, const std::string& adUnitId, engine::AdSize s,
                engine::AdPosition p) -> std::shared_ptr<IAd> {
              engine::log::info("AD: " + std::string(m_UnitWord) +
                                ", AdId:" + std::to_string(index) + ", AdUnitId: " + adUnitId);
              // With a step of 10 and an offset of 5, for example, the third unit (index 2) is
              // numbered 25.
              return m_MakeUnit(index * m_NumberStep + numberOffset, adUnitId, isNpa, s, p);
            });
  AddAds(list);
}

void AdManagerBase::ShowSelfAd(const std::string& selfAdUnitId) {
  IAd* self = GetSelfAdsAd(selfAdUnitId);
  if (!self) return;
  // Tests the stored load state rather than IsLoaded, and ShowAd follows without waiting for the
  // answer. The position used is the one from the last ShowAd call.
  if (self->AdLoadState() != Ad::AdState::OnAdLoaded) RequestAd(self);
  ShowAd(self);
}

void AdManagerBase::AddAds(const std::vector<std::shared_ptr<IAd>>& ads) {
  for (auto& ad : ads) AddAd(ad);
}

void AdManagerBase::AddAd(std::shared_ptr<IAd> ad) {
  if (!ad) return;
  // Only a tail without a next unit is linked, so links set by CreateAds stay, and a second chain
  // is hung behind the first. The raw pointers stay valid because m_AdList shares ownership and
  // never drops a unit.
  if (!m_AdList.empty() && !m_AdList.back()->NextAd()) m_AdList.back()->set_NextAd(ad.get());
  m_AdList.push_back(std::move(ad));
}

IAd* AdManagerBase::GetSelfAdsAd(const std::string& adUnitId) const {
  for (auto& ad : m_AdList)
    if (ad->AdUnitId() == adUnitId) return ad.get();
  return nullptr;
}

bool AdManagerBase::IsNotAtAdLoadingAndLoaded() {
  bool result = true;
  for (auto& ad : m_AdList) {
    // Self-promotion units are passed over, so one that is loaded does not hold back a request for
    // a network ad. A chain with no other units gives true.
    if (ad->IsSelfAd()) continue;
    if (ad->AdLoadState() == Ad::AdState::OnAdLoading || ad->IsLoaded()) {
      result = false;
      break;
    }
  }
  Analytics::Analytics::Event({ToString(EventType::AD), TypeName(),
                               ToString(ZnSDK::AdState::CanRequestAd), BoolText(result)});
  engine::log::info("AD: IsCanRequestAd: " + BoolText(result) + "，ADType: " + TypeName());
  return result;
}

bool AdManagerBase::IsLoaded() {
  for (auto& ad : m_AdList)
    if (ad->IsLoaded()) return true;
  return false;
}

bool AdManagerBase::IsLoadedNoSelfAd() {
  return TopLoadedAdAndNotSelfAd() != nullptr;
}

IAd* AdManagerBase::TopLoadedAdAndNotSelfAd() {
  for (auto& ad : m_AdList)
    if (!ad->IsSelfAd() && ad->IsLoaded()) return ad.get();
  return nullptr;
}

void AdManagerBase::RequestAd() {
  float cd = RequestAdCDTime();
  // With a cool-down of 5 and the last request at 100, a call at 105 is refused and one at 105.5
  // goes on. The time starts at kLowest, so the first request is not held back.
  if (cd > 0 && Now() - m_LastRequestAdTime <= cd) {
    engine::log::info("AD: RequestCDTime: " + FloatText(cd) + "，ADType: " + TypeName());
    return;
  }
  if (IsNotAtAdLoadingAndLoaded()) RequestAdFromFirst();
}

void AdManagerBase::RequestAdFromFirst() {
  // Stamped only when the first unit was really asked. Fallbacks to later units do not pass here,
  // so the cool-down counts from the start of a round.
  if (RequestAd(FirstAd())) m_LastRequestAdTime = Now();
}

Ad::AdStateHandler AdManagerBase::ChainHandler() {
  return Bind(&AdManagerBase::AdStateHandler);
}

// True means that the unit was asked, not that anything loaded. Before initialisation, or with a
// null unit, the answer is false and no cool-down begins.
bool AdManagerBase::RequestAd(IAd* ad) {
  if (!m_IsInited) {
    engine::log::info("AD: RequestAd Ad Is Not Inited , ADType: " + TypeName());
    Analytics::Analytics::Event({ToString(EventType::AD), TypeName(),
                                 "Shd_" + ToString(ZnSDK::AdState::RequestAd) + "_AdNoInited",
                                 m_ADPos},
                                {2});
    return false;
  }
  engine::log::info("AD: RequestAd, ADType: " + TypeName());
  Analytics::Analytics::Event(
      {ToString(EventType::AD), TypeName(), Should(ZnSDK::AdState::RequestAd), m_ADPos}, {2});
  if (!ad) return false;
  ad->RequestAd(ChainHandler());
  return true;
}

void AdManagerBase::ShowAd(Ad::AdStateHandler handler, const std::string& adPos,
                           bool isNoFillShowSelfAd) {
  Analytics::Analytics::Event(
      {ToString(EventType::AD), TypeName(), Should(ZnSDK::AdState::Show), adPos}, {2});
  m_IsNoFillShowSelfAd = isNoFillShowSelfAd;
  engine::log::info("AD: ShowAd, ADType: " + TypeName());
  m_AdStateHandler = std::move(handler);
  m_ADPos = adPos;
  // A banner keeps its current unit, so a repeated call does not report a missing ad while one is
  // up, and m_IsLoadedShow lets a later load show itself. For other formats the pointer is
  // cleared, so the check below speaks of this call alone.
  if (ADType() == Ad::ADType::Banner)
    m_IsLoadedShow = true;
  else
    m_CurShowedAd = nullptr;
  m_TriggerAdState = Ad::TriggerAdState::Show;
  for (auto& ad : m_AdList) {
    if (ad->IsLoaded() && IsNotSelfAdAndShow(ad.get())) {
      ShowAd(ad.get());
      break;
    }
  }
  if (!m_CurShowedAd) {
    engine::log::info("AD: Cur Show Ad is Null And Request Ad, ADType: " + TypeName());
    // Copied because the handler may call ShowAd again, which replaces m_AdStateHandler while it
    // is still running.
    Ad::AdStateHandler callerHandler = m_AdStateHandler;
    if (callerHandler) callerHandler(Ad::AdState::OnNoAdLoaded, nullptr);
    RequestAd();
  }
}

void AdManagerBase::ShowAd(IAd* showAd) {
  if (!showAd) return;
  if (m_CurShowedAd && m_CurShowedAd != showAd) m_CurShowedAd->Hide();
  m_CurShowedAd = showAd;
  showAd->Show(m_ADPos);
}

// Self-promotion units pass only if the last ShowAd call allowed them as a fill-in.
bool AdManagerBase::IsNotSelfAdAndShow(IAd* ad) const {
  return !ad->IsSelfAd() || m_IsNoFillShowSelfAd;
}

void AdManagerBase::HideAd() {
  engine::log::info("AD: HideAd, ADType: " + TypeName());
  Analytics::Analytics::Event(
      {ToString(EventType::AD), TypeName(), Should(ZnSDK::AdState::Hide), m_ADPos}, {2});
  // Set before hiding, so a unit that finishes loading from now on is hidden instead of shown.
  m_TriggerAdState = Ad::TriggerAdState::Hide;
  if (IAd* shown = m_CurShowedAd) {
    // Cleared first because AdBase::Hide reports at once, and a caller's handler that reacts must
    // not find the old unit still current or have its own choice wiped out afterwards.
    m_CurShowedAd = nullptr;
    shown->Hide();
  }
}

void AdManagerBase::AdStateHandler(Ad::AdState adState, IAd* ad) {
  engine::log::info("AD: Ad State Handler, Ad Id: " + IdOf(ad) + ", adState:" + ToString(adState) +
                    ", ADType: " + TypeName());
  switch (adState) {
  case Ad::AdState::OnAdLoading:
    // A new request wipes the time-out mark, so its own failure is handled as a fresh one.
    if (ad) m_FellBackOnTimeOut.erase(ad);
    break;
  case Ad::AdState::OnAdFailedToLoad:
  case Ad::AdState::OnAdTimeOutLoad: {
    if (!ad) break;
    // A failure that answers a request which already timed out and fell back was settled then.
    bool lateAnswer = adState == Ad::AdState::OnAdFailedToLoad && m_FellBackOnTimeOut.erase(ad) > 0;
    // AdBase::Hide reports OnAdHided from within this call, so the caller hears of that before the
    // failure itself.
    ad->Hide();
    // Leaves only the switch: the caller is still told of the late failure.
    if (lateAnswer) break;
    if (IAd* next = ad->NextAd()) {
      engine::log::info("AD: RequestAd Next Ad, Next Ad Id: " + std::to_string(next->Id()) +
                        ", ADType: " + TypeName());
      if (adState == Ad::AdState::OnAdTimeOutLoad) m_FellBackOnTimeOut.insert(ad);
      // A next unit that is loaded or loading needs no request. Otherwise a time-out of unit A
      // asks B once, and A's later failure finds the mark set above and stops short of asking B
      // again.
      if (!next->IsLoaded() && next->AdLoadState() != Ad::AdState::OnAdLoading) RequestAd(next);
    } else {
      engine::log::info("AD: + RequestAd Next Ad Is Null, Ad Id: " + std::to_string(ad->Id()) +
                        ", ADType: " + TypeName());
      // At the end of the chain a failure ends the round and leaves the next try to the interval
      // loader, while a time-out asks the same unit again directly, without the cool-down.
      if (adState == Ad::AdState::OnAdTimeOutLoad) ad->RequestAd(ChainHandler());
    }
    break;
  }
  case Ad::AdState::OnAdLoaded:
    if (!ad) break;
    m_FellBackOnTimeOut.erase(ad);
    engine::log::info("AD: AdLoaded and Show or Hide, Ad Id: " + std::to_string(ad->Id()) +
                      ", ADType: " + TypeName());
    // m_TriggerAdState starts as Show, so before any caller asks, m_IsLoadedShow alone decides
    // whether a loaded network unit appears. Hiding keeps the load state, so the unit stays ready
    // for ShowAd.
    if (m_IsLoadedShow && m_TriggerAdState == Ad::TriggerAdState::Show && IsNotSelfAdAndShow(ad))
      ShowAd(ad);
    else
      ad->Hide();
    break;
  case Ad::AdState::OnAdClosed:
    // Managers that do not reload at close also leave m_LastCloseAdTime untouched.
    if (!ad || !m_IsLoadAdAtClose) break;
    engine::log::info("AD: AdClosed and Request First Ad, Ad Id: " + std::to_string(ad->Id()) +
                      ", ADType: " + TypeName());
    m_LastCloseAdTime = Now();
    if (m_ReloadAtCloseDelay > 0) {
      // The delayed reload needs this host to run on; without it no request follows the close.
      if (auto* host = Tools::OrvanThread::Instance())
        engine::start(*host, RequestAfter(weak_from_this(), m_ReloadAtCloseDelay));
    } else {
      RequestAd();
    }
    break;
  default:
    break;
  }
  // The caller comes last, when the chain has already moved on, and through a copy, since it may
  // replace the handler by calling ShowAd.
  Ad::AdStateHandler callerHandler = m_AdStateHandler;
  if (callerHandler) callerHandler(adState, ad);
}

engine::Routine AdManagerBase::RequestAfter(std::weak_ptr<AdManagerBase> manager, double seconds) {
  co_await engine::wait::realSeconds(seconds);
  if (auto self = manager.lock()) self->RequestAd();
}

void AdManagerBase::SetNpa(bool isNpa) {
  // Units that build their request with GetAdRequest read the flag at that moment, so the change
  // counts from their next request.
  for (auto& ad : m_AdList) ad->set_IsNpa(isNpa);
}

engine::Routine AdManagerBase::StartTimeLoadAd(float time) {
  return TimeLoadAd(weak_from_this(), time);
}

// Wakes at a fixed interval until the manager is gone and requests when nothing is loading or
// loaded. The pause between tries grows along the table: with 10, 30 and 60 the thresholds are 10,
// then 30, then 60 from there on, and a loaded unit sets it back to 10.
engine::Routine AdManagerBase::TimeLoadAd(std::weak_ptr<AdManagerBase> manager, float time) {
  for (;;) {
    auto self = manager.lock();
    if (!self) co_return;
    // Created once per manager, so the interval of the first start also holds for sequences
    // started later.
    if (!self->m_WaitForSecondsRealtime) self->m_WaitForSecondsRealtime.emplace(time);
    // The sequence waits on its own copy, in its own frame, and lets go of the manager: the
    // manager may be gone before the wait ends.
    const engine::RealSeconds wait = *self->m_WaitForSecondsRealtime;
    self.reset();
    co_await wait;
    self = manager.lock();
    if (!self) co_return;
    std::string type = self->TypeName();
    engine::log::info("AD: TimeLoadAd AdType: " + type);
    if (self->IsNotAtAdLoadingAndLoaded()) {
      const std::vector<float>& table = self->LoadTimes();
      float threshold =
          table.empty() ? 0.0f : table[std::min<size_t>(self->m_LoadTimeIndex, table.size() - 1)];
      if (Now() - self->m_LastRequestAdTime > threshold) {
        engine::log::info("AD: TimeLoadAd Load Ad, AdType: " + type);
        // Stops at the last entry; the inner max keeps the index at 0 for an empty table. The step
        // is taken even if the cool-down then refuses the request.
        self->m_LoadTimeIndex = std::min<int>(self->m_LoadTimeIndex + 1,
                                              std::max<int>(0, static_cast<int>(table.size()) - 1));
        self->RequestAd();
      }
    } else {
      // A unit that is merely loading does not reset the pause, since its request may still fail.
      if (self->IsLoaded()) self->m_LoadTimeIndex = 0;
      engine::log::info("AD: TimeLoadAd Loaded Ad, AdType: " + type);
    }
  }
}

} // namespace ZnSDK::Ad

/*
 * Runs the life of one full-screen advertisement. RequestAd loads it, OnLoaded keeps it and
 * attaches its callbacks, Show numbers it and moves it to the shown list, and Settle drops it
 * after its close where the format allows. Client callbacks write a raw line on the client's
 * thread and post the rest, so the unit's advertisements and show counter are touched on the main
 * thread alone. Texts and client calls come from the FullScreenFormat row, which must outlive the
 * units and callbacks pointing at it.
 */
#include "sdk/ads/full_screen_unit.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/core/orvan_thread.h"

namespace ZnSDK::Ad {

namespace {

using Values = std::initializer_list<std::pair<std::string_view, std::string>>;

// Fills the {name} placeholders of a line in one pass, so a filled-in error text is never read
// as a template; a placeholder with no given value stays as written.
std::string Fill(std::string_view line, Values values) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '{') {
      // With id 3, "Id:{id}" becomes "Id:3". A brace that is never closed, or a name missing from
      // values, falls through to the plain copy below, which moves on one character at a time.
      size_t end = line.find('}', i);
      if (end != std::string_view::npos) {
        std::string_view name = line.substr(i + 1, end - i - 1);
        auto value = std::find_if(values.begin(), values.end(),
                                  [name](const auto& v) { return v.first == name; });
        if (value != values.end()) {
          out += value->second;
          i = end + 1;
          continue;
        }
      }
    }
    out += line[i++];
  }
  return out;
}

// What a load failure carries when the client gave neither an advertisement nor an error.
engine::AdError NoAd() {
  return {-1, "No ad."};
}

} // namespace

FullScreenUnit::FullScreenUnit(const FullScreenFormat& format, int id, std::string adUnitId,
                               bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr), m_Format(format), m_ADType(format.type) {}

engine::Routine FullScreenUnit::DestroyDelay(std::shared_ptr<engine::FullScreenAd> ad) {
  // The coroutine owns its own shared_ptr, so the advertisement outlives the unit's reference
  // during the wait.
  co_await engine::wait::realSeconds(kDestroyDelaySeconds);
  if (ad) ad->destroy();
}

void FullScreenUnit::CreateAd() {
  AdBase::CreateAd();
  if (!m_Format.destroysAdsAtRequest) return;
  if (m_Ad) {
    Tools::OrvanThread::executeCoroutine(DestroyDelay(m_Ad));
    m_Ad = nullptr;
  }
  // Clearing the list right after this loop is possible because each coroutine holds its own
  // reference. A callback that still arrives finds no entry, and ReportFor then gives it show 0.
  for (ShownAd& shown : m_ShownAds) Tools::OrvanThread::executeCoroutine(DestroyDelay(shown.ad));
  m_ShownAds.clear();
}

void FullScreenUnit::ReportFor(const engine::FullScreenAd* ad) {
  auto shown = std::find_if(m_ShownAds.begin(), m_ShownAds.end(),
                            [ad](const ShownAd& s) { return s.ad.get() == ad; });
  set_ShowOfReport(shown == m_ShownAds.end() ? 0 : shown->show);
}

void FullScreenUnit::Settle(const engine::FullScreenAd* ad) {
  // Formats that destroy at request keep their shown entries here, since CreateAd has to find them
  // to hand them to DestroyDelay.
  if (m_Format.destroysAdsAtRequest) return;
  std::erase_if(m_ShownAds, [ad](const ShownAd& s) { return s.ad.get() == ad; });
}

void FullScreenUnit::RequestAd() {
  CreateAd();
  // A weak link, so a pending load does not keep the unit alive. It requires the unit to be owned
  // by a shared_ptr.
  std::weak_ptr<AdBase> unit = weak_from_this();
  unsigned serial = RequestSerial();
  const FullScreenFormat* format = &m_Format;
  format->load(
      AdUnitId(), GetAdRequest(),
      [unit, serial, format](std::shared_ptr<engine::FullScreenAd> ad,
                             std::optional<engine::AdError> error) {
        if (unit.expired()) return;
        // On the client's thread: the raw line, then the step.
        if (!ad || error) {
          // An error makes the load a failure even if an advertisement came with it. With neither,
          // NoAd supplies the code and message that the lines and the event need.
          engine::AdError e = error.value_or(NoAd());
          const char* raw = !error && format->noAdRaw ? format->noAdRaw : format->loadFailedRaw;
          std::string line = Fill(raw, {{"error", e.toString()}, {"message", e.message}});
          if (format->loadFailedRawIsError)
            engine::log::error(line);
          else
            engine::log::info(line);
          Post(unit, [e, serial](AdBase& self) {
            auto& me = static_cast<FullScreenUnit&>(self);
            // A failure whose serial is stale stops here, before it can write a line, send an
            // event or reach the handler.
            if (me.IsStale(serial)) return;
            engine::log::info(
                Fill(me.m_Format.loadFailedLine,
                     {{"id", me.IdText()}, {"error", e.toString()}, {"message", e.message}}));
            me.LoadFailureEvent(e);
            me.HandleOnAdFailedToLoad();
          });
          return;
        }
        engine::log::info(Fill(format->loadedRaw, {{"response", ad->responseInfo().toString()}}));
        Post(unit, [ad](AdBase& self) { static_cast<FullScreenUnit&>(self).OnLoaded(ad); });
      });
}

void FullScreenUnit::OnLoaded(std::shared_ptr<engine::FullScreenAd> ad) {
  m_Ad = std::move(ad);
  // Callbacks are attached before HandleOnAdLoaded, so an advertisement shown from within that
  // report already has them.
  RegisterCallbacks(*m_Ad);
  engine::log::info(Fill(m_Format.loadedLine, {{"id", IdText()}}));
  StepEvent(OnAdState::OnAdLoaded);
  HandleOnAdLoaded();
}

void FullScreenUnit::PostStep(const std::weak_ptr<AdBase>& unit, const engine::FullScreenAd* ad,
                              const char* line, OnAdState word, void (FullScreenUnit::*handle)()) {
  // The step copies the pointer to the line, not its text, so callers must pass a string that
  // lives as long as the program, as the format's literals do. ReportFor runs first because the
  // handler may read ShowOfReport.
  Post(unit, [ad, line, word, handle](AdBase& self) {
    auto& me = static_cast<FullScreenUnit&>(self);
    me.ReportFor(ad);
    engine::log::info(Fill(line, {{"id", me.IdText()}}));
    me.StepEvent(word);
    (me.*handle)();
  });
}

void FullScreenUnit::RegisterCallbacks(engine::FullScreenAd& ad) {
  // The callbacks are stored in the advertisement itself, so capturing a shared_ptr to it would
  // make it keep itself alive. They hold a weak unit and a bare address instead.
  std::weak_ptr<AdBase> unit = weak_from_this();
  // The format is a constant of static duration; the unit may be gone when a callback comes.
  const FullScreenFormat* f = &m_Format;
  // Which advertisement a callback is of; only compared with the shown ones.
  const engine::FullScreenAd* key = &ad;
  ad.onPaid = [unit, f, key](const engine::AdValue& value) {
    engine::log::info(Fill(f->paidRaw, {{"value", std::to_string(value.valueMicros)},
                                        {"currency", value.currencyCode}}));
    if (f->paidLine)
      PostStep(unit, key, f->paidLine, OnAdState::OnPaidEvent, &FullScreenUnit::HandleOnPaidEvent);
  };
  ad.onImpression = [unit, f, key] {
    engine::log::info(f->impressionRaw);
    PostStep(unit, key, f->impressionLine, OnAdState::OnAdDidRecordImpression,
             &FullScreenUnit::HandleOnAdDidRecordImpression);
  };
  // A click writes its raw line only; no step is posted, so the unit reports no state for it.
  ad.onClicked = [f] { engine::log::info(f->clickedRaw); };
  ad.onOpened = [unit, f, key] {
    engine::log::info(f->openedRaw);
    // The focus regained on the way back from this ad must not show an app-open ad.
    if (f->clearsEnableShow) AppOpenManager::EnableShow = false;
    PostStep(unit, key, f->openingLine, OnAdState::OnAdOpening, &FullScreenUnit::HandleOnAdOpening);
  };
  ad.onClosed = [unit, f, key] {
    engine::log::info(f->closedRaw);
    Post(unit, [key](AdBase& self) {
      auto& me = static_cast<FullScreenUnit&>(self);
      me.ReportFor(key);
      engine::log::info(Fill(me.m_Format.closedLine, {{"id", me.IdText()}}));
      me.StepEvent(OnAdState::OnAdClosed);
      me.HandleOnAdClosed();
      // Settle comes last: it may erase the entry that ReportFor looks up, and it may release the
      // advertisement.
      me.Settle(key);
    });
  };
  ad.onFailedToOpen = [unit, f, key](const engine::AdError& error) {
    engine::log::error(Fill(f->failedToOpenRaw, {{"error", error.toString()}}));
    Post(unit, [key, error](AdBase& self) {
      auto& me = static_cast<FullScreenUnit&>(self);
      me.ReportFor(key);
      engine::log::info(
          Fill(me.m_Format.failedToShowLine, {{"id", me.IdText()}, {"error", error.toString()}}));
      me.ShowFailureEvent(error);
      me.HandleOnAdFailedShow();
      me.Settle(key);
    });
  };
}

bool FullScreenUnit::IsLoadedFromAdInstance() {
  // With nothing loaded the answer is false and no line is written; otherwise the client's canShow
  // decides, so a held advertisement can still count as not loaded.
  if (!m_Ad) return false;
  bool canShow = m_Ad->canShow();
  engine::log::info(
      Fill(m_Format.checkIsLoadedLine, {{"canShow", BoolText(canShow)}, {"id", IdText()}}));
  return canShow;
}

void FullScreenUnit::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  unsigned show = 0;
  if (m_Ad) {
    // Numbers start at 1. If a second advertisement is shown while the first is open, they carry 1
    // and 2, and the late close of the first is still reported as show 1.
    show = ++m_Shows;
    FullScreenFormat::OnEarned onEarned;
    if (m_Format.rewardLine) {
      std::weak_ptr<AdBase> unit = weak_from_this();
      // The reward carries its show number rather than the address, so it names the right show
      // even after the entry has left the list.
      onEarned = [unit, show](const engine::AdReward&) {
        Post(unit, [show](AdBase& self) {
          auto& me = static_cast<FullScreenUnit&>(self);
          me.set_ShowOfReport(show);
          // The event goes before the line for the reward alone.
          me.StepEvent(OnAdState::OnUserEarnedReward);
          engine::log::info(Fill(me.m_Format.rewardLine, {{"id", me.IdText()}}));
          me.HandleOnAdReward();
        });
      };
    }
    m_Format.show(*m_Ad, std::move(onEarned));
  }
  // Set before HandleOnAdShow, so a handler that reads ShowOfReport gets this show and not the one
  // left by an earlier report.
  set_ShowOfReport(show);
  HandleOnAdShow();
  if (m_Ad) m_ShownAds.push_back({std::move(m_Ad), show});
  m_Ad = nullptr;
}

} // namespace ZnSDK::Ad

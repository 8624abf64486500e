/*
 * Simulates an ad network by turning loads and shows into timed events that call the game back
 * later. A request is recorded, its unit's script is copied, and schedule() queues a closure with
 * a due time. completions() takes the due closures out under the mutex, then runs them with the
 * mutex released, inline or on the callback thread. The ad objects at the end forward to the
 * client; queued events hold them weakly, so an ad the game has dropped gets no more callbacks.
 */
#include "engine/platform/ad_network_client.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/callback_thread.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

const char* formatName(FullScreenAd::Format f) {
  switch (f) {
  case FullScreenAd::Format::Interstitial:
    return "interstitial";
  case FullScreenAd::Format::Rewarded:
    return "rewarded";
  case FullScreenAd::Format::AppOpen:
    return "appopen";
  }
  return "?";
}

// Each extra gets a leading space, so the result can follow the unit id directly: {"npa": "1"}
// gives " npa=1" and no extras give an empty string. The map keeps the keys sorted, which makes
// the recorded line repeatable.
std::string describe(const AdRequest& request) {
  std::string out;
  for (auto& [k, v] : request.extras) out += " " + k + "=" + v;
  return out;
}

// Makes callbacks optional: invoking an empty std::function would throw.
template <class F, class... A> void call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

// The script comes in by value and keys missing from the JSON keep its values, which is how a unit
// inherits from the default. A non-object or an unknown answer or close word gives nullopt; a
// value of the wrong JSON type throws instead, and loadScript() catches that.
std::optional<AdUnitScript> parseScript(const nlohmann::json& j, AdUnitScript s) {
  if (!j.is_object()) return std::nullopt;
  if (j.contains("answer")) {
    std::string a = j["answer"].get<std::string>();
    if (a == "fill")
      s.answer = AdUnitScript::Answer::Fill;
    else if (a == "noFill")
      s.answer = AdUnitScript::Answer::NoFill;
    else if (a == "error")
      s.answer = AdUnitScript::Answer::Error;
    else if (a == "silence")
      s.answer = AdUnitScript::Answer::Silence;
    else if (a == "empty")
      s.answer = AdUnitScript::Answer::Empty;
    else
      return std::nullopt;
  }
  if (j.contains("close")) {
    std::string c = j["close"].get<std::string>();
    if (c == "afterReward")
      s.close = AdUnitScript::Close::AfterReward;
    else if (c == "beforeReward")
      s.close = AdUnitScript::Close::BeforeReward;
    else
      return std::nullopt;
  }
  s.latency = j.value("latency", s.latency);
  s.errorCode = j.value("errorCode", s.errorCode);
  s.errorMessage = j.value("errorMessage", s.errorMessage);
  s.failToShow = j.value("failToShow", s.failToShow);
  s.showSeconds = j.value("showSeconds", s.showSeconds);
  s.paidMicros = j.value("paidMicros", s.paidMicros);
  s.currency = j.value("currency", s.currency);
  s.click = j.value("click", s.click);
  s.reward.type = j.value("rewardType", s.reward.type);
  s.reward.amount = j.value("rewardAmount", s.reward.amount);
  s.refreshSeconds = j.value("refreshSeconds", s.refreshSeconds);
  return s;
}

} // namespace

AdNetworkClient::AdNetworkClient() : m_thread(std::make_unique<CallbackThread>()) {}
AdNetworkClient::~AdNetworkClient() = default;

double AdNetworkClient::now() const {
  return World::get().clock().unscaledTime();
}

void AdNetworkClient::record(const std::string& call) {
  std::lock_guard lock(m_mutex);
  m_calls.push_back(call);
}

std::vector<std::string> AdNetworkClient::calls() const {
  std::lock_guard lock(m_mutex);
  return m_calls;
}

size_t AdNetworkClient::pendingCount() const {
  std::lock_guard lock(m_mutex);
  return m_events.size();
}

// Delays count from m_now, the time of the last completions() or reset(), not from a fresh clock
// read: with m_now at 10, a delay of 0.5 is due at 10.5. A negative delay counts as 0. The order
// number separates events that are due at the same time.
void AdNetworkClient::schedule(double delay, std::function<void()> fire) {
  std::lock_guard lock(m_mutex);
  m_events.push_back({m_now + std::max(0.0, delay), m_nextOrder++, std::move(fire)});
}

void AdNetworkClient::initialize(std::function<void(const AdInitStatus&)> onDone) {
  record("initialize");
  double latency;
  {
    std::lock_guard lock(m_mutex);
    latency = m_initLatency;
  }
  // The flag is set before onDone runs, so isInitialized() is already true inside the callback.
  // The inner scope drops the lock before game code is entered.
  schedule(latency, [this, onDone = std::move(onDone)] {
    {
      std::lock_guard lock(m_mutex);
      m_initialized = true;
    }
    AdInitStatus status;
    status.adapters["simulated"] = true;
    call(onDone, status);
  });
}

bool AdNetworkClient::isInitialized() const {
  std::lock_guard lock(m_mutex);
  return m_initialized;
}

void AdNetworkClient::setRaiseEventsOnMainThread(bool onMain) {
  std::lock_guard lock(m_mutex);
  m_onMainThread = onMain;
}

void AdNetworkClient::openInspector(std::function<void(std::optional<AdError>)> onClosed) {
  record("inspector.open");
  // The error is copied now, so a later setInspectorError() does not change an inspector that is
  // already open.
  std::optional<AdError> error;
  {
    std::lock_guard lock(m_mutex);
    error = m_inspectorError;
  }
  schedule(0.5, [onClosed = std::move(onClosed), error] { call(onClosed, error); });
}

void AdNetworkClient::setDefaultScript(const AdUnitScript& script) {
  std::lock_guard lock(m_mutex);
  m_default = script;
}

void AdNetworkClient::setScript(const std::string& unitId, const AdUnitScript& script) {
  std::lock_guard lock(m_mutex);
  m_scripts[unitId] = script;
}

// Returns a copy, which the load and show closures keep, so changing a script does not affect
// answers already queued. The default is looked up at each call, so units without their own script
// follow setDefaultScript().
AdUnitScript AdNetworkClient::script(const std::string& unitId) const {
  std::lock_guard lock(m_mutex);
  auto it = m_scripts.find(unitId);
  return it == m_scripts.end() ? m_default : it->second;
}

bool AdNetworkClient::loadScript(const std::string& path) {
  auto text = Files::readAllText(path);
  if (!text) return false;
  // With exceptions turned off here, malformed text comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::error("ads: " + path + " is not a JSON object");
    return false;
  }
  try {
    // Everything is parsed into locals and stored only at the end, so a throw on the way leaves
    // the current scripts alone. The default has to come first because units start from it: a
    // default latency of 2 and a unit with only "answer": "noFill" give that unit no fill after 2
    // seconds.
    AdUnitScript base;
    if (j.contains("default")) {
      auto d = parseScript(j["default"], base);
      if (!d) throw std::runtime_error("bad default");
      base = *d;
    }
    std::map<std::string, AdUnitScript> units;
    if (j.contains("units")) {
      for (auto& [unit, value] : j["units"].items()) {
        auto s = parseScript(value, base);
        if (!s) throw std::runtime_error("bad unit " + unit);
        units[unit] = *s;
      }
    }
    std::lock_guard lock(m_mutex);
    // The default is replaced even when the file has no "default" key, and then becomes the
    // built-in one. Units are merged: those the file does not name keep their earlier scripts.
    m_default = base;
    for (auto& [k, v] : units) m_scripts[k] = v;
  } catch (const std::exception& e) {
    log::error("ads: " + path + ": " + e.what());
    return false;
  }
  return true;
}

void AdNetworkClient::setInitLatency(double seconds) {
  std::lock_guard lock(m_mutex);
  m_initLatency = seconds;
}

void AdNetworkClient::setInspectorError(std::optional<AdError> error) {
  std::lock_guard lock(m_mutex);
  m_inspectorError = std::move(error);
}

void AdNetworkClient::loadBanner(const std::shared_ptr<BannerView>& banner,
                                 const AdRequest& request) {
  record("banner.load " + banner->unitId() + describe(request));
  AdUnitScript s = script(banner->unitId());
  unsigned generation;
  std::string responseId;
  {
    std::lock_guard lock(m_mutex);
    // Each load takes a new generation, which cancels the banner's earlier answer and refresh
    // chain: if a second load raises it from 1 to 2, the first event still carries 1 and returns.
    // It is raised before the silence check, so a silent load cancels them too.
    generation = ++banner->m_loadGeneration;
    responseId = "response-" + std::to_string(m_nextResponse++);
  }
  if (s.answer == AdUnitScript::Answer::Silence) return;
  std::weak_ptr<BannerView> weak = banner;
  schedule(s.latency, [this, weak, s, generation, responseId] {
    auto b = weak.lock();
    // Checked on delivery because the banner may have been released, destroyed or loaded again
    // during the latency.
    if (!b || b->m_destroyed || b->m_loadGeneration != generation) return;
    if (s.answer == AdUnitScript::Answer::Fill) {
      b->m_responseInfo.responseId = responseId;
      call(b->onLoaded);
      call(b->onImpression);
      if (s.paidMicros > 0) call(b->onPaid, AdValue{s.paidMicros, s.currency});
      if (s.click) {
        call(b->onClicked);
        call(b->onOpened);
        call(b->onClosed);
      }
      // Refreshing starts only after a fill and reuses this load's generation, so the next
      // loadAd() ends it.
      if (s.refreshSeconds > 0) scheduleRefresh(weak, generation, s.refreshSeconds);
    } else if (s.answer == AdUnitScript::Answer::NoFill ||
               s.answer == AdUnitScript::Answer::Empty) {
      call(b->onFailedToLoad, AdError{kAdErrorNoFill, "No fill."});
    } else {
      call(b->onFailedToLoad, AdError{s.errorCode, s.errorMessage});
    }
  });
}

// Each refresh queues the next one, until the banner is released, destroyed or loaded again. The
// period counts from the step that delivered the refresh: with a period of 30, one due at 30 but
// run at 30.4 puts the next at 60.4. A period shorter than a step gives one refresh per step,
// since new events miss the batch being run.
void AdNetworkClient::scheduleRefresh(const std::weak_ptr<BannerView>& weak, unsigned generation,
                                      double period) {
  schedule(period, [this, weak, generation, period] {
    auto b = weak.lock();
    if (!b || b->m_destroyed || b->m_loadGeneration != generation) return;
    call(b->onLoaded);
    scheduleRefresh(weak, generation, period);
  });
}

void AdNetworkClient::bannerCall(const std::shared_ptr<BannerView>& banner,
                                 const std::string& what) {
  record("banner." + what + " " + banner->unitId());
}

// The completion gets an ad without an error, an error without an ad, or neither for an empty
// answer. The ad object is created only on delivery and the client keeps no reference, so the
// completion must store the pointer if the ad is to live on.
void AdNetworkClient::loadFullScreen(
    FullScreenAd::Format format, const std::string& unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done) {
  record(std::string(formatName(format)) + ".load " + unitId + describe(request));
  AdUnitScript s = script(unitId);
  // Nothing is queued, so done is dropped uncalled and pendingCount() does not grow.
  if (s.answer == AdUnitScript::Answer::Silence) return;
  std::string responseId;
  {
    std::lock_guard lock(m_mutex);
    responseId = "response-" + std::to_string(m_nextResponse++);
  }
  schedule(s.latency, [format, unitId, s, responseId, done = std::move(done)] {
    if (s.answer == AdUnitScript::Answer::NoFill) {
      call(done, nullptr, AdError{kAdErrorNoFill, "No fill."});
      return;
    }
    if (s.answer == AdUnitScript::Answer::Error) {
      call(done, nullptr, AdError{s.errorCode, s.errorMessage});
      return;
    }
    if (s.answer == AdUnitScript::Answer::Empty) {
      call(done, nullptr, std::nullopt);
      return;
    }
    AdResponseInfo info;
    info.responseId = responseId;
    std::shared_ptr<FullScreenAd> ad;
    switch (format) {
    case FullScreenAd::Format::Interstitial:
      ad = std::make_shared<InterstitialAd>(unitId, info);
      break;
    case FullScreenAd::Format::Rewarded:
      ad = std::make_shared<RewardedAd>(unitId, info);
      break;
    case FullScreenAd::Format::AppOpen:
      ad = std::make_shared<AppOpenAd>(unitId, info);
      break;
    }
    call(done, ad, std::nullopt);
  });
}

void AdNetworkClient::showFullScreen(const std::shared_ptr<FullScreenAd>& ad,
                                     std::function<void(const AdReward&)> onEarned) {
  record(std::string(formatName(ad->format())) + ".show " + ad->unitId());
  AdUnitScript s = script(ad->unitId());
  std::weak_ptr<FullScreenAd> weak = ad;
  bool alreadyShown;
  {
    std::lock_guard lock(m_mutex);
    // The test and the set share one lock, so two threads showing the same ad cannot both pass.
    // The ad counts as shown even if the script then fails the show, so a second attempt reports
    // "already shown", as does showing a destroyed ad.
    alreadyShown = ad->m_shown || ad->m_destroyed;
    ad->m_shown = true;
  }
  if (alreadyShown || s.failToShow) {
    AdError error = alreadyShown ? AdError{kAdErrorAlreadyShown, "The ad has already been shown."}
                                 : AdError{s.errorCode, s.errorMessage};
    // Even an immediate failure goes through the queue, so onFailedToOpen does not run inside
    // show().
    schedule(0, [weak, error] {
      if (auto a = weak.lock()) call(a->onFailedToOpen, error);
    });
    return;
  }
  // Set when the ad opens; its close uncovers the screen even if the game has let go of it.
  auto opened = std::make_shared<bool>(false);
  schedule(0, [this, weak, s, opened] {
    auto a = weak.lock();
    // If the ad was released before opening, nothing is counted and opened stays false, which
    // tells the closing event not to lower the count.
    if (!a) return;
    {
      std::lock_guard lock(m_mutex);
      ++m_openFullScreen;
      *opened = true;
    }
    call(a->onOpened);
    call(a->onImpression);
    if (s.paidMicros > 0) call(a->onPaid, AdValue{s.paidMicros, s.currency});
    if (s.click) call(a->onClicked);
  });
  // Queued after the opening event, so it has the higher order number and runs second even when
  // showSeconds is 0.
  schedule(s.showSeconds, [this, weak, s, opened, onEarned = std::move(onEarned)] {
    {
      std::lock_guard lock(m_mutex);
      if (*opened) m_openFullScreen = std::max(0, m_openFullScreen - 1);
      *opened = false;
    }
    auto a = weak.lock();
    if (!a) return;
    // The reward comes before onClosed, so the game knows the outcome when the ad closes. The
    // format check matters because AfterReward is the default for every script, interstitials
    // included.
    if (a->format() == FullScreenAd::Format::Rewarded &&
        s.close == AdUnitScript::Close::AfterReward)
      call(onEarned, s.reward);
    call(a->onClosed);
  });
}

bool AdNetworkClient::coversScreen() const {
  std::lock_guard lock(m_mutex);
  return m_openFullScreen > 0;
}

// Only marks the ad, which makes later shows fail. A show already queued still opens and closes,
// because those events do not test the mark.
void AdNetworkClient::destroyFullScreen(const std::shared_ptr<FullScreenAd>& ad) {
  record(std::string(formatName(ad->format())) + ".destroy " + ad->unitId());
  std::lock_guard lock(m_mutex);
  ad->m_destroyed = true;
}

// Runs what is due by time, then by order of scheduling: at time 1.0, events due at 1.0 (order 2),
// 0.8 (order 5) and 1.0 (order 1) run as 5, 1, 2. Events that callbacks schedule wait for the next
// call, even with a delay of 0, because the batch is already taken out.
void AdNetworkClient::completions() {
  std::vector<std::function<void()>> due;
  bool onMain;
  {
    std::lock_guard lock(m_mutex);
    m_now = now();
    std::stable_sort(m_events.begin(), m_events.end(), [](const Event& a, const Event& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    auto split = std::find_if(m_events.begin(), m_events.end(),
                              [&](const Event& e) { return e.due > m_now; });
    for (auto it = m_events.begin(); it != split; ++it) due.push_back(std::move(it->fire));
    m_events.erase(m_events.begin(), split);
    onMain = m_onMainThread;
  }
  if (due.empty()) return;
  // The mutex must be free here. Callbacks may call the client from the callback thread while this
  // thread waits for them, and a recursive mutex helps only the thread that holds it.
  if (onMain) {
    for (auto& f : due) f();
  } else {
    m_thread->runAndWait(std::move(due));
  }
}

// Queued events are discarded without calling their callbacks. The values repeat the member
// initialisers in the class, so change both together.
void AdNetworkClient::reset() {
  std::lock_guard lock(m_mutex);
  m_onMainThread = false;
  m_initialized = false;
  m_initLatency = 0.2;
  m_inspectorError.reset();
  m_default = AdUnitScript();
  m_scripts.clear();
  m_calls.clear();
  m_events.clear();
  m_nextOrder = 0;
  m_nextResponse = 1;
  m_openFullScreen = 0;
  // Delays scheduled before the next completions() count from this moment.
  m_now = now();
}

// --- the ad objects ---

std::shared_ptr<BannerView> BannerView::create(const std::string& unitId, AdSize size,
                                               AdPosition position) {
  auto banner = std::make_shared<BannerView>(unitId, size, position);
  // Both tables are indexed by enum value and must keep the order of AdSize and AdPosition; a new
  // enumerator needs a name here or the lookup runs past the end.
  static constexpr const char* kSizes[] = {"banner", "mediumRectangle"};
  static constexpr const char* kPositions[] = {"top", "bottom", "center"};
  World::get().service<AdNetworkClient>().record("banner.create " + unitId + " " +
                                                 kSizes[static_cast<int>(size)] + " " +
                                                 kPositions[static_cast<int>(position)]);
  return banner;
}

// shared_from_this() needs a banner owned by a shared_ptr, as create() makes it. On a destroyed
// banner the call is ignored, with no record and no callback.
void BannerView::loadAd(const AdRequest& request) {
  if (m_destroyed) return;
  World::get().service<AdNetworkClient>().loadBanner(shared_from_this(), request);
}

void BannerView::show() {
  if (m_destroyed) return;
  m_visible = true;
  World::get().service<AdNetworkClient>().bannerCall(shared_from_this(), "show");
}

void BannerView::hide() {
  if (m_destroyed) return;
  m_visible = false;
  World::get().service<AdNetworkClient>().bannerCall(shared_from_this(), "hide");
}

// The flag also silences pending answers and refreshes, which test it when they fire. Repeated
// calls are recorded once.
void BannerView::destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  m_visible = false;
  World::get().service<AdNetworkClient>().bannerCall(shared_from_this(), "destroy");
}

// Turns false as soon as a show is requested, not when the ad opens, and stays false if that show
// fails.
bool FullScreenAd::canShow() const {
  return !m_shown && !m_destroyed;
}
bool FullScreenAd::isDestroyed() const {
  return m_destroyed;
}

// Without a callback, a reward earned by a rewarded ad is dropped silently.
void FullScreenAd::show() {
  World::get().service<AdNetworkClient>().showFullScreen(shared_from_this(), nullptr);
}

void FullScreenAd::showWithReward(std::function<void(const AdReward&)> onEarned) {
  World::get().service<AdNetworkClient>().showFullScreen(shared_from_this(), std::move(onEarned));
}

void FullScreenAd::destroy() {
  if (m_destroyed) return;
  World::get().service<AdNetworkClient>().destroyFullScreen(shared_from_this());
}

// The static cast holds because loadFullScreen() builds the class that matches the format passed
// here, so the two must change together. A null ad stays null through the cast, so failures pass
// unchanged.
void InterstitialAd::load(const std::string& unitId, const AdRequest& request,
                          Completion completion) {
  World::get().service<AdNetworkClient>().loadFullScreen(
      Format::Interstitial, unitId, request,
      [completion = std::move(completion)](std::shared_ptr<FullScreenAd> ad,
                                           std::optional<AdError> e) {
        call(completion, std::static_pointer_cast<InterstitialAd>(ad), std::move(e));
      });
}

void RewardedAd::load(const std::string& unitId, const AdRequest& request, Completion completion) {
  World::get().service<AdNetworkClient>().loadFullScreen(
      Format::Rewarded, unitId, request,
      [completion = std::move(completion)](std::shared_ptr<FullScreenAd> ad,
                                           std::optional<AdError> e) {
        call(completion, std::static_pointer_cast<RewardedAd>(ad), std::move(e));
      });
}

// The orientation is only recorded, as its own line ahead of the load, and does not affect the
// answer.
void AppOpenAd::load(const std::string& unitId, AdOrientation orientation, const AdRequest& request,
                     Completion completion) {
  World::get().service<AdNetworkClient>().record(
      std::string("appopen.orientation ") +
      (orientation == AdOrientation::Portrait ? "portrait" : "landscape"));
  World::get().service<AdNetworkClient>().loadFullScreen(
      Format::AppOpen, unitId, request,
      [completion = std::move(completion)](std::shared_ptr<FullScreenAd> ad,
                                           std::optional<AdError> e) {
        call(completion, std::static_pointer_cast<AppOpenAd>(ad), std::move(e));
      });
}

} // namespace engine

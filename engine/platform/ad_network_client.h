#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ad_types.h"
#include "engine/platform/ad_unit_script.h"
#include "engine/platform/banner_view.h"
#include "engine/platform/full_screen_ad.h"
#include "engine/scene/world.h"

namespace engine {

class CallbackThread;

// The simulated mobile ad network client. Every answer is scripted per ad-unit id (see
// AdUnitScript) and timed by the driven clock: at the world's completions step the answers that
// are due run, in order, on the client's own callback thread, as the real client's callbacks do;
// the main thread waits for them, so runs are repeatable. Any thread may call it. Every call is
// recorded ("interstitial.load <unit> npa=1"). The world owns it; reach it with
// World::get().service<AdNetworkClient>().
class AdNetworkClient : public System {
public:
  AdNetworkClient();
  ~AdNetworkClient() override;

  void initialize(std::function<void(const AdInitStatus&)> onDone);
  bool isInitialized() const;
  // Raise callbacks on the main thread instead of the callback thread.
  void setRaiseEventsOnMainThread(bool onMain);
  void openInspector(std::function<void(std::optional<AdError>)> onClosed);

  void setDefaultScript(const AdUnitScript& script);
  void setScript(const std::string& unitId, const AdUnitScript& script);
  AdUnitScript script(const std::string& unitId) const;
  // {"default": {...}, "units": {"<unit id>": {...}}}; keys as in AdUnitScript. False (with an
  // error line) when the file cannot be read or parsed; the scripts are then unchanged.
  bool loadScript(const std::string& path);
  void setInitLatency(double seconds);
  void setInspectorError(std::optional<AdError> error);

  // True while a full-screen ad is open (from its opening to its close): on a phone it covers
  // the game, so the input system delivers no touch or key meanwhile. Any thread.
  bool coversScreen() const;

  std::vector<std::string> calls() const;
  // Answers scheduled and not yet delivered.
  size_t pendingCount() const;

  void completions() override;
  void reset() override;

  // Used by the ad objects.
  void loadBanner(const std::shared_ptr<BannerView>& banner, const AdRequest& request);
  void bannerCall(const std::shared_ptr<BannerView>& banner, const std::string& what);
  void
  loadFullScreen(FullScreenAd::Format format, const std::string& unitId, const AdRequest& request,
                 std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done);
  void showFullScreen(const std::shared_ptr<FullScreenAd>& ad,
                      std::function<void(const AdReward&)> onEarned);
  void destroyFullScreen(const std::shared_ptr<FullScreenAd>& ad);
  void record(const std::string& call);

private:
  struct Event {
    double due;
    unsigned long order;
    std::function<void()> fire;
  };

  double now() const;
  void schedule(double delay, std::function<void()> fire);
  void scheduleRefresh(const std::weak_ptr<BannerView>& banner, unsigned generation, double period);

  mutable std::recursive_mutex m_mutex;
  std::unique_ptr<CallbackThread> m_thread;
  bool m_onMainThread = false;
  bool m_initialized = false;
  double m_initLatency = 0.2;
  std::optional<AdError> m_inspectorError;
  AdUnitScript m_default;
  std::map<std::string, AdUnitScript> m_scripts;
  std::vector<std::string> m_calls;
  std::vector<Event> m_events;
  unsigned long m_nextOrder = 0;
  unsigned long m_nextResponse = 1;
  // Full-screen ads opened and not closed yet.
  int m_openFullScreen = 0;
  double m_now = 0;
};

} // namespace engine

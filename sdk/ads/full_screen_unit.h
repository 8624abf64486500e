#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/full_screen_ad.h"
#include "sdk/ads/ad_base.h"

namespace ZnSDK::Ad {

// What sets one full-screen format (interstitial, rewarded, app-open) apart from the others: its
// client calls, every text it logs and what it keeps of its advertisements. Each format is one
// constant row next to its unit class.
//
// The lines are templates in which {id} (the unit's number), {error} (the error's full text),
// {message} (the error's message), {response} (the response information), {value} and
// {currency} (a paid report) and {canShow} (the client's can-show answer) are filled in; a line
// without a placeholder is written as it stands.
struct FullScreenFormat {
  using Completion =
      std::function<void(std::shared_ptr<engine::FullScreenAd>, std::optional<engine::AdError>)>;
  using OnEarned = std::function<void(const engine::AdReward&)>;

  Ad::ADType type;
  // Asks the client for one advertisement of the format; the completion comes on its thread.
  void (*load)(const std::string& adUnitId, const engine::AdRequest& request,
               Completion completion);
  // Shows a loaded advertisement of the format; only a rewarded one keeps onEarned.
  void (*show)(engine::FullScreenAd& ad, OnEarned onEarned);

  // Raw lines, written at once on the client's thread.
  const char* loadFailedRaw;
  // A result with neither an advertisement nor an error; none: loadFailedRaw, filled in with
  // the stand-in error (code -1, "No ad.") that the failure line and event carry as well.
  const char* noAdRaw;
  // Both load-failure raw lines go to the error level; otherwise they are info lines.
  bool loadFailedRawIsError;
  const char* loadedRaw;
  const char* paidRaw;
  const char* impressionRaw;
  const char* clickedRaw;
  const char* openedRaw;
  const char* closedRaw;
  // Always at the error level.
  const char* failedToOpenRaw;

  // Lines of the steps, written on the main thread.
  const char* loadFailedLine;
  const char* loadedLine;
  // None: a paid report writes its raw line only and reports no state.
  const char* paidLine;
  const char* impressionLine;
  const char* openingLine;
  const char* closedLine;
  const char* failedToShowLine;
  // None: the format pays no reward.
  const char* rewardLine;
  const char* checkIsLoadedLine;

  // The opened callback clears AppOpenManager::EnableShow at once, on the client's thread.
  bool clearsEnableShow;
  // A request hands the unshown and the last shown advertisement to DestroyDelay; otherwise
  // the unit keeps them until a load or a show replaces them.
  bool destroysAdsAtRequest;
};

// The one body of the full-screen units: it keeps the loaded advertisement until it is shown
// and each shown one at least until its own close, hands every client callback to the main
// thread as a step, tells which show each report belongs to, and writes the texts of its
// format. Units are made with std::make_shared through the classes
// Interstitial, Reward and AppOpen; main thread only, except for the raw lines and
// AppOpenManager::EnableShow.
class FullScreenUnit : public AdBase {
public:
  static constexpr double kDestroyDelaySeconds = 5.0;

  Ad::ADType ADType() const override { return m_ADType; }
  bool IsLoadedFromAdInstance() override;
  void CreateAd() override;
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;

  // Destroys the object 5 s of real time later; the unit has forgotten it by then.
  static engine::Routine DestroyDelay(std::shared_ptr<engine::FullScreenAd> ad);

protected:
  FullScreenUnit(const FullScreenFormat& format, int id, std::string adUnitId, bool isNpa);

  void set_ADType(Ad::ADType value) { m_ADType = value; }
  void RequestAd() override;

private:
  struct ShownAd {
    std::shared_ptr<engine::FullScreenAd> ad;
    unsigned show;
  };

  void OnLoaded(std::shared_ptr<engine::FullScreenAd> ad);
  void RegisterCallbacks(engine::FullScreenAd& ad);
  // A step that writes `line`, sends the step event of `word` and reports through `handle`, as
  // a report of the show of `ad` (compared, never followed).
  static void PostStep(const std::weak_ptr<AdBase>& unit, const engine::FullScreenAd* ad,
                       const char* line, OnAdState word, void (FullScreenUnit::*handle)());
  // The next reports belong to the show of `ad`; 0 when it was not shown.
  void ReportFor(const engine::FullScreenAd* ad);
  // After its close (or failed opening) a shown advertisement of a format that does not
  // destroy is let go; the others wait for the next request.
  void Settle(const engine::FullScreenAd* ad);
  std::string IdText() const { return std::to_string(Id()); }

  const FullScreenFormat& m_Format;
  Ad::ADType m_ADType;
  // The loaded advertisement that has not been shown yet.
  std::shared_ptr<engine::FullScreenAd> m_Ad;
  // The advertisements shown and not settled, oldest first. The client keeps only a weak link
  // to an advertisement, so each is held here for its callbacks to arrive: a second show while
  // the first is still open must not cut the first one's reward and close.
  std::vector<ShownAd> m_ShownAds;
  // Shows so far; the number of the last one.
  unsigned m_Shows = 0;
};

} // namespace ZnSDK::Ad

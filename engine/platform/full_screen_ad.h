#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/ad_types.h"

namespace engine {

// A loaded interstitial, rewarded or app-open ad of the simulated ad network, handed to the
// load completion. The game owns it through the shared pointer. It shows once. Calls may come
// from any thread; callbacks come from the client's callback thread (see AdNetworkClient).
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
  enum class Format { Interstitial, Rewarded, AppOpen };

  FullScreenAd(Format format, std::string unitId, AdResponseInfo info)
      : m_format(format), m_unitId(std::move(unitId)), m_responseInfo(std::move(info)) {}
  virtual ~FullScreenAd() = default;

  Format format() const { return m_format; }
  const std::string& unitId() const { return m_unitId; }
  // Loaded, not shown yet and not destroyed.
  bool canShow() const;
  void show();
  void destroy();
  bool isDestroyed() const;
  AdResponseInfo responseInfo() const { return m_responseInfo; }

  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToOpen;

protected:
  void showWithReward(std::function<void(const AdReward&)> onEarned);

private:
  friend class AdNetworkClient;

  Format m_format;
  std::string m_unitId;
  AdResponseInfo m_responseInfo;
  bool m_shown = false;
  bool m_destroyed = false;
};

class InterstitialAd : public FullScreenAd {
public:
  using Completion = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  static void load(const std::string& unitId, const AdRequest& request, Completion completion);
  explicit InterstitialAd(std::string unitId, AdResponseInfo info)
      : FullScreenAd(Format::Interstitial, std::move(unitId), std::move(info)) {}
};

class RewardedAd : public FullScreenAd {
public:
  using Completion = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  static void load(const std::string& unitId, const AdRequest& request, Completion completion);
  explicit RewardedAd(std::string unitId, AdResponseInfo info)
      : FullScreenAd(Format::Rewarded, std::move(unitId), std::move(info)) {}
  // The reward, when the user watches to the end, comes before onClosed.
  void show(std::function<void(const AdReward&)> onEarned) { showWithReward(std::move(onEarned)); }
};

class AppOpenAd : public FullScreenAd {
public:
  using Completion = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
  static void load(const std::string& unitId, AdOrientation orientation, const AdRequest& request,
                   Completion completion);
  explicit AppOpenAd(std::string unitId, AdResponseInfo info)
      : FullScreenAd(Format::AppOpen, std::move(unitId), std::move(info)) {}
};

} // namespace engine

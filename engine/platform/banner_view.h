#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/ad_types.h"

namespace engine {

// A banner of the simulated ad network. The game owns it through the shared pointer; the client
// keeps only a weak link, so a dropped banner gets no more callbacks. Calls may come from any
// thread. Callbacks come from the client's callback thread (see AdNetworkClient) and must not be
// replaced while the world is stepping.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
  static std::shared_ptr<BannerView> create(const std::string& unitId, AdSize size,
                                            AdPosition position);

  void loadAd(const AdRequest& request);
  void show();
  void hide();
  void destroy();

  const std::string& unitId() const { return m_unitId; }
  AdSize size() const { return m_size; }
  AdPosition position() const { return m_position; }
  bool isVisible() const { return m_visible; }
  bool isDestroyed() const { return m_destroyed; }
  AdResponseInfo responseInfo() const { return m_responseInfo; }

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onClicked;
  std::function<void()> onImpression;

  BannerView(std::string unitId, AdSize size, AdPosition position)
      : m_unitId(std::move(unitId)), m_size(size), m_position(position) {}

private:
  friend class AdNetworkClient;

  std::string m_unitId;
  AdSize m_size;
  AdPosition m_position;
  bool m_visible = false;
  bool m_destroyed = false;
  // Bumped by each load so that refreshes of an older load stop.
  unsigned m_loadGeneration = 0;
  AdResponseInfo m_responseInfo;
};

} // namespace engine

#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace ZnSDK::SelfAds {

// The kit's single entry to self-promotion: a component on a persistent object, found or
// created on first use. Main thread only.
// TODO: the promoted-games lists and the panels; until then the manager exists and ignores
// what it is handed.
class SelfAdsMgr : public engine::Component {
public:
  static SelfAdsMgr* Instance();
  // No manager; the install and every test reset call it.
  static void resetStatics();

  // The remote value of the promoted-games list; absent when the service has none.
  void HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteSelfGamesConfig);

  void onDestroy() override;
  static void describe(engine::ClassBuilder<SelfAdsMgr>& c);
};

} // namespace ZnSDK::SelfAds

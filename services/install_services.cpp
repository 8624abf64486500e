#include "game/install_game.h"

#include <memory>

#include "engine/scene/world.h"
#include "sdk/core/sdk_config.h"
#include "services/ads.h"
#include "services/ads_from_resume.h"
#include "services/ads_ids.h"
#include "services/game_imp.h"
#include "services/game_interface.h"
#include "services/game_manager.h"
#include "services/game_zn.h"
#include "services/reward_action_keeper.h"
#include "services/sdk_config_imp.h"

// By source file, in path order.
void installServices() {
  // services/ads.cpp
  engine::registerComponent<Ads>("Ads");
  engine::World::registerStaticReset("Ads", &Ads::resetStatics);
  // services/ads_from_resume.cpp
  engine::registerComponent<AdsFromResume>("AdsFromResume");
  // services/ads_ids.cpp
  engine::World::registerStaticReset("AdsIds", &AdsIds::resetStatics);
  // services/ads_manager.cpp: the last of the built-in systems.
  engine::World::registerBuiltInSystem<RewardActionKeeper>();
  // services/game_imp.cpp
  engine::World::registerStaticReset("GameImp", &GameImp::resetStatics);
  // services/game_interface.cpp
  engine::World::registerStaticReset("GameInterface", &GameInterface::resetStatics);
  // services/game_manager.cpp
  engine::World::registerStaticReset("GameManager", &GameManager::resetStatics);
  // services/game_zn.cpp
  engine::World::registerStaticReset("GameZn", &GameZn::resetStatics);
  // services/sdk_config_imp.cpp: the kit makes its configuration object through the game's.
  ZnSDK::Config::SDKConfig::SetFactory([] { return std::make_unique<SDKConfigImp>(); });
}

/*
 * Hooks the services into the engine and the kit. Component classes are registered under a name,
 * classes with static state hand over a reset function, and one built-in system joins the world.
 * The two factories only store a lambda here; the configuration and callback objects are made when
 * the kit calls it. A class may need one kind of registration or both: Purchase1 has no statics
 * and registers only as a component, GameZn has only statics and registers only a reset.
 */
#include "game/install_game.h"

#include <memory>

#include "engine/scene/world.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/test_sdk.h"
#include "services/ads.h"
#include "services/ads_from_resume.h"
#include "services/ads_ids.h"
#include "services/ads_test.h"
#include "services/ads_tq.h"
#include "services/android_rec_msg.h"
#include "services/consent_admob.h"
#include "services/game_imp.h"
#include "services/game_interface.h"
#include "services/game_manager.h"
#include "services/game_zn.h"
#include "services/logs_zn.h"
#include "services/purchase1.h"
#include "services/reward_action_keeper.h"
#include "services/sdk_config_imp.h"
#include "services/sdk_imp.h"
#include "services/zn_ads.h"

// By source file, in path order.
void installServices() {
  // services/ads.cpp
  engine::registerComponent<Ads>("Ads");
  // Separate from the component's registration because statics belong to the class and outlive any
  // single object of it.
  engine::World::registerStaticReset("Ads", &Ads::resetStatics);
  // services/ads_from_resume.cpp
  engine::registerComponent<AdsFromResume>("AdsFromResume");
  // services/ads_ids.cpp
  engine::World::registerStaticReset("AdsIds", &AdsIds::resetStatics);
  // services/ads_manager.cpp: the last of the built-in systems.
  engine::World::registerBuiltInSystem<RewardActionKeeper>();
  // services/ads_test.cpp
  engine::registerComponent<AdsTest>("AdsTest");
  // services/ads_tq.cpp
  engine::World::registerStaticReset("AdsTq", &AdsTq::resetStatics);
  // services/android_rec_msg.cpp
  engine::registerComponent<AndroidRecMsg>("AndroidRecMsg");
  engine::World::registerStaticReset("AndroidRecMsg", &AndroidRecMsg::resetStatics);
  // services/consent_admob.cpp
  engine::registerComponent<ConsentAdmob>("ConsentAdmob");
  engine::World::registerStaticReset("ConsentAdmob", &ConsentAdmob::resetStatics);
  // The second component of the same source file; it has statics of its own, so it needs its own
  // name and its own reset.
  engine::registerComponent<ConsentUI>("ConsentUI");
  engine::World::registerStaticReset("ConsentUI", &ConsentUI::resetStatics);
  // services/game_imp.cpp
  engine::World::registerStaticReset("GameImp", &GameImp::resetStatics);
  // services/game_interface.cpp
  engine::World::registerStaticReset("GameInterface", &GameInterface::resetStatics);
  // services/game_manager.cpp
  engine::World::registerStaticReset("GameManager", &GameManager::resetStatics);
  // services/game_zn.cpp
  engine::World::registerStaticReset("GameZn", &GameZn::resetStatics);
  // services/logs_zn.cpp
  engine::registerComponent<LogsZn>("LogsZn");
  // Empties the log text and forgets the measured rectangle, so the next use measures the screen
  // again.
  engine::World::registerStaticReset("LogsZn", &LogsZn::resetStatics);
  engine::registerComponent<LoadLevelUnDestroyZn>("LoadLevelUnDestroyZn");
  // Clears the remembered object. While Instance still refers to one, awake destroys the newcomer
  // instead of keeping it.
  engine::World::registerStaticReset("LoadLevelUnDestroyZn", &LoadLevelUnDestroyZn::resetStatics);
  // services/purchase1.cpp
  engine::registerComponent<Purchase1>("Purchase1");
  // services/sdk_config_imp.cpp: the kit makes its configuration object through the game's.
  ZnSDK::Config::SDKConfig::SetFactory([] { return std::make_unique<SDKConfigImp>(); });
  // services/sdk_imp.cpp: the kit test scene starts the kit with the game's callback object.
  TestSDK::SetCallbackFactory([] { return std::make_shared<SDKImp>(); });
  // services/zn_ads.cpp
  engine::registerComponent<ZnAds>("ZnAds");
  engine::World::registerStaticReset("ZnAds", &ZnAds::resetStatics);
}

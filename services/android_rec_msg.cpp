/*
 * Turns text messages from the phone side into game actions. Most of the texts are compared with
 * static strings that resetStatics fills in, so it has to run before the first message.
 * Interstitial messages lead to Ads::SettleFull, reward messages to the installed receiver, and
 * one message can show the start advertisement while the game is loading.
 */
#include "services/android_rec_msg.h"

#include "engine/core/log.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "services/ads.h"
#include "services/game_interface.h"
#include "ui/menus/loading.h"

std::string AndroidRecMsg::AdmobFullOpened;
std::string AndroidRecMsg::NotAdmobFull;
std::string AndroidRecMsg::AdmobReward;
std::string AndroidRecMsg::OrvanAdsReward;
std::string AndroidRecMsg::ChartboostAdsReward;
std::string AndroidRecMsg::AdLoaded;
std::string AndroidRecMsg::NoAdLoaded;

void AndroidRecMsg::resetStatics() {
  AdmobFullOpened = "AdmobFullOpened";
  NotAdmobFull = "NotAdmobFull";
  AdmobReward = "AdmobReward";
  OrvanAdsReward = "OrvanAdsReward";
  ChartboostAdsReward = "ChartboostAdsReward";
  AdLoaded = "AdAdmobLoaded";
  NoAdLoaded = "NoAdmobAdLoaded";
}

void AndroidRecMsg::describe(engine::ClassBuilder<AndroidRecMsg>& c) {
  c.method("ReceiveFromAndroid", &AndroidRecMsg::ReceiveFromAndroid);
}

void AndroidRecMsg::ReceiveFromAndroid(const std::string& str) {
  if (str == AdmobFullOpened) {
    // A late "opened" after the watchdog settled must not run the continuation again.
    if (Ads::bShowAdmobIng) Ads::SettleFull();
  } else if (str == NotAdmobFull) {
    // No check of the hold is needed here: with nothing pending, SettleFull clears a flag that is
    // already down and finds no action to run.
    Ads::SettleFull();
  } else if (str == "FirstInterstitialAd") {
    // Outside the loading state, or before the game has started, the message is dropped and not
    // kept for later.
    if (GameR::gameState == GameState::LOADING && GameR::gameManager &&
        GameR::gameManager->bStartedGame)
      if (Loading* loading = Loading::loadScript.get()) loading->ShowStartAd();
  } else if (str == ChartboostAdsReward || str == OrvanAdsReward || str == "Reward" ||
             str == AdmobReward) {
    if (GameInterface::gameInterface)
      GameInterface::gameInterface->Reward(str);
    else
      engine::log::warning("AndroidRecMsg: " + str + " before the reward receiver is installed");
  }
}

/*
 * Forwards ad requests to static methods of a phone-side class over the Android bridge and holds a
 * flag while an interstitial is pending. Arming one stores the continuation, raises the flag,
 * starts a watchdog routine and then makes the phone call. SettleFull ends the hold, reached
 * through the phone side's message or the watchdog's time-out. The flag and the continuation are
 * static and so shared by every instance, while the watchdog handle belongs to the instance that
 * armed it.
 */
#include "services/ads.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/android_bridge.h"
#include "engine/scene/world.h"
#include "services/logs_zn.h"

engine::Ref<Ads> Ads::ads;
std::string Ads::adsManagerClass;
bool Ads::bShowAdmobIng{};
Ads::Action Ads::action;
bool Ads::bShowZnAd{};
bool Ads::HasPlayedGame{};
bool Ads::LoadingAdsShowed{};

namespace {

// The bridge whose watchdog guards the pending interstitial; compared, never dereferenced.
const Ads* watchdogHost{};

double realNow() {
  return engine::World::get().clock().realtimeSinceStartup();
}

} // namespace

void Ads::resetStatics() {
  ads.reset();
  adsManagerClass = "zn.znsdk.AdsManager";
  bShowAdmobIng = false;
  action = nullptr;
  bShowZnAd = true;
  HasPlayedGame = false;
  LoadingAdsShowed = false;
  watchdogHost = nullptr;
}

void Ads::describe(engine::ClassBuilder<Ads>& /*c*/) {}

void Ads::start() {
  ads = this;
}

// Destroying an instance that did not arm the latest interstitial leaves the hold alone, because
// the routine guarding it runs on another instance.
void Ads::onDestroy() {
  // The watchdog dies with this object; without it nothing would ever give the clicks back.
  // The continuation belongs to the scene that is going, so it is dropped, not run.
  if (watchdogHost == this) {
    watchdogHost = nullptr;
    bShowAdmobIng = false;
    action = nullptr;
  }
}

void Ads::SettleFull() {
  bShowAdmobIng = false;
  // The continuation is moved out before it runs, so it may arm another interstitial without
  // losing the new action, and a second settle finds null and runs nothing.
  if (auto act = std::exchange(action, nullptr)) act();
}

void Ads::callVoid(const char* method) {
  auto result =
      engine::World::get().service<engine::AndroidBridge>().callStatic(adsManagerClass, method);
  if (!result.ok) engine::log::warning(std::string("Ads: ") + method + " failed: " + result.error);
}

// A failed call, or an answer of another kind than Bool, reads as false.
bool Ads::callBool(const char* method, const char* label) {
  auto result =
      engine::World::get().service<engine::AndroidBridge>().callStatic(adsManagerClass, method);
  if (!result.ok) engine::log::warning(std::string("Ads: ") + method + " failed: " + result.error);
  bool has =
      result.ok && result.value.kind == engine::AndroidValue::Kind::Bool && result.value.boolean;
  LogsZn::Log(std::string(label) + (has ? "True" : "False"));
  return has;
}

bool Ads::hasRewardAds() {
  return callBool("hasRewardAds", "HasRewardAds");
}

bool Ads::hasInterstitialAds() {
  return callBool("hasInterstitialAds", "hasInterstitialAds");
}

void Ads::showRewardedVideoAd() {
  LogsZn::Log("showRewardedVideoAd");
  callVoid("showRewardedVideoAd");
}

void Ads::showRewardedVideoAd(const std::string& rItem) {
  LogsZn::Log("showRewardedVideoAd");
  auto result = engine::World::get().service<engine::AndroidBridge>().callStatic(
      adsManagerClass, "showRewardedVideoAd", {engine::AndroidValue::of(rItem)});
  if (!result.ok) engine::log::warning("Ads: showRewardedVideoAd failed: " + result.error);
}

void Ads::ShowAdsZn() {
  callVoid("showAdsZn");
}

void Ads::ShowAdsExitZn() {
  callVoid("showAdsExitZn");
}

void Ads::showInterstitialAd(Action act) {
  armFull(std::move(act), bShowZnAd ? "showInterstitialAd" : "showInterstitialAdOnly");
}

void Ads::showInterstitialAdNoAdZn(Action act) {
  armFull(std::move(act), "showInterstitialAdOnly");
}

void Ads::displayBanner() {
  LogsZn::Log("displayBanner");
  callVoid("displayBanner");
}

void Ads::hideBanner() {
  LogsZn::Log("hideBanner");
  callVoid("hideBanner");
}

void Ads::armFull(Action act, const char* method) {
  LogsZn::Log("showInterstitialAd");
  action = std::move(act);
  bShowAdmobIng = true;
  // The old watchdog counts from an earlier start, so left running it would settle the new request
  // too soon.
  engine::stop(m_watchdog);
  m_watchdog = engine::start(*this, Watchdog());
  watchdogHost = this;
  // If this call fails, a warning is logged and the watchdog still runs the continuation about 2 s
  // later.
  callVoid(method);
}

engine::Routine Ads::Watchdog() {
  double started = realNow();
  bShowAdmobIng = true;
  while (true) {
    // Polls in steps of 0.2 s, so the time-out is noticed at the first step at or past 2.0 s and
    // the hold can last slightly longer than that.
    co_await engine::wait::realSeconds(kWatchdogStep);
    if (!bShowAdmobIng) co_return;
    if (realNow() - started >= kWatchdogSeconds) {
      SettleFull();
      co_return;
    }
  }
}

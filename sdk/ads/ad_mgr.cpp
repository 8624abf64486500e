/*
 * Brings the ad layer up step by step: Init builds the managers, consent is read or asked for, the
 * network client is started and the first requests go out. The steps move on through Enter, whose
 * flags stop one that is reached twice, for example by an answer and by its time-out. The static
 * consent accessors share three cached keys. Init must come first, because later steps use the
 * configuration and the managers it sets up. Callbacks and routines hold a Ref and look the
 * component up again when they run, since it may be gone by then.
 */
#include "sdk/ads/ad_mgr.h"

#include "engine/core/log.h"
#include "engine/platform/ad_network_client.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/interstitial_manager_base.h"
#include "sdk/ads/reward_manager_base.h"
#include "sdk/ads/sdk_gdpr_consent_dialog.h"
#include "sdk/ads/terms_of_service_dialog.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

namespace {

engine::Ref<AdMgr> m_AdMgr;
// Caches of the three stored keys; -1 until read.
int m_EU{};
int m_SureEU{};
int m_EU_AccpetPersonalizedAds{};

// A negative cache means unread, so the store is asked once, with def for a missing key. Zero is
// an already read false, which is why resetStatics must set the caches to -1 before the first
// read. Only 1 is true: a stored 2 reads as false.
bool ReadKey(int& cache, const char* key, int def) {
  if (cache < 0) cache = engine::preferences().getInt(key, def);
  return cache == 1;
}

// Consent must survive a kill of the app right after the answer.
void WriteKey(int& cache, const char* key, bool value) {
  cache = value ? 1 : 0;
  engine::preferences().setInt(key, cache);
  // A store without a folder (a headless run) keeps the value in memory.
  if (!engine::preferences().path().empty()) engine::preferences().save();
}

std::string Word(EventType v) {
  return ToString(v);
}

} // namespace

// Lets go of the component without destroying it; if it is still in the world, the next Instance
// call finds it there again.
void AdMgr::resetStatics() {
  m_AdMgr.reset();
  m_EU = m_SureEU = m_EU_AccpetPersonalizedAds = -1;
}

AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

void AdMgr::describe(engine::ClassBuilder<AdMgr>&) {}

AdMgr* AdMgr::Instance() {
  if (auto* existing = m_AdMgr.get()) return existing;
  engine::World& world = engine::World::get();
  // A component already in the world is adopted first, so that no second one appears with its own
  // managers and start flags.
  if (auto* found = world.findFirst<AdMgr>()) {
    m_AdMgr = found;
    return found;
  }
  engine::GameObject* host = world.createObject("AdMgr");
  world.keepAcrossLoads(host);
  m_AdMgr = host->add<AdMgr>();
  return m_AdMgr.get();
}

void AdMgr::onDestroy() {
  // Another instance going away must not clear the reference to the one in use.
  if (m_AdMgr.get() == this) m_AdMgr.reset();
}

bool AdMgr::IsSureEU() {
  return ReadKey(m_SureEU, SureEU, 0);
}
void AdMgr::set_IsSureEU(bool value) {
  WriteKey(m_SureEU, SureEU, value);
}
bool AdMgr::IsEU() {
  return ReadKey(m_EU, EU, 0);
}
void AdMgr::set_IsEU(bool value) {
  WriteKey(m_EU, EU, value);
}
// Defaults to true, so alone it does not prove consent. It counts only together with IsSureEU,
// which stays false until the question is settled.
bool AdMgr::IsEUAccpetPersonalizedAds() {
  return ReadKey(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, 1);
}
void AdMgr::set_IsEUAccpetPersonalizedAds(bool value) {
  WriteKey(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, value);
}

void AdMgr::Init(Config::SDKConfig& sdkConfig) {
  engine::log::info("AD: Init");
  Analytics::Analytics::Event({Word(EventType::InitSDK), ToString(InitSDKEnum::InitADMgr)});
  // Keeps the address, not a copy, so the configuration must outlive this component.
  m_SdkConfig = &sdkConfig;
  Enter(Phase::BuildingManagers);
}

void AdMgr::Enter(Phase next) {
  switch (next) {
  // Personalised ads need both keys: SureEU 1 and accept 1 give isNpa false, while a first run has
  // SureEU 0 and gives true although accept defaults to 1.
  case Phase::BuildingManagers:
    // An unanswered consent question is not consent.
    CreateAdManager(!(IsSureEU() && IsEUAccpetPersonalizedAds()));
    m_IsExecuteLoadMobileAds = false;
    RequestGDRPOrCreateAndLoads();
    return;
  case Phase::AskingConsent:
    engine::stop(ie_InitMobileAdsTimeOut);
    // Armed before the question is asked: an answer that came at once would enter StartingNetwork,
    // which has to find this timer in order to stop it.
    ie_InitMobileAdsTimeOut = engine::start(*this, InitMobileAdsTimeOut(engine::Ref<AdMgr>(this)));
    AskGDRP();
    return;
  case Phase::StartingNetwork:
    // Also from inside the fallback itself, which ends with this step anyway.
    engine::stop(ie_InitMobileAdsTimeOut);
    ie_InitMobileAdsTimeOut = engine::Seq();
    // Checked after the timer is stopped, so a consent answer that follows the fallback still
    // clears the handle but does not start the client again.
    if (m_IsInitMobileAds) return;
    m_IsInitMobileAds = true;
    StartMobileAds();
    ie_InitializeTimeOut = engine::start(*this, InitializeTimeOut(engine::Ref<AdMgr>(this)));
    return;
  case Phase::NetworkStarted:
    // Runs on every entry, ahead of the flag: a completion that arrives after the time-out marks
    // the managers again and then returns without a second load.
    SetAdInited();
    engine::stop(ie_InitializeTimeOut);
    ie_InitializeTimeOut = engine::Seq();
    if (m_IsExecuteLoadMobileAds) return;
    m_IsExecuteLoadMobileAds = true;
    Enter(Phase::LoadingAds);
    return;
  case Phase::LoadingAds:
    // LoadAdsEx can get here before the network has started; NetworkStarted then finds the flag
    // set and requests nothing more.
    if (m_IsLoadAds) return;
    m_IsLoadAds = true;
    LoadAds();
    return;
  }
}

void AdMgr::CreateAdManager(bool isNpa) {
  engine::log::info("AD: Create Ad Manager, isNpa: " + BoolText(isNpa));
  Config::SDKConfig& c = *m_SdkConfig;
  m_BannerManager = std::make_shared<Ad::BannerManager>(c.IsBannerLoadedShow(), c.BannerSize(),
                                                        c.BannerAdPosition(), true, isNpa);
  m_BannerManager_2 = std::make_shared<Ad::BannerManager2>(
      c.IsBannerLoadedShow_2(), c.BannerSize_2(), c.BannerAdPosition_2(), true, isNpa);
  m_InterstitialManager =
      std::make_shared<Ad::InterstitialManager>(false, c.IsLoadInterstitial_AtClose(), isNpa);
  m_RewardManager = std::make_shared<Ad::RewardManager>(false, c.IsLoadReward_AtClose(), isNpa);
  m_AppOpenManager = std::make_shared<::AppOpenManager>(false, false, isNpa);
  // An interval under 5 leaves the timer off: 4 starts nothing, 5 starts the routine. The routine
  // comes from the manager but runs on this component.
  if (c.Interstitial_LoadAd_Time() >= 5) {
    engine::start(*this, m_InterstitialManager->StartTimeLoadAd(c.Interstitial_LoadAd_Time()));
    engine::log::info("AD: Start Interstitial Time Load Ad");
  }
  if (c.Reward_LoadAd_Time() >= 5) {
    engine::start(*this, StartTimeLoadRewardAd(engine::Ref<AdMgr>(this), c.Reward_LoadAd_Time()));
    engine::log::info("AD: Start Reward Time Load Ad");
  }
}

void AdMgr::RequestGDRPOrCreateAndLoads() {
  // A stored SureEU skips both the question and its fallback timer. When the terms dialog leads
  // here after the network start, StartingNetwork returns at its flag.
  Enter(IsSureEU() ? Phase::StartingNetwork : Phase::AskingConsent);
}

void AdMgr::AskGDRP() {
  engine::log::info("AD: Request GDRP");
  engine::Ref<AdMgr> self(this);
  SdkGDPRConsentDialog::IsGDPRApplicable2([self](bool applicable) {
    if (auto* mgr = self.get()) mgr->RequestGDRP(applicable);
  });
}

engine::Routine AdMgr::InitMobileAdsTimeOut(engine::Ref<AdMgr> self) {
  co_await engine::wait::realSeconds(kConsentFallbackSeconds);
  if (auto* mgr = self.get()) {
    engine::log::info("AD: Init MobileAds Time Out");
    mgr->Enter(Phase::StartingNetwork);
  }
}

// Outside the EEA, SureEU is set without a dialog and the accept key is left as it is, so later
// runs go straight to the network. Inside, the start waits for the player's answer or for the
// fallback, whichever is first.
void AdMgr::RequestGDRP(bool isGDPRApplicable) {
  engine::log::info("AD: Is user possibly located in the EEA: " + BoolText(isGDPRApplicable));
  if (isGDPRApplicable) {
    // "SureEU" is stored with the answer, so a run killed while the dialog is open asks again.
    set_IsEU(true);
    engine::Ref<AdMgr> self(this);
    ShowGDPRConsentDialogAndWait([self](bool accepted) {
      if (auto* mgr = self.get()) mgr->GDRPAccpet(accepted);
    });
  } else {
    if (!IsSureEU()) set_IsSureEU(true);
    Enter(Phase::StartingNetwork);
  }
  Analytics::Analytics::Event(
      {Word(EventType::AD), ToString(ZnSDK::AdState::Locate) + "GDPR", BoolText(isGDPRApplicable)});
}

void AdMgr::ShowGDPRConsentDialogAndWait(std::function<void(bool)> callback) {
  std::vector<std::string> urls{SdkGDPRConsentDialog::kAdNetworkPrivacyUrl,
                                SdkGDPRConsentDialog::kEnginePrivacyUrl,
                                Config::SDKConfig::Instance().Url_Privacy()};
  // The callback gets the answer before the log line is written, and it may be empty.
  SdkGDPRConsentDialog::Show(urls, [callback = std::move(callback)](bool accepted) {
    if (callback) callback(accepted);
    // Logged at error level on purpose: the consent answer is kept with the errors.
    engine::log::error(BoolText(accepted));
  });
}

void AdMgr::GDRPAccpet(bool accepted) {
  engine::log::info("AD: GDRP Accpet Personalized Ads :" + BoolText(accepted));
  Analytics::Analytics::Event(
      {Word(EventType::AD), ToString(ZnSDK::AdState::IsEUAccpetPAds), BoolText(accepted)});
  // Written before SureEU, and each write is flushed: a kill between the two leaves SureEU unset,
  // so the question is asked again instead of a missing answer being taken as the default true.
  set_IsEUAccpetPersonalizedAds(accepted);
  if (!IsSureEU()) set_IsSureEU(true);
  // The managers were built non-personalised while SureEU was false. They are switched before the
  // next step so that the first loads carry the answer.
  SetNpa(!IsEUAccpetPersonalizedAds());
  Enter(Phase::StartingNetwork);
}

void AdMgr::StartMobileAds() {
  engine::Ref<AdMgr> self(this);
  engine::World::get().service<engine::AdNetworkClient>().initialize(
      [self](const engine::AdInitStatus&) {
        // On the client's thread: the line and the event only; the rest on the main thread.
        engine::log::info("AD: Initialize Complete");
        Analytics::Analytics::Event({Word(EventType::InitSDK), ToString(InitSDKEnum::InitADMgr),
                                     ToString(Result::Success)});
        // The Ref is resolved only in the queued step, so a component destroyed between the
        // completion and that update is skipped.
        Tools::OrvanThread::executeInUpdate([self] {
          if (auto* mgr = self.get()) mgr->Enter(Phase::NetworkStarted);
        });
      });
}

// Keeps a silent client from holding the ads back: after 60 s the start goes on as if it had
// completed. An earlier completion stops this routine, and then no time-out event is sent.
engine::Routine AdMgr::InitializeTimeOut(engine::Ref<AdMgr> self) {
  co_await engine::wait::realSeconds(kInitializeTimeOutSeconds);
  auto* mgr = self.get();
  if (!mgr) co_return;
  engine::log::info("AD: Initialize Time Out");
  Analytics::Analytics::Event(
      {Word(EventType::InitSDK), ToString(InitSDKEnum::InitADMgr), ToString(Result::TimeOut)});
  mgr->Enter(Phase::NetworkStarted);
}

void AdMgr::SetAdInited() {
  m_BannerManager->set_IsInited(true);
  m_BannerManager_2->set_IsInited(true);
  m_InterstitialManager->set_IsInited(true);
  m_RewardManager->set_IsInited(true);
  m_AppOpenManager->set_IsInited(true);
}

// Needs Init to have run, because the load reads the configuration and the managers.
void AdMgr::LoadAdsEx() {
  Enter(Phase::LoadingAds);
}

void AdMgr::LoadAds() {
  engine::log::info("AD: Load Ads");
  Analytics::Analytics::Event({Word(EventType::AD), ToString(ZnSDK::AdState::LoadAds)});
  engine::start(*this, LoadAdsNextFrame(engine::Ref<AdMgr>(this)));
}

engine::Routine AdMgr::LoadAdsNextFrame(engine::Ref<AdMgr> self) {
  // Even a zero wait suspends the routine, so the requests are not made inside the step that asked
  // for them.
  co_await engine::wait::realSeconds(0);
  auto* mgr = self.get();
  if (!mgr) co_return;
  Config::SDKConfig& c = *mgr->m_SdkConfig;
  // Each request depends on its own switch. The app-open manager is left out here; it requests
  // when ShowOpenAd finds nothing loaded.
  if (c.IsLoadBanner_AtStartGame()) mgr->m_BannerManager->RequestAd();
  if (c.IsLoadBanner_AtStartGame_2()) mgr->m_BannerManager_2->RequestAd();
  if (c.IsLoadInterstitial_AtStartGame()) mgr->m_InterstitialManager->RequestAd();
  if (c.IsLoadReward_AtStartGame()) mgr->m_RewardManager->RequestAd();
}

// Wakes every time seconds and requests only past a threshold. With time 10 and thresholds 30 and
// 60, a wake at 40 s requests and moves to 60; if that load fails, the wake at 50 s does nothing
// and the one at 70 s requests again, moving back to 30.
engine::Routine AdMgr::StartTimeLoadRewardAd(engine::Ref<AdMgr> self, float time) {
  for (;;) {
    auto* mgr = self.get();
    if (!mgr) co_return;
    // Built on the first pass only; later passes reuse that interval.
    if (!mgr->m_WaitForSecondsRealtime) mgr->m_WaitForSecondsRealtime.emplace(time);
    // The sequence waits on its own copy, in its own frame: the ad layer may be destroyed
    // before the wait ends.
    const engine::RealSeconds wait = *mgr->m_WaitForSecondsRealtime;
    co_await wait;
    // Looked up again because the pointer from before the wait may no longer be valid.
    mgr = self.get();
    if (!mgr) co_return;
    engine::log::info("AD: TimeLoadAd AdType: Reward");
    Ad::RewardManager& reward = *mgr->m_RewardManager;
    if (reward.IsNotAtAdLoadingAndLoaded()) {
      // Compared with the time since the app started, not since the last request.
      if (engine::Time::clock().realtimeSinceStartup() > mgr->m_LoadTimes[mgr->m_LoadTimeIndex]) {
        engine::log::info("AD: TimeLoadAd Load Ad, AdType: Reward");
        mgr->m_LoadTimeIndex =
            (mgr->m_LoadTimeIndex + 1) % static_cast<int>(mgr->m_LoadTimes.size());
        reward.RequestAd();
      }
    } else {
      // An ad still loading keeps the current threshold; only a loaded one returns it to the first
      // entry.
      if (reward.IsLoaded()) mgr->m_LoadTimeIndex = 0;
      engine::log::info("AD: TimeLoadAd Loaded Ad, AdType: Reward");
    }
  }
}

void AdMgr::SetNpa(bool isNpa) {
  engine::log::info("AD: Set Npa: " + BoolText(isNpa));
  // The checks allow a call before Init, when no manager exists yet; such a call changes nothing,
  // since CreateAdManager works out its own value.
  if (m_BannerManager) m_BannerManager->SetNpa(isNpa);
  if (m_BannerManager_2) m_BannerManager_2->SetNpa(isNpa);
  if (m_InterstitialManager) m_InterstitialManager->SetNpa(isNpa);
  if (m_RewardManager) m_RewardManager->SetNpa(isNpa);
  if (m_AppOpenManager) m_AppOpenManager->SetNpa(isNpa);
}

void AdMgr::ShowTermsService() {
  Config::SDKConfig& c = Config::SDKConfig::Instance();
  engine::Ref<AdMgr> self(this);
  TermsOfServiceDialog::Show(c.ServiceLink(), c.Url_Privacy(), [self] {
    // Queued so that the consent step runs in the dispatcher's update and not inside the dialog's
    // closing call.
    Tools::OrvanThread::executeInUpdate([self] {
      if (auto* mgr = self.get()) mgr->RequestGDRPOrCreateAndLoads();
    });
  });
}

} // namespace ZnSDK::Ad

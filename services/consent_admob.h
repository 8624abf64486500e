#pragma once

#include <optional>
#include <string>

#include "engine/platform/android_bridge.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

// The older consent check: asks the phone's consent class whether the player is in the region
// where personalised advertising needs consent, remembers the answer under two stored keys,
// shows the consent panel once to a player of that region and hands the choice back to the
// phone. A failed phone call or field read is logged and changes nothing; the poll goes on.
// Main thread only; the poll runs as a sequence on the component.
class ConsentAdmob : public engine::Component {
public:
  static constexpr const char* kConsentClass = "com.admob.eu.consent.AdMobEUConsent";
  static constexpr const char* kLocationKey = "isLocationInEeaStr";
  static constexpr const char* kChoiceKey = "mShowNonPersonalizedAdRequestsStr";
  static constexpr double kPollSeconds = 2.0;

  static engine::Ref<ConsentAdmob> consentAdmob;
  // The phone's consent object, made on first need and then reused.
  static engine::AndroidValue adMobEUConsent;
  static bool isLocationInEea;
  static bool isShowNonPersonalizedAdRequests;
  static void resetStatics();

  // Stored at once.
  static void setIsLocationInEea(bool b);
  void setIsShowNonPersonalizedAdRequests(bool b);
  engine::Routine CheckIsLocationInEea();

  void onEnable() override;
  static void describe(engine::ClassBuilder<ConsentAdmob>& c);

private:
  // The consent object, made when missing; null (logged) when the phone refuses.
  static const engine::AndroidValue& consentObject();
  // The static bool field, or empty (logged) when the read fails.
  static std::optional<bool> readFlag(const std::string& field);
  static void showPanel();
};

// The consent panel and its four buttons. The close button is never shown by this pair; only
// a scene that shows it lets the player close the panel without answering.
class ConsentUI : public engine::Component {
public:
  static constexpr const char* kAdsIdClass = "zn.znsdk.ads.AdsId";

  static engine::Ref<ConsentUI> consentUI;
  static void resetStatics();

  engine::Ref<engine::GameObject> consentObj;
  engine::Ref<engine::GameObject> closeObj;

  void ShowConsent(bool bShow, bool bClose);
  // Personalised advertising accepted.
  void ConsentYes();
  // Refused.
  void ConsentNo();
  // Opens the phone's privacy link; the panel stays.
  void ConsentAbout();
  // Hides the panel; nothing is stored.
  void ConsentClose();

  void awake() override;
  static void describe(engine::ClassBuilder<ConsentUI>& c);

private:
  void answer(bool nonPersonalized);
};

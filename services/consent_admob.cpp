/*
 * Finds out whether the user is in the consent region and records the choice about personalised
 * ads. Enabling ConsentAdmob reads the stored answers; with no stored location it starts a check
 * on the phone side and polls for the result. A user in the region without a stored choice gets
 * the ConsentUI panel, whose buttons go back through ConsentAdmob to the phone side and the
 * preferences. The two components reach each other through static references set in onEnable and
 * awake, and log a warning when the other is absent.
 */
#include "services/consent_admob.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/world.h"
#include "services/logs_zn.h"

engine::Ref<ConsentAdmob> ConsentAdmob::consentAdmob;
engine::AndroidValue ConsentAdmob::adMobEUConsent;
bool ConsentAdmob::isLocationInEea{};
bool ConsentAdmob::isShowNonPersonalizedAdRequests{};
engine::Ref<ConsentUI> ConsentUI::consentUI;

namespace {

const char* trueFalse(bool b) {
  return b ? "True" : "False";
}

engine::AndroidBridge& phone() {
  return engine::World::get().service<engine::AndroidBridge>();
}

// Anything but exactly "false" counts as true; an absent key reads "false".
bool storedFlag(const char* key) {
  return engine::preferences().getString(key, "false") != "false";
}

// Saves at once, so that an answer is not left waiting for some later save. The written words
// match what storedFlag compares with.
void storeFlag(const char* key, bool b) {
  engine::preferences().setString(key, b ? "true" : "false");
  engine::preferences().save();
}

} // namespace

void ConsentAdmob::resetStatics() {
  consentAdmob.reset();
  adMobEUConsent = engine::AndroidValue::null();
  isLocationInEea = false;
  isShowNonPersonalizedAdRequests = false;
}

void ConsentAdmob::describe(engine::ClassBuilder<ConsentAdmob>& c) {
  c.routine("CheckIsLocationInEea", &ConsentAdmob::CheckIsLocationInEea);
}

void ConsentAdmob::setIsLocationInEea(bool b) {
  isLocationInEea = b;
  storeFlag(kLocationKey, b);
}

// The object is made on first need and kept. After a failed construction it stays null, so callers
// must test for that, and the next call tries again.
const engine::AndroidValue& ConsentAdmob::consentObject() {
  if (adMobEUConsent.isNull()) {
    auto made = phone().construct(kConsentClass);
    if (made.ok)
      adMobEUConsent = made.value;
    else
      engine::log::warning(std::string("ConsentAdmob: cannot make ") + kConsentClass + ": " +
                           made.error);
  }
  return adMobEUConsent;
}

// An empty result means the field could not be read, which callers must keep apart from a field
// that was read as false.
std::optional<bool> ConsentAdmob::readFlag(const std::string& field) {
  auto read = phone().getStatic(kConsentClass, field);
  if (!read.ok || read.value.kind != engine::AndroidValue::Kind::Bool) {
    engine::log::warning("ConsentAdmob: cannot read " + field + ": " +
                         (read.ok ? "not a bool" : read.error));
    return std::nullopt;
  }
  return read.value.boolean;
}

void ConsentAdmob::showPanel() {
  if (ConsentUI* ui = ConsentUI::consentUI.get())
    ui->ShowConsent(true, false);
  else
    engine::log::warning("ConsentAdmob: no consent panel in the scene");
}

void ConsentAdmob::onEnable() {
  consentAdmob = this;
  engine::PreferenceStore& prefs = engine::preferences();
  isLocationInEea = storedFlag(kLocationKey);
  isShowNonPersonalizedAdRequests = storedFlag(kChoiceKey);
  if (isLocationInEea) {
    LogsZn::Log("Location In Eea");
    // The presence of the key counts here, not its value: a stored "false" is an answer too.
    // Without the key the panel comes back at every enable until a choice is stored.
    if (prefs.hasKey(kChoiceKey)) return; // answered before
    LogsZn::Log("Location In Eea NO Set");
    setIsLocationInEea(true);
    showPanel();
    return;
  }
  // isLocationInEea is false both for a stored "false" and for an absent key. Only the key itself
  // tells a known location outside the region from one that was not yet determined, which needs
  // the check below.
  if (prefs.hasKey(kLocationKey)) {
    LogsZn::Log("No Location In Eea");
    return;
  }
  LogsZn::Log("No Where");
  const engine::AndroidValue& consent = consentObject();
  if (!consent.isNull()) {
    auto started = phone().call(consent, "checkConsentStatus");
    if (!started.ok)
      engine::log::warning("ConsentAdmob: checkConsentStatus failed: " + started.error);
  }
  // Stopping first keeps a second enable from leaving two polls running side by side.
  engine::stop(*this, "CheckIsLocationInEea");
  engine::start(*this, "CheckIsLocationInEea");
}

// Reads the phone side's state before its first wait and then once per kPollSeconds, with no limit
// on the number of tries. It ends when both the update flag and the region have been read, and
// storing the region makes later enables skip the check.
engine::Routine ConsentAdmob::CheckIsLocationInEea() {
  while (true) {
    consentObject();
    std::optional<bool> updated = readFlag("bConsentUpdated");
    LogsZn::Log(std::string("bConsentUpdated:") + trueFalse(updated.value_or(false)));
    if (updated.value_or(false)) {
      // A failed read of the answer is no answer: ask again at the next pass.
      if (std::optional<bool> inRegion = readFlag("isLocationInEea")) {
        isLocationInEea = *inRegion;
        LogsZn::Log(std::string("isLocationInEea:") + trueFalse(*inRegion));
        setIsLocationInEea(*inRegion);
        // A choice stored earlier still holds, so the user is not asked a second time.
        if (*inRegion && !engine::preferences().hasKey(kChoiceKey)) {
          LogsZn::Log("ShowConsent");
          showPanel();
        }
        co_return;
      }
    }
    co_await engine::wait::seconds(kPollSeconds);
  }
}

// The choice is stored even when the phone side could not be told. With true the call is
// "setConsentStatusNonP" and the stored text is "true"; from then on the key exists and the panel
// no longer opens by itself.
void ConsentAdmob::setIsShowNonPersonalizedAdRequests(bool b) {
  const engine::AndroidValue& consent = consentObject();
  if (!consent.isNull()) {
    auto done = phone().call(consent, b ? "setConsentStatusNonP" : "setConsentStatusP");
    if (!done.ok) engine::log::warning("ConsentAdmob: consent status not sent: " + done.error);
  }
  LogsZn::Log(std::string("setIsShowNonPersonalizedAdRequests:") + trueFalse(b));
  isShowNonPersonalizedAdRequests = b;
  storeFlag(kChoiceKey, b);
}

void ConsentUI::resetStatics() {
  consentUI.reset();
}

void ConsentUI::describe(engine::ClassBuilder<ConsentUI>& c) {
  c.field("consentObj", &ConsentUI::consentObj)
      .field("closeObj", &ConsentUI::closeObj)
      .method("ConsentYes", &ConsentUI::ConsentYes)
      .method("ConsentNo", &ConsentUI::ConsentNo)
      .method("ConsentAbout", &ConsentUI::ConsentAbout)
      .method("ConsentClose", &ConsentUI::ConsentClose);
}

void ConsentUI::awake() {
  consentUI = this;
}

void ConsentUI::ShowConsent(bool bShow, bool bClose) {
  if (engine::GameObject* panel = consentObj.get()) panel->setActive(bShow);
  // The close button is set just when the panel is shown; while hiding, its state does not matter
  // and bClose is ignored.
  if (bShow)
    if (engine::GameObject* close = closeObj.get()) close->setActive(bClose);
}

// The panel closes in either case, but without an enabled ConsentAdmob no choice is stored.
void ConsentUI::answer(bool nonPersonalized) {
  if (ConsentAdmob* admob = ConsentAdmob::consentAdmob.get())
    admob->setIsShowNonPersonalizedAdRequests(nonPersonalized);
  else
    engine::log::warning("ConsentUI: no ConsentAdmob has been enabled");
  ShowConsent(false, false);
}

// The stored flag means non-personalised, so agreeing passes false and declining passes true.
void ConsentUI::ConsentYes() {
  answer(false);
}

void ConsentUI::ConsentNo() {
  answer(true);
}

void ConsentUI::ConsentAbout() {
  auto link = phone().getStatic(kAdsIdClass, "privacyPolicyUrl");
  // The kind is checked before the text is used, so a value of another kind is logged instead of
  // opened.
  if (!link.ok || link.value.kind != engine::AndroidValue::Kind::String) {
    engine::log::warning(std::string("ConsentUI: no privacy link: ") +
                         (link.ok ? "not a string" : link.error));
    return;
  }
  engine::Application::openUrl(link.value.text);
}

// Records no choice, so for a user in the region who has not answered yet the next enable shows
// the panel again.
void ConsentUI::ConsentClose() {
  ShowConsent(false, false);
}

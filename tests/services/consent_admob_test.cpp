/*
 * Runs the consent flow against a scripted phone and a real key store. A starting ConsentAdmob
 * looks for a stored region answer; without one it has the phone check and polls a static field
 * until the check is done, then stores the result. A region that needs consent brings up the panel
 * held by ConsentUI, whose buttons store the choice and inform the phone. The fixture wires the
 * panel into ConsentUI before any ConsentAdmob exists, because the first pass may already show it.
 */
#include "services/consent_admob.h"

#include <string>
#include <vector>

#include "engine/platform/android_bridge.h"
#include "engine/platform/application.h"
#include "services/logs_zn.h"
#include "tests/services/services_fixture.h"

namespace {

using services_testing::ServicesTest;

constexpr const char* kClass = ConsentAdmob::kConsentClass;

class ConsentAdmobTest : public ServicesTest {
protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::GameObject* uiObject = world().createObject("ConsentUI");
    panel = world().createObject("Panel");
    close = world().createObject("Close");
    close->setParent(panel);
    // Hidden at the start, so that a visible panel can only come from the code under test.
    panel->setActive(false);
    ui = uiObject->add<ConsentUI>();
    ui->consentObj = panel;
    ui->closeObj = close;
  }
  engine::AndroidBridge& phone() { return world().service<engine::AndroidBridge>(); }
  // The phone's consent check: `finishes` sets the flags at the check's call.
  void phoneAnswers(bool finishes, bool inRegion) {
    // Both fields are given a value first, which wipes the answer of an earlier row and makes them
    // readable; a field the phone does not know makes the read fail.
    phone().setStaticField(kClass, "bConsentUpdated", engine::AndroidValue::of(false));
    phone().setStaticField(kClass, "isLocationInEea", engine::AndroidValue::of(false));
    if (finishes)
      phone().setFieldsOnCall(
          kClass, "checkConsentStatus",
          {{std::string(kClass) + ".bConsentUpdated", engine::AndroidValue::of(true)},
           {std::string(kClass) + ".isLocationInEea", engine::AndroidValue::of(inRegion)}});
  }
  // Each call stands for another start of the game. The single frame is enough for the first poll
  // pass, which comes at time zero.
  ConsentAdmob* enable() {
    auto* admob = world().createObject("ConsentAdmob")->add<ConsentAdmob>();
    world().stepFrames(1);
    return admob;
  }
  int calls(const std::string& what) {
    int n = 0;
    // Adds one for each recorded call that contains the text. The record is not cleared between
    // rows, so tests compare with an earlier count or look for a text that is unique to the row.
    for (const std::string& c : phone().calls()) n += c.find(what) != std::string::npos;
    return n;
  }
  bool logged(const std::string& line) {
    // The CR LF pins the end of the line but not its beginning, so a text that is only the tail of
    // a longer line matches too.
    return LogsZn::logstr.find(line + "\r\n") != std::string::npos;
  }
  std::string stored(const char* key) { return store().getString(key, "(none)"); }

  ConsentUI* ui = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* close = nullptr;
};

TEST_F(ConsentAdmobTest, AFirstStartAsksThePhoneAndStoresItsAnswer) {
  for (bool inRegion : {true, false}) {
    SCOPED_TRACE(inRegion ? "in the region" : "outside");
    // Without stored keys the next start is a first start again; otherwise the second row would
    // find the answer of the first.
    store().deleteAll();
    LogsZn::logstr.clear();
    panel->setActive(false);
    phoneAnswers(true, inRegion);
    auto* admob = enable();
    EXPECT_TRUE(logged("No Where"));
    EXPECT_TRUE(logged("bConsentUpdated:True"));
    EXPECT_TRUE(logged(std::string("isLocationInEea:") + (inRegion ? "True" : "False")));
    EXPECT_EQ(stored(ConsentAdmob::kLocationKey), inRegion ? "true" : "false");
    EXPECT_EQ(logged("ShowConsent"), inRegion);
    EXPECT_EQ(panel->activeSelf(), inRegion);
    if (inRegion) {
      EXPECT_FALSE(close->activeSelf()) << "shown without its close button";
    }
    // Showing the panel is not an answer: the choice stays unset until a button stores it.
    EXPECT_EQ(stored(ConsentAdmob::kChoiceKey), "(none)");
    // The next enable knows the answer: no second check.
    int checks = calls("checkConsentStatus");
    world().destroy(admob->gameObject());
    enable();
    EXPECT_EQ(calls("checkConsentStatus"), checks);
    // The log still holds the lines of the first start. These two lines come from the second one,
    // which branches on the stored region alone.
    EXPECT_EQ(logged("No Location In Eea"), !inRegion);
    EXPECT_EQ(logged("Location In Eea NO Set"), inRegion);
  }
}

TEST_F(ConsentAdmobTest, ThePollAsksEveryTwoSecondsOfGameTimeAndStopsAtTimeScaleZero) {
  phoneAnswers(false, false);
  enable();
  world().advance(5);
  EXPECT_EQ(calls("field " + std::string(kClass) + ".bConsentUpdated"), 3); // 0, 2 and 4 s
  world().clock().setTimeScale(0);
  // With time scale 0 these ten seconds add no game time, so the pass due at 6 s does not come and
  // the count stays at 3.
  world().advance(10);
  EXPECT_EQ(calls("field " + std::string(kClass) + ".bConsentUpdated"), 3);
  EXPECT_FALSE(panel->activeSelf());
  // The phone finishes later: the next pass sees it.
  world().clock().setTimeScale(1);
  phone().setStaticField(kClass, "bConsentUpdated", engine::AndroidValue::of(true));
  phone().setStaticField(kClass, "isLocationInEea", engine::AndroidValue::of(true));
  // One full interval and a little more, so a pass falls inside it wherever the poll stood when
  // time stopped.
  world().advance(2.1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(stored(ConsentAdmob::kLocationKey), "true");
}

TEST_F(ConsentAdmobTest, AFailedFieldReadIsLoggedAndThePollGoesOn) {
  enable(); // the phone knows neither field
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "cannot read bConsentUpdated"));
  // Passes at 0, 2 and 4 s make three reads: a failed read neither ends the poll nor stores a
  // region.
  world().advance(4.1);
  EXPECT_EQ(calls("field " + std::string(kClass) + ".bConsentUpdated"), 3);
  EXPECT_EQ(stored(ConsentAdmob::kLocationKey), "(none)");
}

TEST_F(ConsentAdmobTest, AStoredRegionShowsThePanelAgainWithoutAPollUntilAnswered) {
  // The stored text is not parsed as a boolean. "False" with a capital and "yes" both count as
  // inside the region and are rewritten as "true"; the first test covers "false", which takes the
  // other branch.
  for (const char* value : {"true", "False", "yes"}) {
    SCOPED_TRACE(value);
    store().setString(ConsentAdmob::kLocationKey, value);
    panel->setActive(false);
    enable();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(calls("new " + std::string(kClass)), 0);
    EXPECT_EQ(stored(ConsentAdmob::kLocationKey), "true");
  }
}

TEST_F(ConsentAdmobTest, YesAndNoStoreTheChoiceTellThePhoneAndHideThePanel) {
  struct Case {
    bool yes; // the button pressed: Yes, else No
    const char* storedChoice;
    const char* phoneCall;
  };
  // The stored text runs opposite to the button: Yes stores "false" and No stores "true", each
  // with its own phone method.
  const std::vector<Case> cases = {{true, "false", "setConsentStatusP("},
                                   {false, "true", "setConsentStatusNonP("}};
  for (const Case& c : cases) {
    const char* storedChoice = c.storedChoice;
    const char* phoneCall = c.phoneCall;
    SCOPED_TRACE(phoneCall);
    // Clears the choice of the previous row, which would keep the panel hidden and stop the test
    // at the assertion below.
    store().deleteAll();
    store().setString(ConsentAdmob::kLocationKey, "true");
    enable();
    ASSERT_TRUE(panel->activeSelf());
    if (c.yes)
      ui->ConsentYes();
    else
      ui->ConsentNo();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(stored(ConsentAdmob::kChoiceKey), storedChoice);
    EXPECT_EQ(calls(phoneCall), 1);
    // Answered: never asked again.
    enable();
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST_F(ConsentAdmobTest, AboutOpensThePhonesPrivacyLinkAndCloseStoresNothing) {
  store().setString(ConsentAdmob::kLocationKey, "true");
  enable();
  ui->ConsentAbout();
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "no privacy link"));
  // The link is read when the button is pressed and comes from the ads id class, not from the
  // consent class, so setting it after the panel is up still works.
  phone().setStaticField(ConsentUI::kAdsIdClass, "privacyPolicyUrl",
                         engine::AndroidValue::of("https://tavik.example/privacy"));
  ui->ConsentAbout();
  EXPECT_TRUE(
      logs.contains(engine::log::Level::Info, "application: open https://tavik.example/privacy"));
  EXPECT_TRUE(panel->activeSelf());
  ui->ConsentClose();
  EXPECT_FALSE(panel->activeSelf());
  // With a region stored and no choice, a later start asks again, so closing only puts the
  // question off.
  EXPECT_EQ(stored(ConsentAdmob::kChoiceKey), "(none)");
}

} // namespace

/*
 * Drives the bridge through which game code constructs Android objects, reads static fields and
 * makes calls, and checks what it returns and records. The bridge is a service of the World, so
 * scripted fields, scripted answers, the call log and the list of started activities are shared by
 * all calls of a test until resetForTest. Tests set up scripts first, call next, and read the
 * records last. Answers that come back later travel as messages to a scene object, which needs a
 * registered component and world time to pass.
 */
#include "engine/platform/android_bridge.h"

#include <gtest/gtest.h>

#include "engine/scene/class_info.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine {
namespace {

using testing::record;

// Turns a delivered message into a line in the shared event log, so a test can see both that the
// message arrived and which text it carried.
class PhoneReceiver : public Component {
public:
  void onConsent(std::string text) { record("OnConsent(" + text + ")"); }
  static void describe(ClassBuilder<PhoneReceiver>& b) {
    // Messages find the method by this string, not by the C++ name, so it has to match the method
    // name in each AndroidMessage below.
    b.method("OnConsent", &PhoneReceiver::onConsent);
  }
};
// The initializer runs the registration at program start, before a test adds the component; the
// constant itself is not read.
const bool kRegistered = registerComponent<PhoneReceiver>("PlatformTestPhoneReceiver");

class AndroidBridgeTest : public testing::WorldTest {
protected:
  AndroidBridge& android() { return World::get().service<AndroidBridge>(); }
  // Reads a static field that must exist. A missing one is recorded as a failure and the value is
  // still returned, because gtest's ASSERT macros cannot be used in a function that returns
  // something.
  AndroidValue field(const std::string& cls, const std::string& name) {
    auto r = android().getStatic(cls, name);
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
  // The store page intent as the kit builds it; `restricted` limits it to the store app.
  AndroidResult openStorePage(const std::string& package, bool restricted) {
    // The value is a handle to one object: the later calls on it change the same intent that
    // startActivity finally receives.
    auto intent = android().construct(AndroidBridge::kIntentClass).value;
    android().call(intent, "setAction", {field(AndroidBridge::kIntentClass, "ACTION_VIEW")});
    auto uri = android().callStatic(AndroidBridge::kUriClass, "parse",
                                    {AndroidValue::of("market://details?id=" + package)});
    // The data is the value returned by Uri.parse, not the plain string, so the parse has to come
    // first.
    android().call(intent, "setData", {uri.value});
    if (restricted) android().call(intent, "setPackage", {AndroidValue::of("com.phone.store")});
    auto activity = field(AndroidBridge::kPlayerClass, "currentActivity");
    return android().call(activity, "startActivity", {intent});
  }
};

TEST_F(AndroidBridgeTest, StorePageIntentRestrictedThenUnrestricted) {
  ASSERT_TRUE(openStorePage("com.tavik.other", true).ok);
  ASSERT_EQ(android().startedActivities().size(), 1u);
  // Each successful launch adds to this list, so the reference is read out completely before the
  // next one; the last check of the test asks for back() afresh.
  const AndroidIntent& shown = android().startedActivities()[0];
  EXPECT_EQ(shown.action, "android.intent.action.VIEW");
  EXPECT_EQ(shown.data, "market://details?id=com.tavik.other");
  EXPECT_EQ(shown.package, "com.phone.store");

  // An intent bound to the store package now has nothing to open it. The failure comes back in the
  // result instead of as a C++ exception, and a failed launch leaves the list at one entry.
  android().setStoreAppInstalled(false);
  auto failed = openStorePage("com.tavik.other", true);
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("ActivityNotFoundException"), std::string::npos);
  EXPECT_EQ(android().startedActivities().size(), 1u);
  ASSERT_TRUE(openStorePage("com.tavik.other", false).ok) << "the fallback needs no store app";
  EXPECT_EQ(android().startedActivities().back().package, "");
}

TEST_F(AndroidBridgeTest, ShareSheetWithChooser) {
  const char* I = AndroidBridge::kIntentClass;
  auto intent = android().construct(I).value;
  android().call(intent, "setAction", {field(I, "ACTION_SEND")});
  android().call(intent, "setType", {AndroidValue::of("text/plain")});
  android().call(intent, "putExtra", {field(I, "EXTRA_SUBJECT"), AndroidValue::of("Vantorel")});
  android().call(intent, "putExtra",
                 {field(I, "EXTRA_TEXT"), AndroidValue::of("Vantorel Great Game.")});
  android().call(intent, "setFlags", {field(I, "FLAG_ACTIVITY_NEW_TASK")});
  // The chooser is a new value wrapped around the intent. Launching it gives a single record with
  // the inner intent's action, type, extras and flags plus the chooser's title.
  auto chooser =
      android().callStatic(I, "createChooser", {intent, AndroidValue::of("Share Games")});
  ASSERT_TRUE(chooser.ok) << chooser.error;
  ASSERT_TRUE(android()
                  .call(field(AndroidBridge::kPlayerClass, "currentActivity"), "startActivity",
                        {chooser.value})
                  .ok);
  ASSERT_EQ(android().startedActivities().size(), 1u);
  const AndroidIntent& s = android().startedActivities()[0];
  EXPECT_EQ(s.action, "android.intent.action.SEND");
  EXPECT_EQ(s.type, "text/plain");
  // Extras are stored under the value of the constant, not under the field's name, so
  // EXTRA_SUBJECT is found as android.intent.extra.SUBJECT.
  EXPECT_EQ(s.extras.at("android.intent.extra.SUBJECT"), "Vantorel");
  EXPECT_EQ(s.extras.at("android.intent.extra.TEXT"), "Vantorel Great Game.");
  EXPECT_EQ(s.flags, 0x10000000);
  EXPECT_EQ(s.chooserTitle, "Share Games");
}

TEST_F(AndroidBridgeTest, StaticCallsFieldsAndScriptedAnswers) {
  android().setStaticField("zn.znsdk.ads.AdsId", "PrivacyUrl",
                           AndroidValue::of("https://example.invalid/privacy"));
  android().setStaticField("com.admob.eu.consent.AdMobEUConsent", "IsEU", AndroidValue::of(true));
  // An answer holds the returned value, an error text and an optional message to send back. An
  // empty error means success; a text there, as for Crash below, makes the call fail.
  android().setStaticAnswer("zn.znsdk.AdsManager", "IsRewardReady",
                            {AndroidValue::of(true), "", std::nullopt});
  android().setStaticAnswer(
      "zn.znsdk.AdsManager", "Crash",
      {AndroidValue::null(), "java.lang.IllegalStateException: boom", std::nullopt});

  EXPECT_EQ(field("zn.znsdk.ads.AdsId", "PrivacyUrl").text, "https://example.invalid/privacy");
  EXPECT_TRUE(field("com.admob.eu.consent.AdMobEUConsent", "IsEU").boolean);
  // Asks the bridge directly, since field() would report the expected failure as a test failure.
  EXPECT_FALSE(android().getStatic("zn.znsdk.ads.AdsId", "Nope").ok);
  EXPECT_TRUE(android().callStatic("zn.znsdk.AdsManager", "IsRewardReady").value.boolean);
  // A static call without a script succeeds and returns null, so tests only script the answers
  // they depend on.
  auto unscripted =
      android().callStatic("zn.znsdk.AdsManager", "ShowBanner", {AndroidValue::of("bottom")});
  EXPECT_TRUE(unscripted.ok);
  EXPECT_TRUE(unscripted.value.isNull());
  auto crash = android().callStatic("zn.znsdk.AdsManager", "Crash");
  EXPECT_FALSE(crash.ok);
  EXPECT_FALSE(android().call(AndroidValue::null(), "anything").ok) << "a call on null raises";

  // Calls and field reads share one log. A call is written with its class, method and arguments,
  // text in quotes; a field read starts with "field".
  auto& calls = android().calls();
  EXPECT_NE(
      std::find(calls.begin(), calls.end(), "static zn.znsdk.AdsManager.ShowBanner(\"bottom\")"),
      calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "field zn.znsdk.ads.AdsId.PrivacyUrl"),
            calls.end());
}

TEST_F(AndroidBridgeTest, AnswerComesBackToASceneObjectByName) {
  GameObject* receiver = world().createObject("ConsentReceiver");
  receiver->add<PhoneReceiver>();
  // Object name, method name, text and delay in seconds. The delay counts from the call to Check,
  // not from the moment the answer is scripted.
  AndroidMessage back{"ConsentReceiver", "OnConsent", "accepted", 1.0};
  android().setStaticAnswer("com.admob.eu.consent.AdMobEUConsent", "Check",
                            {AndroidValue::null(), "", back});
  ASSERT_TRUE(android().callStatic("com.admob.eu.consent.AdMobEUConsent", "Check").ok);
  world().advance(0.9);
  EXPECT_TRUE(testing::events().empty()) << "the answer keeps its delay";
  // 0.9 and 0.2 make 1.1 seconds, just past the delay of 1.0.
  world().advance(0.2);
  EXPECT_EQ(testing::events(), std::vector<std::string>{"OnConsent(accepted)"});

  android().sendMessage({"ConsentReceiver", "OnConsent", "direct", 0});
  world().advance(0.05);
  EXPECT_EQ(testing::events().back(), "OnConsent(direct)");
}

TEST_F(AndroidBridgeTest, ResetForgetsScriptsAndRecords) {
  android().setStaticField("zn.znsdk.ads.AdsId", "PrivacyUrl", AndroidValue::of("x"));
  // Only the traces of this launch matter here, so its result is not checked.
  openStorePage("a", false);
  world().resetForTest();
  EXPECT_TRUE(android().calls().empty());
  EXPECT_TRUE(android().startedActivities().empty());
  // Reads past field() because the scripted value must be gone and the read must fail.
  EXPECT_FALSE(android().getStatic("zn.znsdk.ads.AdsId", "PrivacyUrl").ok);
  // A restricted launch needs the store app, the built-in intent constants and the current
  // activity, so the reset may clear scripts but not these.
  EXPECT_TRUE(openStorePage("a", true).ok) << "defaults are back after a reset";
}

} // namespace
} // namespace engine

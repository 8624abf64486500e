#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/input/script_runner.h"
#include "engine/platform/android_bridge.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

// Keeps the texts the phone side sent it.
class PhoneListener : public Component {
public:
  std::vector<std::string> heard;
  void Hear(const std::string& text) { heard.push_back(text); }
  // The script names the method by text, so it has to be registered here under that name to be
  // found.
  static void describe(ClassBuilder<PhoneListener>& c) { c.method("Hear", &PhoneListener::Hear); }
};

TEST(PhoneStepTest, ParsesTheObjectTheMethodAndTheRestOfTheLineAsText) {
  struct Case {
    const char* line;
    const char* object;
    const char* method;
    const char* text;
  };
  // Spaces around the text and a trailing # comment are dropped, while spaces between words stay.
  // A missing text is allowed and comes out empty.
  for (auto [line, object, method, text] :
       {Case{"phone AndroidRecMsg ReceiveFromAndroid Reward", "AndroidRecMsg", "ReceiveFromAndroid",
             "Reward"},
        Case{"phone Purchase1 PayItemByAds   500  # coins", "Purchase1", "PayItemByAds", "500"},
        Case{"phone Shop Say two words", "Shop", "Say", "two words"},
        Case{"phone Shop Say", "Shop", "Say", ""}}) {
    std::string error;
    auto step = InputScript::parseLine(line, 1, &error);
    ASSERT_TRUE(step) << line << ": " << error;
    EXPECT_EQ(step->kind, ScriptStep::Kind::Phone);
    EXPECT_EQ(step->name, object) << line;
    EXPECT_EQ(step->method, method) << line;
    EXPECT_EQ(step->text, text) << line;
  }
  std::string error;
  // An object without a method is an error, and one bad line fails the whole script. Lines count
  // from 1, so the second is named.
  EXPECT_FALSE(InputScript::parse("wait 1\nphone Shop", &error));
  EXPECT_EQ(error, "line 2: expected \"phone OBJECT METHOD [TEXT...]\"");
}

class PhoneStepRunTest : public WorldTest {};

TEST_F(PhoneStepRunTest, TheTextReachesTheNamedActiveObjectThroughThePhoneBridge) {
  auto* listener = world().createObject("Listener")->add<PhoneListener>();
  auto* hidden = world().createObject("Hidden")->add<PhoneListener>();
  hidden->gameObject()->setActive(false);
  auto script = InputScript::parse("phone Listener Hear 500\nphone Hidden Hear x\n"
                                   "phone Nobody Hear y\nphone Listener Hear Reward");
  ASSERT_TRUE(script);
  ScriptRunner runner;
  // The run succeeds although two of its four lines reach nobody: one object is inactive, the
  // other doesn't exist.
  EXPECT_TRUE(runner.run(*script)) << runner.error();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"500", "Reward"}));
  EXPECT_TRUE(hidden->heard.empty());
}

class PhoneFieldsTest : public WorldTest {};

// The runner's consent check finishes at once: its call sets the flags it is read by.
TEST_F(PhoneFieldsTest, ACallSetsTheStaticFieldsGivenForIt) {
  auto& phone = world().service<AndroidBridge>();
  phone.setStaticField("a.Check", "done", AndroidValue::of(false));
  // The field to set is keyed by class and field joined with a dot, while the setter above takes
  // them apart.
  phone.setFieldsOnCall("a.Check", "start", {{"a.Check.done", AndroidValue::of(true)}});
  EXPECT_FALSE(phone.getStatic("a.Check", "done").value.boolean);
  auto check = phone.construct("a.Check");
  // Calling another method of the same class leaves the field alone; only the registered name
  // triggers it.
  phone.call(check.value, "other");
  EXPECT_FALSE(phone.getStatic("a.Check", "done").value.boolean);
  phone.call(check.value, "start");
  EXPECT_TRUE(phone.getStatic("a.Check", "done").value.boolean);
  phone.reset();
  // The field is put back to false after the reset, so a true value below could only come from a
  // rule that survived.
  phone.setStaticField("a.Check", "done", AndroidValue::of(false));
  phone.callStatic("a.Check", "start");
  EXPECT_FALSE(phone.getStatic("a.Check", "done").value.boolean) << "a reset forgets it";
}

} // namespace
} // namespace engine::testing

/*
 * Checks the input script language and the runner that plays it. InputScript::parse turns text
 * into steps that keep their line number, or fails with a message naming the line; ScriptRunner
 * then carries the steps out against a live menu scene, stopping with a similar message when one
 * fails. Parser tests need no world, while runner tests load the menu below through a content
 * folder. The state provider that answers "expect screen" is static and outlives a single runner,
 * so the fixture clears it after each test.
 */
#include "engine/input/input_script.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/input/script_runner.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace engine::testing {
namespace {

using Kind = ScriptStep::Kind;
using Events = std::vector<std::string>;

TEST(InputScriptTest, ParsesEveryStepForm) {
  std::string error;
  auto script = InputScript::parse(R"(# menu walk-through
wait 4
click Play

tap 640 240
touch 1 down 700 200
drag 1 to 720 210 over 0.2
touch 1 up
touch 2 up 5 6
hold Fire 2.5
key escape
expect active Play
expect inactive Dialog
expect text CoinsLabel 3000
expect text Title   Upgrade To Defense 2
expect value Volume 0.5
expect screen STORE
)",
                                   &error);
  ASSERT_TRUE(script) << error;
  const auto& s = script->steps();
  // Stops here on a wrong count, as the checks below index up to 14.
  ASSERT_EQ(s.size(), 15u);
  EXPECT_EQ(s[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(s[0].seconds, 4);
  EXPECT_EQ(s[0].line, 2);
  EXPECT_EQ(s[1].kind, Kind::Click);
  EXPECT_EQ(s[1].name, "Play");
  EXPECT_EQ(s[2].kind, Kind::Tap);
  EXPECT_EQ(s[2].line, 5);
  EXPECT_EQ(s[2].point, glm::vec2(640, 240));
  EXPECT_EQ(s[3].kind, Kind::TouchDown);
  EXPECT_EQ(s[3].finger, 1);
  EXPECT_EQ(s[4].kind, Kind::Drag);
  EXPECT_EQ(s[4].point, glm::vec2(720, 210));
  EXPECT_DOUBLE_EQ(s[4].seconds, 0.2);
  EXPECT_EQ(s[5].kind, Kind::TouchUp);
  // A finger may be lifted where it is or at a given point; hasPoint tells the two forms apart.
  EXPECT_FALSE(s[5].hasPoint);
  EXPECT_TRUE(s[6].hasPoint);
  EXPECT_EQ(s[7].kind, Kind::Hold);
  EXPECT_DOUBLE_EQ(s[7].seconds, 2.5);
  EXPECT_EQ(s[8].key, Key::Escape);
  EXPECT_EQ(s[9].kind, Kind::ExpectActive);
  EXPECT_EQ(s[10].kind, Kind::ExpectInactive);
  EXPECT_EQ(s[11].text, "3000");
  // The blanks between the name and the text are dropped, but the text itself runs to the end of
  // the line with its inner spaces.
  EXPECT_EQ(s[12].text, "Upgrade To Defense 2");
  EXPECT_FLOAT_EQ(s[13].number, 0.5f);
  EXPECT_EQ(s[14].kind, Kind::ExpectScreen);
  EXPECT_EQ(s[14].name, "STORE");
}

TEST(InputScriptTest, AHashStartingAWordCommentsOutTheRestOfTheLine) {
  std::string error;
  auto script = InputScript::parse("wait 4   # seconds\n"
                                   "click Play#2\n" // no space before the hash: part of the name
                                   "   # indented comment\n"
                                   "expect text Note C#5 sharp  # the rest goes\n"
                                   "tap 1 2\t#tabbed\n",
                                   &error);
  ASSERT_TRUE(script) << error;
  const auto& s = script->steps();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_DOUBLE_EQ(s[0].seconds, 4);
  EXPECT_EQ(s[1].name, "Play#2");
  // The first hash sits inside a word and stays; the second follows a blank and takes the rest of
  // the line, along with the blanks before it.
  EXPECT_EQ(s[2].text, "C#5 sharp");
  EXPECT_EQ(s[2].line, 4);
  EXPECT_EQ(s[3].point, glm::vec2(1, 2));
  // A comment does not stand in for a missing argument.
  EXPECT_FALSE(InputScript::parse("wait # 4", &error));
  EXPECT_EQ(error, "line 1: expected \"wait SECONDS\"");
}

// The reader knows no screen names of its own: given a list, it holds "expect screen" to it.
TEST(InputScriptTest, ScreenNamesAreCheckedAgainstTheGivenList) {
  const std::vector<std::string> screens = {"MENU", "MAP"};
  std::string error;
  auto script = InputScript::parse("expect screen MAP\nexpect screen MENU # home", &error, screens);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->steps()[1].name, "MENU");
  EXPECT_FALSE(InputScript::parse("wait 1\nexpect screen STORE", &error, screens));
  EXPECT_EQ(error, "line 2: unknown screen \"STORE\" (MENU, MAP)");
  // Names are matched with their case, so "map" isn't "MAP".
  EXPECT_FALSE(InputScript::parse("expect screen map", &error, screens));
  EXPECT_EQ(error, "line 1: unknown screen \"map\" (MENU, MAP)");
  // Without a list any name is taken, to be compared when the step runs.
  EXPECT_TRUE(InputScript::parse("expect screen STORE", &error));
}

TEST(InputScriptTest, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A row passes only if parsing fails and the message matches in full, so a changed wording has
  // to be changed here too. "wait -1" shows that a readable number can still be refused for its
  // range.
  for (auto [text, expected] : {
           Case{"wait 1\njump 3", "line 2: unknown step \"jump\""},
           Case{"wait soon", "line 1: bad number of seconds \"soon\""},
           Case{"wait -1", "line 1: bad number of seconds \"-1\""},
           Case{"\n\nclick", "line 3: expected \"click NAME\""},
           Case{"tap 1", "line 1: expected \"tap X Y\""},
           Case{"tap 1 x", "line 1: bad coordinate \"x\""},
           Case{"touch 1 press 2 3", "line 1: unknown touch action \"press\" (down, move or up)"},
           Case{"touch -1 down 2 3", "line 1: bad finger id \"-1\""},
           Case{"touch 1 up 2", "line 1: expected \"touch FINGER up [X Y]\""},
           Case{"drag 1 to 5 5 in 2", "line 1: expected \"drag FINGER to X Y over SECONDS\""},
           Case{"hold Fire", "line 1: expected \"hold NAME SECONDS\""},
           Case{"key hyper", "line 1: unknown key \"hyper\""},
           Case{"# ok\nexpect visible Play", "line 2: unknown expectation \"visible\" (active, "
                                             "inactive, text, value or screen)"},
           Case{"expect value Volume lots", "line 1: bad number \"lots\""},
       }) {
    // Fresh for each row, so a message left from the row before can't satisfy the comparison.
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, &error)) << text;
    EXPECT_EQ(error, expected) << text;
  }
}

// A menu with two views: Play hides itself and shows Store, and Back reverses that. Positions
// count from the parent's centre. Volume has none, so on the 800 x 480 screen it sits at (400,
// 240) and spans x 300 to 500, which the slider and dump tests rely on. Only Play and Fire carry a
// PressRecorder, so only they add to the event log.
constexpr const char* kMenu = R"({"objects": [
  {"name": "UI", "components": [{"type": "WidgetRoot"}], "children": [
    {"name": "Play", "position": [0, 100, 0],
     "components": [{"type": "Widget", "width": 120, "height": 40}, {"type": "PressRecorder"},
                    {"type": "Button", "onClick": [
                       {"target": "UI/Store", "method": "SetActive", "arg": true},
                       {"target": "UI/Play", "method": "SetActive", "arg": false}]}]},
    {"name": "Fire", "position": [300, -150, 0],
     "components": [{"type": "Widget", "width": 80, "height": 80}, {"type": "PressRecorder"},
                    {"type": "Button"}]},
    {"name": "Store", "active": false, "children": [
      {"name": "CoinsLabel", "components": [{"type": "Label", "text": "3000"}]},
      {"name": "Volume", "components": [{"type": "Widget", "width": 200, "height": 20},
                                        {"type": "Slider", "value": 0.5}]},
      {"name": "Back", "position": [-300, 200, 0],
       "components": [{"type": "Widget", "width": 80, "height": 40},
                      {"type": "Button", "onClick": [
                         {"target": "UI/Store", "method": "SetActive", "arg": false},
                         {"target": "UI/Play", "method": "SetActive", "arg": true}]}]}]}
  ]}
]})";

class ScriptRunnerTest : public WidgetTest {
protected:
  // The base fixture must be up before world() is used, and the content has to be set before a
  // scene can be loaded by name. The single frame lets the loaded scene run once before a script
  // touches it.
  void SetUp() override {
    WidgetTest::SetUp();
    folder.project(R"({"scenes": ["Menu"]})");
    folder.scene("Menu", kMenu);
    world().scenes().setContent(folder.open());
    ASSERT_TRUE(world().loadScene("Menu"));
    world().stepFrames(1);
  }
  void TearDown() override {
    // A provider may hold references to a test's local variables, so it must not stay behind for
    // the next test.
    ScriptRunner::setStateProvider(nullptr);
    WidgetTest::TearDown();
  }
  // Parses and runs a script in one go. Text that doesn't parse fails the test by itself as well
  // as returning false, so a test that expects false still proves that the run failed and not the
  // parsing. The reason for a failed run is in runner.error().
  bool play(const std::string& text) {
    std::string error;
    auto script = InputScript::parse(text, &error);
    EXPECT_TRUE(script) << error;
    if (!script) return false;
    return runner.run(*script);
  }
  ContentFolder folder;
  ScriptRunner runner;
};

TEST_F(ScriptRunnerTest, ClickByNameReachesTheWidgetAndExpectationsPass) {
  // Steps depend on those before them: Volume and Back can't be reached until the click on Play
  // has opened Store. The drag ends at x 450, which is (450 - 300) / 200 = 0.75 along the slider.
  // Back is addressed by its full path, the others by bare name.
  EXPECT_TRUE(play(R"(expect active Play
expect inactive Store
click Play
expect inactive Play
expect active Store
expect text CoinsLabel 3000
expect value Volume 0.5
touch 0 down 400 240
drag 0 to 450 240 over 0.1
touch 0 up
expect value Volume 0.75
click UI/Store/Back
expect active Play)"))
      << runner.error();
  // The handler could have run more than once without changing the views, so the log is asked for
  // exactly one click.
  EXPECT_EQ(eventsEndingWith("click (sender Play)").size(), 1u);
}

TEST_F(ScriptRunnerTest, HoldKeepsTheFingerDownForTheGivenTime) {
  double before = world().clock().unscaledTime();
  EXPECT_TRUE(play("hold Fire 2.5")) << runner.error();
  // Measured in unscaled time, so a game time scale doesn't enter into the comparison.
  EXPECT_GE(world().clock().unscaledTime() - before, 2.5);
  Events expected{"Fire press true (sender Fire)", "Fire press false (sender Fire)",
                  "Fire release (sender Fire)", "Fire click (sender Fire)"};
  // The order matters: the press ends before the release is reported, and the click comes last.
  EXPECT_EQ(events(), expected);
}

TEST_F(ScriptRunnerTest, FailuresStopTheRunWithAClearMessage) {
  struct Case {
    const char* script;
    const char* error;
  };
  // The rows cover failures met while running; all of these texts parse. Store can't be clicked
  // because it starts inactive, Fire has no label to show text, and the last row runs with no
  // state provider set.
  for (auto [script, expected] : {
           Case{"click Store", "line 1: no active clickable widget \"Store\""},
           Case{"wait 0.1\nexpect active Store", "line 2: expected \"Store\" to be active"},
           Case{"click Play\nexpect text CoinsLabel 2000",
                "line 2: \"CoinsLabel\" shows \"3000\", expected \"2000\""},
           Case{"expect text Fire 1", "line 1: \"Fire\" shows no text"},
           Case{"touch 3 up", "line 1: finger 3 is not down"},
           Case{"expect screen STORE", "line 1: expect screen: the game state is not available"},
       }) {
    // Loads the menu afresh for each row, because a row such as "click Play" leaves Store open and
    // would change what the next one finds.
    world().resetForTest();
    world().scenes().setContent(folder.open());
    ASSERT_TRUE(world().loadScene("Menu"));
    world().stepFrames(1);
    EXPECT_FALSE(play(script)) << script;
    EXPECT_EQ(runner.error(), expected) << script;
  }
}

TEST_F(ScriptRunnerTest, ScreenExpectationsAskTheGameState) {
  std::string state = "MENU";
  // Captures by reference, so assigning to state below changes the answer without setting a new
  // provider.
  ScriptRunner::setStateProvider([&] { return state; });
  EXPECT_TRUE(play("expect screen MENU")) << runner.error();
  state = "STORE";
  EXPECT_FALSE(play("expect screen MENU"));
  EXPECT_EQ(runner.error(), "line 1: the game state is STORE, expected MENU");
}

TEST_F(ScriptRunnerTest, ConsolePrintsStateAndClickableWidgetsAfterEachStep) {
  ScriptRunner::setStateProvider([] { return std::string("MENU"); });
  std::istringstream in("click Play\nbogus\n");
  std::ostringstream out;
  EXPECT_FALSE(runner.runConsole(in, out));
  // The status is printed once before any input and again after each line, even a bad one: "bogus"
  // is reported and the console carries on, but the final result is false. Widgets are listed in
  // reverse of their order in the scene, so Back precedes Volume and Fire. The slider counts as
  // clickable, the label doesn't.
  EXPECT_EQ(out.str(), "state: MENU\nclickable: Fire Play\n"
                       "state: MENU\nclickable: Back Volume Fire\n"
                       "line 2: unknown step \"bogus\"\n"
                       "state: MENU\nclickable: Back Volume Fire\n");
}

TEST_F(ScriptRunnerTest, DumpShowsTheActiveTreeWithTexts) {
  play("click Play");
  std::string dump = ScriptRunner::dumpUi();
  EXPECT_NE(dump.find("ui: screen 800x480"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  UI [Root]"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    Store\n"), std::string::npos) << dump;
  // Rectangles start at the lower corner: centred at (400, 240), a 100 x 100 label begins at (350,
  // 190). Each level of the tree adds two spaces of indent, so the search also checks that the
  // label hangs under Store.
  EXPECT_NE(dump.find("      CoinsLabel [Label] (350, 190, 100 x 100) \"3000\""), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("Volume [Slider] (300, 230, 200 x 20) value=0.5"), std::string::npos) << dump;
  // The whole dump is searched, so the name must not turn up anywhere, not even as an inactive
  // entry.
  EXPECT_EQ(dump.find("Play"), std::string::npos) << dump; // hidden by the click
}

} // namespace
} // namespace engine::testing

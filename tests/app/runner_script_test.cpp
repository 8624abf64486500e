/*
 * Runs the built runner on a small made-up content folder and checks its exit status and printed
 * text. The fixture writes the project and menu scene before each test; a test then writes a step
 * file, adds its path to the shared arguments and reads stdout and stderr back as one string.
 * Repeated runs within a test share one data folder. The expected status is 0 for a run that
 * passes, 1 for a failed step or unreadable script, and 2 for a bad argument.
 */
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

#include "tests/engine/content/content_folder.h"

namespace {

using vantorel_test::Run;
using vantorel_test::runVantorel;

// A menu with a few buttons, a slider and a dialog that opens with a scale tween.
constexpr const char* kMenu = R"({"objects": [
  {"name": "UI", "components": [{"type": "WidgetRoot"}], "children": [
    {"name": "Play", "position": [0, 100, 0],
     "components": [{"type": "Widget", "width": 120, "height": 40},
                    {"type": "Button", "onClick": [
                       {"target": "UI/Settings", "method": "SetActive", "arg": true},
                       {"target": "UI/Settings", "method": "ResetToBeginning"},
                       {"target": "UI/Settings", "method": "PlayForward"}]}]},
    {"name": "Quit", "position": [0, -100, 0],
     "components": [{"type": "Widget", "width": 120, "height": 40}, {"type": "Button"}]},
    {"name": "Settings", "active": false, "scale": [0, 0, 0],
     "components": [{"type": "TweenScale", "from": [0, 0, 0], "to": [1, 1, 1],
                     "duration": 0.3, "enabled": false}],
     "children": [
       {"name": "Title", "position": [0, 150, 0],
        "components": [{"type": "Label", "text": "Settings", "width": 200, "height": 30}]},
       {"name": "Volume", "components": [{"type": "Widget", "width": 200, "height": 20},
                                         {"type": "Slider", "value": 0.5}]},
       {"name": "Close", "position": [0, -150, 0],
        "components": [{"type": "Widget", "width": 80, "height": 40},
                       {"type": "Button", "onClick": [
                          {"target": "UI/Settings", "method": "SetActive", "arg": false}]}]}]}
  ]}
]})";

class RunnerScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder.project(R"({"scenes": ["UI2"]})");
    folder.scene("UI2", kMenu);
    data = folder.root() + "/data";
  }
  // Loops call this again under the same name, so each write has to replace the previous text
  // before the next run.
  std::string file(const std::string& name, const std::string& text) {
    folder.write(name, text);
    return folder.root() + "/" + name;
  }
  std::string base() { return "--content " + folder.root() + " --data " + data + " "; }

  engine::testing::ContentFolder folder;
  std::string data;
};

TEST_F(RunnerScriptTest, ScriptDrivesTheMenuAndDumpShowsIt) {
  // The 0.5 s wait outlasts the 0.3 s opening tween, so the slider has its full width when
  // touched. It spans x 300 to 500 and the drag ends at 450, giving (450 - 300) / 200 = 0.75.
  auto script = file("walk.txt", R"(expect active Play
click Play
wait 0.5
expect active Settings
expect text Title Settings
hold Volume 0.5
touch 0 down 400 240
drag 0 to 450 240 over 0.2
touch 0 up
expect value Volume 0.75
)");
  auto r = runVantorel(base() + "--script " + script + " --dump-ui");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Settings\n"), std::string::npos) << r.out;
  // The tween opened the dialog to full size: the label has its authored size on screen.
  EXPECT_NE(r.out.find("Title [Label] (300, 375, 200 x 30) \"Settings\""), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Volume [Slider] (300, 230, 200 x 20) value=0.75"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("scene UI2"), std::string::npos) << r.out;
}

TEST_F(RunnerScriptTest, ScreenSizeScalesTheLayout) {
  auto script = file("open.txt", "click Play\nwait 0.5\n");
  auto r = runVantorel(base() + "--screen 1280x720 --script " + script + " --dump-ui");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("ui: screen 1280x720"), std::string::npos) << r.out;
  // Each axis scales by itself: against the 800 x 480 layout, x grows by 1280 / 800 = 1.6 and y by
  // 720 / 480 = 1.5, so 200 x 20 becomes 320 x 30, centred on (640, 360).
  EXPECT_NE(r.out.find("Volume [Slider] (480, 345, 320 x 30)"), std::string::npos) << r.out;
}

TEST_F(RunnerScriptTest, FailingStepEndsTheRunWithItsLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Steps are numbered from 1, and the second line is the bad one in each case. Clicking Play
  // activates Settings, which breaks the first case's expectation; in the second, Close sits
  // inside the still inactive Settings, so it cannot be clicked.
  for (auto [text, message] : {
           Case{"click Play\nexpect inactive Settings\n",
                "line 2: expected \"Settings\" to be inactive"},
           Case{"wait 1\nclick Close\n", "line 2: no active clickable widget \"Close\""},
           Case{"wait 1\nfly away\n", "line 2: unknown step \"fly\""},
           // The game's states, handed to the reader: refused before the first step runs.
           Case{"wait 1\nexpect screen STORE\n",
                "line 2: unknown screen \"STORE\" (GAMEPLAY, MAP, WEAPON, EQUIP,"},
       }) {
    auto r = runVantorel(base() + "--script " + file("bad.txt", text));
    EXPECT_EQ(r.status, 1) << text << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << text << r.out;
  }
}

// A mask over the menu, as a dialog lays one, with its own button; the menu's Play has an icon
// of its own that takes touches too.
constexpr const char* kMaskedMenu = R"({"objects": [
  {"name": "UI", "components": [{"type": "WidgetRoot"}], "children": [
    {"name": "Play", "position": [0, 100, 0],
     "components": [{"type": "Widget", "width": 120, "height": 40}, {"type": "Button"}],
     "children": [{"name": "Icon", "components": [{"type": "Widget", "width": 20, "height": 20},
                                                  {"type": "HitBox"}]}]},
    {"name": "Side", "position": [300, -200, 0],
     "components": [{"type": "Widget", "width": 80, "height": 40}, {"type": "Button"}]},
    {"name": "Mask", "active": MASK, "components": [{"type": "Widget", "width": 500, "height": 400},
                                    {"type": "HitBox"}],
     "children": [{"name": "Ok", "position": [0, -100, 0],
                   "components": [{"type": "Widget", "width": 80, "height": 40},
                                  {"type": "Button"}]}]}
  ]}
]})";

// The template is not valid JSON until the MASK token is replaced. The search is case-sensitive,
// so it passes over the object named "Mask", and 4 is the token's length.
std::string maskedMenu(bool masked) {
  std::string scene = kMaskedMenu;
  return scene.replace(scene.find("MASK"), 4, masked ? "true" : "false");
}

// A click reaches its widget, a widget inside it, or fails naming what the touch reached.
TEST_F(RunnerScriptTest, AClickOnACoveredWidgetFailsNamingWhatTheTouchReached) {
  folder.scene("UI2", maskedMenu(true));
  struct Case {
    const char* script;
    const char* message; // empty: the script passes
  };
  // Measured from the centre, the mask covers x -250 to 250 and y -200 to 200. Play's centre at
  // (0, 100) lies under it, while Side spans x 260 to 340 and stays reachable. Ok lies within the
  // mask's area but is its child, so the touch still gets to it.
  for (auto [text, message] : {
           Case{"wait 0.1\nclick Play\n",
                "line 2: \"Play\" is covered: the touch reaches \"UI/Mask\""},
           Case{"click Ok\nclick Side\n", ""},
       }) {
    auto r = runVantorel(base() + "--script " + file("mask.txt", text));
    EXPECT_EQ(r.status, message[0] ? 1 : 0) << text << r.out;
    if (message[0]) {
      EXPECT_NE(r.out.find(message), std::string::npos) << text << r.out;
    }
  }
  // Without the mask, the touch at Play's centre lands on its own icon: the click is Play's.
  folder.scene("UI2", maskedMenu(false));
  auto r = runVantorel(base() + "--script " + file("open.txt", "click Play\n"));
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(RunnerScriptTest, ConsoleReadsStepsAndListsClickableWidgets) {
  auto steps = file("steps.txt", "click Play\nwait 0.5\nclick Close\n");
  // The shell that runs the command handles the redirect, so the console reads the file as its
  // standard input.
  auto r = runVantorel(base() + "--console < " + steps);
  EXPECT_EQ(r.status, 0) << r.out;
  // One listing is printed at the start and one after each step, four for these three steps: the
  // click opens the dialog, the wait leaves it open and Close hides it. Searching for them joined
  // also demands that nothing is printed in between. Widgets are listed in the reverse of their
  // scene order.
  std::string shown = "state: MENU\nclickable: Quit Play\n";
  std::string open = "state: MENU\nclickable: Close Volume Quit Play\n";
  EXPECT_NE(r.out.find(shown + open + open + shown), std::string::npos) << r.out;

  // A screen the game does not have is refused as the line is read, and the next line runs.
  auto typed = file("typed.txt", "expect screen STORE\nclick Play\n");
  auto bad = runVantorel(base() + "--console < " + typed);
  // The refused line still makes the final status 1, though the console went on to the click.
  EXPECT_EQ(bad.status, 1) << bad.out;
  EXPECT_NE(bad.out.find("line 1: unknown screen \"STORE\" (GAMEPLAY, MAP,"), std::string::npos)
      << bad.out;
  EXPECT_NE(bad.out.find(open), std::string::npos) << bad.out;
}

TEST_F(RunnerScriptTest, BadScreenAndMissingScriptAreRejected) {
  for (const char* args : {"--screen 1280", "--screen 0x720", "--screen axb", "--script"}) {
    auto r = runVantorel(base() + args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
  }
  // Here the arguments are well formed and only the file is absent, so the status is 1, not 2.
  auto r = runVantorel(base() + "--script " + folder.root() + "/none.txt");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("cannot read script"), std::string::npos) << r.out;
  auto help = runVantorel("--help");
  for (const char* opt : {"--script", "--console", "--dump-ui", "--screen"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
}

} // namespace

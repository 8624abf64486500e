/*
 * Checks the router behind the in-game buttons. A press stores the button's name; a click stores
 * it again, logs the game state and the name, calls the handler registered for that state and then
 * plays a sound unless the handler, the sound switch or the button's name prevents it. Handlers,
 * names and switches are static and shared by the whole process, so a test that changes them has
 * to put them back. The last test covers the helpers that read a number out of a button name.
 */
#include "ui/ingame/btn_click.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/widgets/button.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_root.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_r.h"
#include "services/ads.h"
#include "tests/ui/ingame/ingame_fixture.h"

namespace {

using engine::testing::LogCapture;
using ingame_testing::InGameTest;

// A handler row installed for one test; the row it replaced comes back afterwards, so the
// process-wide table stays as the screens registered it.
class ScopedRow {
public:
  // The previous handler is fetched in the initializer list, before the body replaces it. Handlers
  // here capture locals by reference, so declare the row after those locals: it is then destroyed
  // first.
  ScopedRow(GameState state, BtnClick::Handler handler)
      : m_state(state), m_previous(BtnClick::screenHandler(state)) {
    BtnClick::setScreenHandler(state, std::move(handler));
  }
  ~ScopedRow() { BtnClick::setScreenHandler(m_state, m_previous); }

private:
  GameState m_state;
  BtnClick::Handler m_previous;
};

class BtnClickTest : public InGameTest {
protected:
  // A touchable button with the router on it, on an 800x480 root, centred on the screen.
  BtnClick* routedButton(const std::string& name) {
    // The widget needs a root above it and a size of its own, or a touch has nothing to hit.
    auto* root = engine::World::get().createObject("Root");
    root->add<engine::WidgetRoot>();
    auto* o = engine::World::get().createObject(name);
    o->setParent(root, false);
    o->add<engine::Widget>()->setSize(100, 60);
    o->add<engine::Button>();
    return o->add<BtnClick>();
  }
  void tap(const std::string& name) {
    // A failed ASSERT leaves only this helper, so the calling test goes on and its own
    // expectations fail as well.
    ASSERT_GE(engine::Input::get().tapWidget(name), 0);
    // The touch is handled while frames run, so the results may be read only after them.
    engine::World::get().stepFrames(2);
  }
};

TEST_F(BtnClickTest, ClickStoresTheSendersNameLogsAndCallsTheRowOfTheState) {
  routedButton("ReloadBtn");
  std::vector<std::string> seen;
  ScopedRow row(GameState::MENU, [&] {
    seen.push_back(BtnClick::btnname);
    GameR::gameState = GameState::PAUSE; // a handler may move on; the router read it already
  });
  GameR::gameState = GameState::MENU;
  LogCapture log;
  tap("ReloadBtn");
  EXPECT_EQ(seen, std::vector<std::string>{"ReloadBtn"});
  // Two separate static fields differ only in the case of one letter, and a click has to fill
  // both.
  EXPECT_EQ(BtnClick::btnName, "ReloadBtn");
  EXPECT_EQ(BtnClick::btnname, "ReloadBtn");
  // The state line must still say MENU although the handler switched to PAUSE, and the name line
  // must follow it directly.
  auto info = log.lines(engine::log::Level::Info);
  auto at = std::find(info.begin(), info.end(), "GameState:MENU");
  ASSERT_NE(at, info.end());
  ASSERT_NE(at + 1, info.end());
  EXPECT_EQ(*(at + 1), "btnname:ReloadBtn");
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "OnPress ReloadBtn"));
}

TEST_F(BtnClickTest, AStateWithoutARowOrWithItsScreenAbsentStillPlaysTheClick) {
  // GAMEPLAY has a row (the HUD) but no HUD exists here; NEWPGIFT has no row at all.
  missionSounds();
  BtnClick* button = routedButton("Jump");
  for (GameState state : {GameState::GAMEPLAY, GameState::NEWPGIFT, GameState::WPTJ}) {
    SCOPED_TRACE(static_cast<int>(state));
    GameR::gameState = state;
    clearSounds();
    LogCapture log;
    // OnClick is called directly, without a touch, so no press line gets into the log.
    button->OnClick();
    EXPECT_EQ(BtnClick::btnname, "Jump");
    EXPECT_EQ(played(), std::vector<std::string>{"button"});
    // The two lines are the state and the name; a missing handler or screen adds no message at
    // this level.
    EXPECT_EQ(log.lines(engine::log::Level::Info).size(), 2u);
  }
}

TEST_F(BtnClickTest, AClickUnderAnAdIsIgnoredWhole) {
  missionSounds();
  BtnClick* button = routedButton("Pause");
  // A name from before the click shows that the ignored click does not even store its own.
  BtnClick::btnname = "Earlier";
  bool called = false;
  ScopedRow row(GameState::MENU, [&] { called = true; });
  GameR::gameState = GameState::MENU;
  Ads::bShowAdmobIng = true;
  clearSounds();
  button->OnClick();
  // The flag is static; left on, it would swallow the clicks of later tests.
  Ads::bShowAdmobIng = false;
  EXPECT_EQ(BtnClick::btnname, "Earlier");
  EXPECT_FALSE(called);
  EXPECT_TRUE(played().empty());
}

TEST_F(BtnClickTest, AHandlerSilencesItsClickAndTheNextClickSoundsAgain) {
  missionSounds();
  BtnClick* button = routedButton("Zoomish");
  bool silence = true;
  ScopedRow row(GameState::MENU, [&] {
    // The handler runs before the sound is chosen, so it can still veto it. The veto covers one
    // click: nothing in this test raises the flag again, yet the second click sounds.
    if (silence) BtnClick::enableClick = false;
  });
  GameR::gameState = GameState::MENU;
  clearSounds();
  button->OnClick();
  EXPECT_TRUE(played().empty());
  silence = false;
  button->OnClick();
  EXPECT_EQ(played(), std::vector<std::string>{"button"});
}

TEST_F(BtnClickTest, APressThatEndsOffTheButtonLeavesItsName) {
  routedButton("Crouch");
  int clicks = 0;
  ScopedRow row(GameState::MENU, [&] { ++clicks; });
  GameR::gameState = GameState::MENU;
  auto& input = engine::Input::get();
  int finger = input.freeFingerId();
  // The button is 100x60 around the centre, so it spans 350 to 450 and 210 to 270. The finger goes
  // down inside and is lifted at 10, 10, outside; the press has stored the name by then, but no
  // click follows.
  input.touchBegin(finger, 400, 240);
  engine::World::get().stepFrames(1);
  input.touchMove(finger, 10, 10);
  engine::World::get().stepFrames(1);
  input.touchEnd(finger, 10, 10);
  engine::World::get().stepFrames(2);
  EXPECT_EQ(BtnClick::btnname, "Crouch");
  EXPECT_EQ(clicks, 0);
}

TEST_F(BtnClickTest, PressHandlersRunOnPressOnlyAndTheNameComesFromTheObjectWithoutASender) {
  // No widget and no touch here: the router falls back on the name of the object it sits on.
  auto* o = engine::World::get().createObject("FireBtn2");
  auto* router = o->add<BtnClick>();
  int presses = 0;
  BtnClick::setPressHandler(GameState::GUIDEPLAY, [&] { ++presses; });
  GameR::gameState = GameState::GUIDEPLAY;
  router->OnPress(true);
  router->OnPress(false);
  // The handler refers to a local counter, so it must leave the shared table before the test
  // returns.
  BtnClick::setPressHandler(GameState::GUIDEPLAY, nullptr);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(BtnClick::btnname, "FireBtn2");
}

TEST_F(BtnClickTest, MenuSceneClickSoundsByName) {
  engine::World::get().loadScene("UI2");
  engine::World::get().stepFrames(2);
  // The name rules below belong to the menu, which is scene 0 of the build list.
  ASSERT_EQ(engine::World::get().activeScene().buildIndex, 0);
  GameSoundResR* menu = GameSoundResR::gameSoundRes.get();
  ASSERT_NE(menu, nullptr);
  // Each clip gets a name of its own, so the list of played sounds tells which rule was taken.
  menu->button = engine::AudioClip::make("click", 0.1);
  menu->kehuanBtn = engine::AudioClip::make("tab", 0.1);
  menu->back = engine::AudioClip::make("back", 0.1);
  GameR::gameState = GameState::NEWPGIFT; // no row: only the sound choice runs
  struct Case {
    const char* name;
    const char* sound; // nullptr: none
  };
  // Weapon and fight tabs share one sound, the back button has another, and the buy, main, sub and
  // update buttons stay silent here. Matching is case-sensitive: "backbutton" and "Xsprite" get
  // the ordinary click.
  const Case cases[] = {
      {"XSpriteWeapon", "tab"}, {"Fight3", "tab"},        {"BackButton", "back"},
      {"BuyButton", nullptr},   {"MainButton2", nullptr}, {"SubButton2", nullptr},
      {"UpdateSub", nullptr},   {"backbutton", "click"},  {"Xsprite", "click"},
      {"OK", "click"},
  };
  auto* o = engine::World::get().createObject("Any");
  auto* router = o->add<BtnClick>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o->setName(c.name);
    engine::World::get().stepFrames(10); // the sources are free again
    clearSounds();
    router->OnClick();
    if (c.sound)
      EXPECT_EQ(played(), std::vector<std::string>{c.sound});
    else
      EXPECT_TRUE(played().empty());
  }
}

TEST_F(BtnClickTest, TheSoundSwitchSilencesTheClick) {
  missionSounds();
  BtnClick* button = routedButton("Jump");
  GameR::bSound = false;
  clearSounds();
  button->OnClick();
  // Switched back on before the check, since later tests share the flag.
  GameR::bSound = true;
  EXPECT_TRUE(played().empty());
}

TEST(BtnClickNumbers, NamesCarryANumberAfterAPrefixOrBeforeASuffix) {
  struct Case {
    const char* name;
    const char* prefix; // nullptr: parse before `suffix`
    const char* suffix;
    std::optional<int> expected;
  };
  // The rest of the name must be digits and nothing else: a sign, a space, a trailing letter or no
  // digits at all gives an empty result. 99999999999 does not fit an int and is refused too.
  // Prefix and suffix are case-sensitive.
  const Case cases[] = {
      {"Level12", "Level", nullptr, 12}, {"Level0", "Level", nullptr, 0},
      {"Level", "Level", nullptr, {}},   {"Level1a", "Level", nullptr, {}},
      {"level3", "Level", nullptr, {}},  {"Level-1", "Level", nullptr, {}},
      {"Level 4", "Level", nullptr, {}}, {"Level99999999999", "Level", nullptr, {}},
      {"3Star", nullptr, "Star", 3},     {"15Star", nullptr, "Star", 15},
      {"Star", nullptr, "Star", {}},     {"x3Star", nullptr, "Star", {}},
      {"3star", nullptr, "Star", {}},    {"", nullptr, "Star", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture per row keeps the warnings of earlier names out of the count.
    LogCapture log;
    auto n = c.prefix ? BtnClick::numberAfter(c.name, c.prefix)
                      : BtnClick::numberBefore(c.name, c.suffix);
    EXPECT_EQ(n, c.expected);
    // The condition asks whether a number is expected, not whether it is non-zero, so "Level0"
    // must pass without a warning while a refused name warns once.
    EXPECT_EQ(log.warnings().size(), c.expected ? 0u : 1u);
  }
}

} // namespace

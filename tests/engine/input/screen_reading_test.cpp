/*
 * Checks that what a script reads off the screen (names, paths, texts, clickable objects,
 * rectangles, alpha) stays right although the engine keeps earlier answers. The pattern is to look
 * once so that an answer may be kept, change something without stepping a frame, and look again.
 * Kept answers are compared with slower ones worked out afresh or with values written in tables.
 * In several tables the changes build on each other, so their order is part of the test.
 */
#include "engine/input/active_names.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/script_runner.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace engine::testing {
namespace {

// The rule a name answers by, written out over whole paths: the first active object of the
// world's order whose name it is or, for a name with a slash, whose path it ends at a slash.
GameObject* namedTheLongWay(const std::string& name) {
  for (GameObject* o : World::get().objects()) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
      if (o->name() == name) return o;
      continue;
    }
    // Comparing the last segment first avoids building the full path for objects that can't match.
    if (o->name() != name.substr(slash + 1)) continue;
    const std::string path = o->path();
    // The character before the match has to be a slash. For "B/C", the path "UiRoot/A/B/C" has 12
    // characters and index 12 - 3 - 1 = 8 is a slash, so it matches; in "UiRoot/AB/C" index 7 is
    // an "A", so it doesn't. The size test comes first because the unsigned subtraction would wrap
    // around for a shorter path.
    if (path == name || (path.size() > name.size() && path[path.size() - name.size() - 1] == '/' &&
                         path.compare(path.size() - name.size(), name.size(), name) == 0))
      return o;
  }
  return nullptr;
}

class ScreenReadingTest : public WidgetTest {
protected:
  GameObject* child(const std::string& name, GameObject* parent) {
    GameObject* o = world().createObject(name);
    // With a null parent the object stays at the top level of the world.
    if (parent) o->setParent(parent, false);
    return o;
  }
  GameObject* find(const std::string& name) { return Input::activeNames().find(name); }
  std::optional<PointerTarget> target(const std::string& name) {
    // With several targets of the same name, the first one in the runner's order is returned.
    for (const PointerTarget& t : ScriptRunner::targets())
      if (t.object && t.object->name() == name) return t;
    return std::nullopt;
  }
  bool clickable(const std::string& name) {
    auto names = ScriptRunner::clickableNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // The text kept by the name index, as a reader looking every frame sees it.
  std::optional<std::string> keptText(const std::string& name) {
    // Copied out of the index, so the result doesn't depend on how long the kept string lives.
    if (const std::string* t = Input::activeNames().text(name)) return *t;
    return std::nullopt;
  }
  std::optional<std::string> textOf(GameObject* o) {
    // Asks the layers directly, past the name index, and takes the first that has a text. This is
    // the fresh answer the kept text is compared with.
    for (PointerHandler* h : Input::handlers())
      if (auto s = h->textOf(*o)) return s;
    return std::nullopt;
  }
};

TEST_F(ScreenReadingTest, NamesAndPathEndsAnswerAsTheWholePathsDo) {
  // UiRoot/A/B/C, UiRoot/AB/C (a name ending like a segment), UiRoot/X/C, an inactive D, a
  // name holding an empty segment.
  GameObject* r = root();
  GameObject* a = child("A", r);
  GameObject* b = child("B", a);
  child("C", b);
  GameObject* ab = child("AB", r);
  child("C", ab);
  GameObject* x = child("X", r);
  child("C", x);
  child("D", x)->setActive(false);
  // The nameless child has the path "UiRoot/E/", which is why looking up "E/" below finds it: its
  // last segment is empty.
  child("", child("E", r));
  struct Case {
    const char* name;
    const char* expectedPath; // null: no object
  };
  // Three active objects are called C, and the bare name gives the one created first. "/C" finds
  // nothing, because the character before it in each path is a letter and not another slash.
  std::vector<Case> cases = {{"C", "UiRoot/A/B/C"},
                             {"B/C", "UiRoot/A/B/C"},
                             {"A/B/C", "UiRoot/A/B/C"},
                             {"UiRoot/A/B/C", "UiRoot/A/B/C"},
                             {"AB/C", "UiRoot/AB/C"},
                             {"X/C", "UiRoot/X/C"},
                             {"/C", nullptr},
                             {"b/C", nullptr},
                             {"Q/UiRoot/A/B/C", nullptr},
                             {"D", nullptr},
                             {"X/D", nullptr},
                             {"E/", "UiRoot/E/"},
                             {"Nothing", nullptr}};
  // Asked in one order twice (the second pass follows the order the index learnt), then in
  // the other order and every other one, where each expected name misses.
  for (const char* pass : {"first", "again", "reversed", "every other"}) {
    if (std::string(pass) == "reversed") std::reverse(cases.begin(), cases.end());
    // The list stays reversed for the last pass, which walks it in steps of two: indices 0, 2, 4
    // up to 12 of the 13 cases.
    for (size_t i = 0; i < cases.size(); i += std::string(pass) == "every other" ? 2 : 1) {
      auto [name, expectedPath] = cases[i];
      GameObject* o = find(name);
      // Checked against the slow search and then against the written path, so a mistake shared by
      // both searches would still show.
      EXPECT_EQ(o, namedTheLongWay(name)) << name << ", " << pass;
      EXPECT_EQ(o ? o->path() : std::string("none"), expectedPath ? expectedPath : "none")
          << name << ", " << pass;
    }
  }
}

// A look at the screen, a change, a second look without a frame between: the second look sees
// the change in names, clickables, rectangles and texts.
TEST_F(ScreenReadingTest, ASecondLookSeesWhatChangedSinceTheFirst) {
  using Change = std::function<void(GameObject * menu, GameObject * play)>;
  // Each change gets the menu and the Play object and leaves the one it doesn't need unnamed.
  const Change none = [](GameObject*, GameObject*) {};
  const Change hide = [](GameObject*, GameObject* p) { p->setActive(false); };
  const Change hideMenu = [](GameObject* m, GameObject*) { m->setActive(false); };
  const Change rename = [](GameObject*, GameObject* p) { p->setName("Start"); };
  const Change destroy = [](GameObject*, GameObject* p) { World::get().destroy(p); };
  const Change move = [](GameObject*, GameObject* p) {
    p->transform().setLocalPosition({100, 50, 0});
  };
  const Change moveMenu = [](GameObject* m, GameObject*) {
    m->transform().setLocalPosition({-100, 0, 0});
  };
  const Change scaleMenu = [](GameObject* m, GameObject*) {
    m->transform().setLocalScale({2, 2, 1});
  };
  const Change disable = [](GameObject*, GameObject* p) { p->get<Button>()->setIsEnabled(false); };
  const Change retext = [](GameObject*, GameObject* p) { p->get<Label>()->setText("Again"); };
  // Keeping the world position is what lets the unparented case expect the same rectangle, even
  // though its path no longer starts at Menu.
  const Change unparent = [](GameObject*, GameObject* p) { p->setParent(nullptr, true); };
  const Change unlabel = [](GameObject*, GameObject* p) { World::get().destroy(p->get<Label>()); };
  const Change relabel = [](GameObject*, GameObject* p) {
    World::get().destroy(p->get<Label>());
    p->add<Label>()->setText("New");
  };
  struct Case {
    const char* what;
    // Held by reference, so each change has to be a named constant that outlives the table. A
    // lambda written straight into a row would be converted to a temporary that is gone before the
    // loop runs.
    const Change& change;
    const char* findName;      // looked up after the change
    const char* clickableName; // null: Play is not clickable
    glm::vec4 rect;            // of the clickable Play
    const char* text;          // of the object found, null when none is
  };
  // Play is 100 by 40 around the centre of an 800 by 480 screen: 400 - 50 = 350 and 240 - 20 =
  // 220. Moving it by (100, 50) gives 450 and 270; doubling the menu's scale gives 200 by 80
  // around the same centre, so 300 and 200. A disabled button can still be found and read but not
  // clicked.
  const std::vector<Case> cases = {
      {"nothing", none, "Menu/Play", "Play", {350, 220, 100, 40}, "Go"},
      {"deactivated", hide, "Menu/Play", nullptr, {}, nullptr},
      {"menu deactivated", hideMenu, "Play", nullptr, {}, nullptr},
      {"renamed", rename, "Menu/Start", "Start", {350, 220, 100, 40}, "Go"},
      {"renamed, old name", rename, "Menu/Play", "Start", {350, 220, 100, 40}, nullptr},
      {"destroyed", destroy, "Play", nullptr, {}, nullptr},
      {"moved", move, "Menu/Play", "Play", {450, 270, 100, 40}, "Go"},
      {"menu moved", moveMenu, "Menu/Play", "Play", {250, 220, 100, 40}, "Go"},
      {"menu scaled", scaleMenu, "Menu/Play", "Play", {300, 200, 200, 80}, "Go"},
      {"disabled", disable, "Menu/Play", nullptr, {}, "Go"},
      {"re-texted", retext, "Menu/Play", "Play", {350, 220, 100, 40}, "Again"},
      {"unparented", unparent, "Menu/Play", "Play", {350, 220, 100, 40}, nullptr},
      {"label destroyed", unlabel, "Menu/Play", "Play", {350, 220, 100, 40}, "no text"},
      {"label replaced", relabel, "Menu/Play", "Play", {350, 220, 100, 40}, "New"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new world, so no change carries over to the next. The screen size is
    // set again because the expected rectangles depend on it.
    world().resetForTest();
    Screen::setSize(800, 480);
    GameObject* menu = child("Menu", root());
    Button* play = button("Play", menu, {0, 0});
    GameObject* p = play->gameObject();
    p->add<HitBox>();
    p->add<Label>()->setText("Go");
    // The first look, which the second may reuse.
    ASSERT_EQ(find("Menu/Play"), p);
    ASSERT_EQ(keptText("Menu/Play"), "Go");
    ASSERT_TRUE(clickable("Play"));
    ASSERT_TRUE(target("Play").has_value());
    c.change(menu, p);
    // From here the object is reached by name again, since in the destroyed case the old pointer
    // must not be used.
    GameObject* found = find(c.findName);
    EXPECT_EQ(found, namedTheLongWay(c.findName));
    // "none" means no object was found, "no text" that one was found but no layer has a text for
    // it. The two stay apart so that a lost label isn't taken for a lost object.
    EXPECT_EQ(found ? textOf(found).value_or("no text") : "none", c.text ? c.text : "none");
    EXPECT_EQ(keptText(c.findName), found ? textOf(found) : std::nullopt);
    // After the rename the clickable name is "Start", so "Play" has to be gone from the list too.
    EXPECT_EQ(clickable("Play"), c.clickableName && std::string(c.clickableName) == "Play");
    if (c.clickableName) {
      EXPECT_TRUE(clickable(c.clickableName));
      auto t = target(c.clickableName);
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(t->rect, c.rect);
    }
  }
}

// The clickable names skip the rectangles where no clipping panel asks for them; with or
// without one, they agree with the targets' clickable flags, look after look.
TEST_F(ScreenReadingTest, ClickableNamesFollowTheClippingPanelsAbove) {
  GameObject* list = child("List", root());
  Panel* outer = list->add<Panel>();
  GameObject* rows = child("Rows", list);
  Panel* inner = rows->add<Panel>();
  button("Row", rows, {0, 0});
  // Turns clipping on and sets the range in one step; later rows change only the range or the
  // offset and rely on clipping still being on.
  auto clipTo = [](Panel* p, glm::vec4 range) {
    p->clipping = PanelClipping::Clip;
    p->clipRange = range;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool clickable;
  };
  // The rows share one scene and build on each other. The outer range moved to x = 400 misses the
  // button, and an offset of -400 brings it back to 400 - 400 = 0. Both panels have to let the
  // button through, so the inner one can hide it while the outer one shows it. Moving the list
  // takes its own panel along, whereas moving the rows shifts the button under a clip that stays
  // put.
  const std::vector<Case> cases = {
      {"no clipping", [] {}, true},
      {"outer clips around it",
       [&] {
         clipTo(outer, {0, 0, 300, 200});
       },
       true},
      {"outer's range moved off it",
       [&] {
         outer->clipRange = {400, 0, 300, 200};
       },
       false},
      {"outer's offset brings it back",
       [&] {
         outer->clipOffset = {-400, 0};
       },
       true},
      {"inner clips beside it",
       [&] {
         clipTo(inner, {0, 100, 300, 100});
       },
       false},
      {"inner stops clipping", [&] { inner->clipping = PanelClipping::None; }, true},
      {"the list moves with its clip",
       [&] {
         list->transform().setLocalPosition({50, 0, 0});
       },
       true},
      {"the rows move out of it",
       [&] {
         rows->transform().setLocalPosition({400, 0, 0});
       },
       false},
      {"outer stops clipping", [&] { outer->clipping = PanelClipping::None; }, true},
  };
  for (const Case& c : cases) {
    c.change();
    // Rebuilds the name list from the full targets, keeping the first of each name. The comparison
    // below is between vectors, so the order has to agree as well.
    std::vector<std::string> fromTargets;
    for (const PointerTarget& t : ScriptRunner::targets())
      if (t.clickable && t.object &&
          std::find(fromTargets.begin(), fromTargets.end(), t.object->name()) == fromTargets.end())
        fromTargets.push_back(t.object->name());
    EXPECT_EQ(ScriptRunner::clickableNames(), fromTargets) << c.what;
    EXPECT_EQ(clickable("Row"), c.clickable) << c.what;
  }
}

// A kept text comes from the first layer that has one for the object: a layer leaving or coming
// back changes which, with no change in the world's structure.
TEST_F(ScreenReadingTest, AKeptTextFollowsTheLayersComingAndGoing) {
  GameObject* both = child("Both", root());
  // One object carries two kinds of text, so the answer shows which layer was asked first.
  both->add<Label>()->setText("label");
  both->add<UiText>()->setText("ui");
  PointerHandler* uiLayer = &UiInput::get();
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* text;
  };
  // The last row adds back the layer that the second removed, so it is registered again when the
  // loop ends.
  const std::vector<Case> cases = {
      {"every layer", [] {}, "ui"},
      {"the engine UI layer gone", [&] { Input::removeHandler(uiLayer); }, "label"},
      {"the engine UI layer back", [&] { Input::addHandler(uiLayer); }, "ui"},
  };
  for (const Case& c : cases) {
    c.change();
    // The kept text is read before the layers are asked directly, so the direct question can't
    // have refreshed it.
    EXPECT_EQ(keptText("UiRoot/Both"), c.text) << c.what;
    EXPECT_EQ(textOf(both), c.text) << c.what;
  }
}

TEST_F(ScreenReadingTest, KeptRectanglesFollowTheScreenTheRootAndTheWidgetSize) {
  GameObject* r = root();
  Button* play = button("Play", r, {0, 0}, 100, 40);
  play->gameObject()->add<HitBox>();
  Widget* w = play->gameObject()->get<Widget>();
  struct Case {
    const char* what;
    std::function<void()> change;
    glm::vec4 rect;
  };
  // Each row keeps the changes of those before it. Doubling the screen puts the centre at (800,
  // 480) and draws the widget at twice its size, 200 by 80, so it starts at 700 and 440. Pixel
  // perfect brings back 100 by 40, hence 750 and 460. At 50 by 20 it starts at 775 and 470, and
  // with the pivot at (0, 0) its corner sits on the centre itself.
  const std::vector<Case> cases = {
      {"as built", [] {}, {350, 220, 100, 40}},
      {"screen doubled", [] { Screen::setSize(1600, 960); }, {700, 440, 200, 80}},
      {"pixel perfect", [r] { r->get<WidgetRoot>()->pixelPerfect = true; }, {750, 460, 100, 40}},
      {"widget resized", [w] { w->setSize(50, 20); }, {775, 470, 50, 20}},
      {"pivot moved",
       [w] {
         w->pivot = {0, 0};
       },
       {800, 480, 50, 20}},
  };
  for (const Case& c : cases) {
    c.change();
    auto t = target("Play");
    ASSERT_TRUE(t.has_value()) << c.what;
    EXPECT_EQ(t->rect, c.rect) << c.what;
    EXPECT_EQ(w->screenRect(), c.rect) << c.what;
    // The rectangle holds x, y, width and height. As built, the centre is 350 + 50 = 400 and 220 +
    // 20 = 240.
    glm::vec2 centre(c.rect.x + c.rect.z * 0.5f, c.rect.y + c.rect.w * 0.5f);
    EXPECT_EQ(WidgetInput::hitAt(centre), play->gameObject()) << c.what;
    // A full width to the right of the centre is half a width past the edge: 500 against an edge
    // at 450. A stale, larger rectangle could still be hit there.
    EXPECT_EQ(WidgetInput::hitAt(centre + glm::vec2(c.rect.z, 0)), nullptr) << c.what;
  }
}

TEST_F(ScreenReadingTest, KeptAlphaFollowsPanelsComingGoingAndFading) {
  GameObject* r = root();
  GameObject* outer = child("Outer", r);
  Panel* outerPanel = outer->add<Panel>();
  GameObject* inner = child("Inner", outer);
  Widget* w = widget("W", inner, {0, 0}, 10, 10);
  w->setAlpha(0.5f);
  // No frame is stepped in this test, so each reading has to notice the change made just before
  // it.
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.5f);
  outerPanel->setAlpha(0.5f);
  // The widget's own alpha is multiplied by that of each panel above it: 0.5 * 0.5 = 0.25, and
  // 0.125 once the inner panel joins in.
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.25f);
  Panel* innerPanel = inner->add<Panel>();
  innerPanel->setAlpha(0.5f);
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.125f);
  world().destroy(innerPanel);
  // Destroying the inner panel removes its factor at once, although its object stays in the
  // hierarchy.
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.25f);
  w->gameObject()->setParent(r, false);
  // Under the root neither panel is above the widget any more, so only its own 0.5 is left.
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.5f);
}

} // namespace
} // namespace engine::testing

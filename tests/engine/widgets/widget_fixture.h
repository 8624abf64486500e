#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/hit_box.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_input.h"
#include "engine/widgets/widget_root.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {

// Records the toolkit's events as "<object> <event> (sender <name>)".
class PressRecorder : public Component {
public:
  void onPress(bool pressed) { put(std::string("press ") + (pressed ? "true" : "false")); }
  void onRelease() { put("release"); }
  void onClick() { put("click"); }
  void onDrag() { put("drag"); }
  void onBound() { put("bound"); }

  static void describe(ClassBuilder<PressRecorder>& b) {
    b.method("OnPress", &PressRecorder::onPress)
        .method("OnRelease", &PressRecorder::onRelease)
        .method("OnClick", &PressRecorder::onClick)
        .method("OnDrag", &PressRecorder::onDrag)
        .method("OnBound", &PressRecorder::onBound);
  }

private:
  void put(const std::string& what) {
    GameObject* s = WidgetInput::currentSender();
    record(name() + " " + what + " (sender " + (s ? s->name() : std::string("none")) + ")");
  }
};

// A fresh world with an 800x480 screen and helpers to build toolkit screens and touch them.
class WidgetTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::setSize(800, 480);
  }
  void TearDown() override {
    Screen::reset();
    WorldTest::TearDown();
  }

  GameObject* root(bool pixelPerfect = false) {
    GameObject* r = world().createObject("UiRoot");
    r->add<WidgetRoot>()->pixelPerfect = pixelPerfect;
    return r;
  }
  // A widget of `w` x `h` centred at `pos` (root units) under `parent`.
  Widget* widget(const std::string& name, GameObject* parent, glm::vec2 pos, int w, int h,
                 int depth = 0) {
    GameObject* o = world().createObject(name);
    if (parent) o->setParent(parent, false);
    o->transform().setLocalPosition({pos, 0});
    Widget* wd = o->add<Widget>();
    wd->setSize(w, h);
    wd->depth = depth;
    return wd;
  }
  Button* button(const std::string& name, GameObject* parent, glm::vec2 pos, int w = 100,
                 int h = 40, int depth = 0) {
    GameObject* o = widget(name, parent, pos, w, h, depth)->gameObject();
    o->add<PressRecorder>();
    return o->add<Button>();
  }
  Input& input() { return Input::get(); }
  void frame(int n = 1) { world().stepFrames(n); }
  // A touch down at `p` and up at `up` (default the same point), one frame each.
  void tapAt(glm::vec2 p, std::optional<glm::vec2> up = {}) {
    int id = input().freeFingerId();
    input().touchBegin(id, p.x, p.y);
    frame();
    glm::vec2 u = up.value_or(p);
    input().touchEnd(id, u.x, u.y);
    frame();
  }
};

} // namespace engine::testing

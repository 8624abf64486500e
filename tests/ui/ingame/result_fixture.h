#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "game/missions/gangster_manager_s.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "services/game_interface.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"
#include "tests/services/services_fixture.h"
#include "ui/ingame/btn_click.h"

namespace result_testing {

// A fresh run in the mission scene "map1" (scene 1; "UI2" is scene 0) with the game started
// and the screens of a mission end built from their templates, as the map scenes hold them.
class ResultTest : public state_testing::StateTest {
protected:
  void SetUp() override {
    StateTest::SetUp();
    engine::World& w = world();
    w.setFrameStep(1.0 / 60.0);
    w.scenes().setContent(services_testing::twoSceneContent());
    enterScene("map1");
    startUp();
    GameR::modeManager->setCurMode(GameMode::SniperMode);
    GameR::mapManager->curMapIndex1 = 1;
  }

  engine::World& world() { return engine::World::get(); }

  void enterScene(const std::string& name) {
    ASSERT_TRUE(world().loadScene(name));
    world().stepFrames(1);
    ASSERT_EQ(world().activeScene().name, name);
  }

  // A copy of "UI/<name>", first-updated so that it has registered itself.
  engine::GameObject* screen(const std::string& name) {
    engine::TemplateRef tpl = world().content()->loadTemplate("UI/" + name);
    engine::GameObject* o = world().instantiate(tpl);
    EXPECT_NE(o, nullptr) << name;
    world().stepFrames(1);
    return o;
  }

  // The object at a slash path below `root`.
  static engine::GameObject* at(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root;
    size_t from = 0;
    while (o && from <= path.size()) {
      size_t slash = path.find('/', from);
      std::string part =
          path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      engine::GameObject* next = nullptr;
      for (engine::GameObject* child : o->children())
        if (child->name() == part) next = child;
      o = next;
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  static std::string text(engine::GameObject* o) {
    auto* l = o ? o->get<engine::Label>() : nullptr;
    return l ? l->getText() : std::string("<none>");
  }

  // A click on a routed button, as the toolkit delivers it.
  static void click(engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
    button->get<BtnClick>()->OnClick();
  }

  // A report of the rewarded advertisement asked for last as paid, as a repeated or late
  // report of the kit comes.
  static void adPays() { GameInterface::gameInterface->Reward("paid"); }

  engine::testing::LogCapture logs;
};

} // namespace result_testing

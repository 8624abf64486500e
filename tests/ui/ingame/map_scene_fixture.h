#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "services/game_interface.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"
#include "ui/ingame/btn_click.h"

namespace map_testing {

// A sniper mission of the first map as the game plays it: the game started on an empty store,
// the map's scene loaded and played past the HUD's reveal, so the state is GAMEPLAY.
class MapSceneTest : public state_testing::StateTest {
public:
  void SetUp() override {
    StateTest::SetUp();
    world().setFrameStep(1.0 / 60.0);
    startUp();
    GameR::modeManager->setCurMode(GameMode::SniperMode);
    enterMap();
  }

  engine::World& world() { return engine::World::get(); }

  void enterMap() {
    loadMap();
    if (HasFatalFailure()) return;
    ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
  }

  // Loads the first map's scene and plays its first second, past the HUD's reveal.
  void loadMap() {
    GameR::mapManager->SetCurMapIndex(1);
    ASSERT_TRUE(world().loadScene("map1"));
    world().advance(1);
    ASSERT_EQ(world().activeScene().name, "map1");
  }

  static engine::GameObject* under(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? root->findChild(path) : nullptr;
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  static std::string text(engine::GameObject* o) {
    auto* l = o ? o->get<engine::Label>() : nullptr;
    return l ? l->getText() : std::string("<none>");
  }

  // A click on a toolkit button as the toolkit delivers it: the router first, then the
  // button's own bindings.
  static void click(engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
    button->get<BtnClick>()->OnClick();
    if (auto* b = button->get<engine::Button>()) b->notifyClick();
  }
  // A click on an engine UI-layer button.
  static void uiClick(engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
    button->get<engine::UiButton>()->click();
  }
  // A HUD button by name, as the play state's router row receives it.
  static void hud(const std::string& name) {
    BtnClick::btnname = name;
    ASSERT_TRUE(BtnClick::callScreenHandler(GameR::gameState)) << name;
  }

  // The rewarded advertisement asked for last pays.
  static void adPays() { GameInterface::gameInterface->Reward("paid"); }

  static WeaponR& weapon(int gun) { return *GameR::weaponManager->GetWeapon(gun); }
  // Holds a record locked for the test (the game reads every weapon as owned).
  static void lock(int gun) { weapon(gun).heldLocked = true; }

  engine::testing::LogCapture logs;
};

} // namespace map_testing

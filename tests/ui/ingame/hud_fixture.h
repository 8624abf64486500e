#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/mode_manager_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/ui/ingame/ingame_fixture.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/qdt.h"

namespace ingame_testing {

// A started game with the authored HUD of the map scenes in a sniper mission, a result panel
// to end the mission on and the mission sounds; the HUD has had its first update and its
// half-second reveal. Paths are below the HUD's root ("UI Root/PlayPanel/...").
class HudTest : public InGameTest {
protected:
  void SetUp() override {
    InGameTest::SetUp();
    startUp();
    missionSounds();
    GameR::modeManager->curMode = GameMode::SniperMode;
    auto& world = engine::World::get();
    engine::testing::LogCapture log;
    engine::TemplateRef hud = world.content()->loadTemplate("UI/Hud");
    ASSERT_TRUE(hud);
    m_root = world.instantiate(hud);
    ASSERT_NE(m_root, nullptr);
    m_over = world.createObject("OverUI")->add<OverUI>();
    m_playsBefore = GameR::gameManager->PlayCount();
    world.stepFrames(1);
    world.advance(0.6);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    ASSERT_NE(hud_(), nullptr);
    ASSERT_NE(messages(), nullptr);
  }

  PlayUI* hud_() const { return PlayUI::playUIScript.get(); }
  QDT* messages() const { return QDT::qdt.get(); }
  engine::GameObject* at(const std::string& path) const {
    engine::GameObject* o = m_root->findChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool shown(const std::string& path) const {
    engine::GameObject* o = at(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) const {
    engine::GameObject* o = at(path);
    auto* label = o ? o->get<engine::Label>() : nullptr;
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text : std::string();
  }
  float barValue(const std::string& path) const {
    engine::GameObject* o = at(path);
    auto* bar = o ? o->get<engine::ProgressBar>() : nullptr;
    EXPECT_NE(bar, nullptr) << path;
    return bar ? bar->value() : -1;
  }
  void advance(double seconds) { engine::World::get().advance(seconds); }
  // Mission ends that reached the result panel.
  int ends() const { return GameR::gameManager->PlayCount() - m_playsBefore; }

  engine::GameObject* m_root = nullptr;
  OverUI* m_over = nullptr;
  int m_playsBefore = 0;
};

} // namespace ingame_testing

#include "ui/ingame/show_message.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween_kinds.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_root.h"
#include "tests/engine/scene/world_fixture.h"

namespace {

// A toast as the scenes make it: a hidden panel with a label and a background, each faded by
// an alpha tween from 0 to 1.
class ShowMessageTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto& world = engine::World::get();
    world.resetForTest();
    world.setFrameStep(1.0 / 60.0);
    auto* root = world.createObject("Root");
    root->add<engine::WidgetRoot>();
    m_panel = world.createObject("MsgPanel");
    m_panel->setParent(root, false);
    auto* o = world.createObject("Msg");
    o->setParent(root, false);
    m_toast = o->add<ShowMessage>();
    auto* labelObject = world.createObject("Text");
    labelObject->setParent(m_panel, false);
    m_label = labelObject->add<engine::Label>();
    auto* back = world.createObject("Back");
    back->setParent(m_panel, false);
    m_back = back->add<engine::Widget>();
    for (engine::GameObject* faded : {labelObject, back}) {
      auto* tween = faded->add<engine::TweenAlpha>();
      tween->from = 0;
      tween->to = 1;
      tween->setEnabled(false);
      tween->sample(0);
      m_toast->ta.push_back(tween);
    }
    m_toast->guiText = m_label;
    m_toast->msgPanel = m_panel;
    m_panel->setActive(false);
  }
  void TearDown() override { engine::World::get().resetForTest(); }
  void at(double seconds) {
    // Whole frames up to that time since the first message.
    while (engine::World::get().clock().unscaledTime() + 1e-9 < m_start + seconds)
      engine::World::get().stepFrames(1);
  }

  double m_start = 0;
  engine::GameObject* m_panel = nullptr;
  ShowMessage* m_toast = nullptr;
  engine::Label* m_label = nullptr;
  engine::Widget* m_back = nullptr;
};

TEST_F(ShowMessageTest, FadesInStaysAndFadesOutTwoSecondsAfterEachMessage) {
  EXPECT_EQ(ShowMessage::msg.get(), m_toast);
  engine::testing::LogCapture log;
  m_start = engine::World::get().clock().unscaledTime();
  m_toast->showMsg("Decoy Is Cooling...");
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "Decoy Is Cooling..."));
  EXPECT_EQ(m_label->text, "Decoy Is Cooling...");
  EXPECT_TRUE(m_panel->activeSelf());
  at(0.25);
  EXPECT_NEAR(m_label->alpha(), 0.5f, 0.05f) << "half way through the 0.5 s fade-in";
  at(0.6);
  EXPECT_EQ(m_label->alpha(), 1.0f);
  EXPECT_EQ(m_back->alpha(), 1.0f);

  // A second message a second later replaces the text at once.
  at(1.0);
  m_toast->showMsg("Buy Success, Spend 300 Coins.");
  EXPECT_EQ(m_label->text, "Buy Success, Spend 300 Coins.");
  at(1.9);
  EXPECT_EQ(m_label->alpha(), 1.0f);
  // The first message's fade-out still comes at 2 s: one second, in reverse.
  at(2.55);
  EXPECT_NEAR(m_label->alpha(), 0.45f, 0.05f);
  at(3.05);
  EXPECT_EQ(m_label->alpha(), 0.0f);
  EXPECT_TRUE(m_panel->activeSelf()) << "the panel stays; its widgets have faded";
  // The second message's own fade-out at 3 s finds it faded already; a new one fades in again.
  at(3.2);
  m_toast->showMsg("Got 5 Coins.");
  at(3.8);
  EXPECT_EQ(m_back->alpha(), 1.0f);
}

TEST_F(ShowMessageTest, TheStaticEmptiesWhenTheToastGoes) {
  engine::World::get().destroy(m_toast->gameObject());
  engine::World::get().stepFrames(1);
  EXPECT_EQ(ShowMessage::msg.get(), nullptr);
}

} // namespace

/*
 * Checks the text, size limit and drawing area of the shared log, and the keeper object that
 * outlives scene loads while later copies remove themselves.
 */
#include "services/logs_zn.h"

#include <string>

#include "engine/gui/gui.h"
#include "engine/platform/screen.h"
#include "tests/services/services_fixture.h"

namespace {

using services_testing::ServicesTest;

class LogsZnTest : public ServicesTest {
protected:
  void TearDown() override {
    // The screen size is global and not part of the world, so it would otherwise carry over into
    // the next test.
    engine::Screen::reset();
    ServicesTest::TearDown();
  }
  int keepers() {
    int n = 0;
    for (engine::GameObject* o : world().objects())
      if (o->get<LoadLevelUnDestroyZn>()) ++n;
    return n;
  }
};

TEST_F(LogsZnTest, LinesEndInCrLfAndTheLabelKeepsTheScreenOfItsFirstUse) {
  engine::Screen::setSize(1280, 720);
  LogsZn::Log("a");
  engine::Screen::setSize(640, 360);
  LogsZn::Log("b");
  EXPECT_EQ(LogsZn::logstr, "a\r\nb\r\n");
  world().createObject("Logs")->add<LogsZn>();
  world().stepFrames(1);
  bool drawn = false;
  for (const auto& c : engine::gui::lastDrawList())
    if (c.kind == engine::gui::DrawKind::Label && c.text == "a\r\nb\r\n") {
      drawn = true;
      EXPECT_EQ(c.rect.width, 1280);
      EXPECT_EQ(c.rect.height, 720);
    }
  EXPECT_TRUE(drawn);
}

TEST_F(LogsZnTest, AVeryLongLogDropsItsOldestWholeLines) {
  std::string line(100, 'x');
  // Each line takes 102 characters with its CR LF, so the loop exceeds the limit by thousands of
  // characters.
  for (size_t i = 0; i < LogsZn::kMaxChars / 100 + 50; ++i) LogsZn::Log(line);
  EXPECT_LE(LogsZn::logstr.size(), LogsZn::kMaxChars);
  // A cut in the middle of a line would leave a shorter first line and fail here.
  EXPECT_EQ(LogsZn::logstr.substr(0, 102), line + "\r\n");
}

TEST_F(LogsZnTest, TheFirstKeeperSurvivesLoadsAndLaterCopiesDestroyTheirObject) {
  engine::GameObject* first = world().createObject("Keeper");
  first->add<LoadLevelUnDestroyZn>();
  enterScene("map1");
  EXPECT_EQ(LoadLevelUnDestroyZn::Instance.get(), first);
  engine::GameObject* copy = world().createObject("Keeper");
  copy->add<LoadLevelUnDestroyZn>();
  // No frame is stepped after the add, so the copy must be gone by the time it returns.
  EXPECT_EQ(keepers(), 1);
  EXPECT_EQ(world().findByName("Keeper"), first);
  enterScene("UI2");
  EXPECT_EQ(keepers(), 1);
  EXPECT_EQ(LoadLevelUnDestroyZn::Instance.get(), first);
}

} // namespace

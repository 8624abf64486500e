/*
 * Checks sequences that are started and stopped by a registered name, with a component whose
 * coroutine counts one tick per second of world time. Both tests share the global World, so each
 * resets it before and after its work.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/sequence.h"
#include "engine/scene/world.h"

namespace {

// A sequence started by its registered name, as screens do with their "ShowTime" bodies.
class Countdown : public engine::Component {
public:
  static void describe(engine::ClassBuilder<Countdown>& c) {
    c.routine("ShowTime", &Countdown::ShowTime);
  }
  // The loop sets ticks to 0 before the first wait, so -1 means never started. finished turns true
  // after the third wait.
  engine::Routine ShowTime() {
    for (ticks = 0; ticks < 3; ++ticks) co_await engine::wait::seconds(1);
    finished = true;
  }
  int ticks = -1;
  bool finished = false;
};

TEST(NamedSequence, StartsByNameAndStopsByName) {
  auto& world = engine::World::get();
  world.resetForTest();
  auto* c = world.createObjectWith<Countdown>("Timer");
  ASSERT_TRUE(engine::start(*c, "ShowTime"));
  EXPECT_EQ(c->ticks, 0); // the first segment ran inside start
  // 1.5 s completes the first wait and leaves the second half done.
  world.advance(1.5);
  EXPECT_EQ(c->ticks, 1);
  engine::stop(*c, "ShowTime");
  world.advance(5);
  EXPECT_EQ(c->ticks, 1);
  EXPECT_FALSE(c->finished);

  // A new start begins afresh: ticks returns to 0 and three full seconds are needed, which 3.1
  // covers.
  ASSERT_TRUE(engine::start(*c, "ShowTime"));
  world.advance(3.1);
  EXPECT_TRUE(c->finished);
  world.resetForTest();
}

TEST(NamedSequence, UnknownNameLogsAndStartsNothing) {
  auto& world = engine::World::get();
  world.resetForTest();
  auto* c = world.createObjectWith<Countdown>("Timer");
  std::vector<std::string> lines;
  auto old =
      engine::log::setSink([&](engine::log::Level, std::string_view l) { lines.emplace_back(l); });
  EXPECT_FALSE(engine::start(*c, "Nope"));
  // The sink refers to the local lines, so the old one must be back before an ASSERT can leave the
  // test.
  engine::log::setSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Nope"), std::string::npos);
  world.resetForTest();
}

} // namespace

/*
 * Checks how event names are joined, cut, held and written. A name sent through Analytics waits in
 * the list that EventList() returns until FireBaseMgr has finished its start; a later frame then
 * writes it to the log, where the fixture's events() reads it back. The tests therefore send,
 * start the service and step a frame before they look at the log. The held list and the enabled
 * flag are shared by all callers of Analytics, so the order of sending, starting and switching
 * decides what comes out.
 */
#include "sdk/core/analytics.h"

#include <map>
#include <thread>

#include "sdk/core/fire_base_mgr.h"
#include "sdk/core/orvan_thread.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::Analytics::Analytics;

class AnalyticsTest : public kit::testing::KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    // The dispatcher must be made here on the main thread, because Instance() returns null on
    // another thread while none exists, and posted work waits until there is one.
    ZnSDK::Tools::OrvanThread::Instance();
  }
  // Finishes the analytics service's start as the kit does, and lets the check complete.
  void startService() {
    ZnSDK::FireBaseMgr::Instance().Init(nullptr);
    settle();
    // A failed ASSERT leaves only this helper; the calling test goes on and then fails on its own
    // checks.
    ASSERT_TRUE(ZnSDK::FireBaseMgr::Instance().FirebaseInitialized());
  }
  std::vector<std::string> sentAfterStart(const std::vector<std::string>& words,
                                          const std::vector<int>& startIn) {
    startService();
    // This frame writes the service's own start events, and the clear after it removes them, so
    // the returned list holds just the names made by this one call.
    frames(1);
    logs.clear();
    Analytics::Event(words, startIn);
    frames(1);
    return events();
  }
};

TEST_F(AnalyticsTest, NamesJoinWordsAndSendListedPrefixes) {
  struct Case {
    std::vector<std::string> words;
    std::vector<int> startIn;
    std::vector<std::string> sent;
  };
  // An index in startIn asks for the prefix that ends with that word: {0, 1} on A, B, C gives A,
  // then A_B, then the full name. An index on the last word adds nothing, since the full name is
  // sent once anyway. The first case is also cut: the words before the last take 29 characters
  // with their underscores, which leaves 10 of 39 for "ConfigFile".
  const Case cases[] = {
      {{"InitSDK", "InitAppConfig", "Failed", "ConfigFileIsNull"},
       {},
       {"InitSDK_InitAppConfig_Failed_ConfigFile"}},
      {{"FireMgr", "ReadFile", "Failed", "IOError"},
       {2},
       {"FireMgr_ReadFile_Failed", "FireMgr_ReadFile_Failed_IOError"}},
      {{"A", "B", "C"}, {2}, {"A_B_C"}},
      {{"A", "B", "C"}, {0, 1}, {"A", "A_B", "A_B_C"}},
      {{"Solo"}, {}, {"Solo"}},
      {{"Solo"}, {0}, {"Solo"}},
      {{"", "x"}, {}, {"_x"}},
      {{}, {}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "(no words)" : c.words.front());
    EXPECT_EQ(sentAfterStart(c.words, c.startIn), c.sent);
    // Every case needs a fresh runtime and dispatcher, since sentAfterStart() starts the service
    // again from the beginning.
    engine::World::get().resetForTest();
    ASSERT_TRUE(engine::startRuntime({}));
    ZnSDK::Tools::OrvanThread::Instance();
  }
}

TEST_F(AnalyticsTest, NamesAreCutTo39Utf16Units) {
  const std::string a39(39, 'a');
  const std::string han = "\xE6\xB5\x8B";      // one unit, three bytes
  const std::string face = "\xF0\x9F\x98\x80"; // two units, four bytes
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {std::string(45, 'x'), std::string(39, 'x')},
      {a39, a39},
      {std::string(40, 'b'), std::string(39, 'b')},
      {"", ""},
      {std::string(38, 'a') + han + han, std::string(38, 'a') + han},
      // The pair at units 39 and 40 cannot be split in a UTF-8 string: it goes whole.
      {std::string(38, 'a') + face, std::string(38, 'a')},
      {std::string(37, 'a') + face + "z", std::string(37, 'a') + face},
      // 42 bytes but 36 units: kept whole.
      {std::string(33, 'a') + han + han + han, std::string(33, 'a') + han + han + han},
  };
  for (auto& c : cases) EXPECT_EQ(Analytics::CheckEventNameLength(c.in), c.out) << c.in;
}

TEST_F(AnalyticsTest, EventsAreHeldUntilTheServiceStartsThenReleasedInOrder) {
  Analytics::Event("First");
  Analytics::Event(std::vector<std::string>{"Second", "Part"});
  Analytics::Event(std::string(45, 'L'));
  frames(2);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(Analytics::EventList(),
            (std::vector<std::string>{"First", "Second_Part", std::string(39, 'L')}));

  startService();
  frames(1);
  // The service's own start events go through the same queue, in sending order.
  EXPECT_EQ(events(),
            (std::vector<std::string>{"First", "Second_Part", std::string(39, 'L'),
                                      "InitSDK_InitFirebase", "InitSDK_InitFirebase_Available"}));
  EXPECT_TRUE(Analytics::EventList().empty());
}

// The flag acts only once the start has finished: the name sent by Init is still held while
// analytics is off, but "Dropped" is not. Held names survive the off period and come out ahead of
// "Next".
TEST_F(AnalyticsTest, DisabledAnalyticsDropsNewEventsAndKeepsHeldOnes) {
  Analytics::Event("Held");
  Analytics::SetIsEnableAnalytics(false);
  startService();
  Analytics::Event("Dropped");
  frames(2);
  EXPECT_TRUE(events().empty());
  // The service's available event came after the start and was dropped too.
  EXPECT_EQ(Analytics::EventList(), (std::vector<std::string>{"Held", "InitSDK_InitFirebase"}));
  Analytics::SetIsEnableAnalytics(true);
  Analytics::Event("Next");
  frames(1);
  EXPECT_EQ(events(), (std::vector<std::string>{"Held", "InitSDK_InitFirebase", "Next"}));
}

TEST_F(AnalyticsTest, DotsAreWrittenAsUnderscoresButHeldAsSent) {
  // Sent before the start so that the held form, dots included, can be read from the list; the
  // dots change only when the name is written.
  Analytics::Event({"Other", "Rate", "com.tavik.vantorel"});
  EXPECT_EQ(Analytics::EventList(), (std::vector<std::string>{"Other_Rate_com.tavik.vantorel"}));
  startService();
  frames(1);
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events().front(), "Other_Rate_com_tavik_vantorel");
}

TEST_F(AnalyticsTest, EventsFromManyThreadsAcrossTheStartAreNeitherLostNorDoubled) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t)
    senders.emplace_back([t] {
      for (int i = 0; i < kEach; ++i)
        Analytics::Event("T" + std::to_string(t) + "_" + std::to_string(i));
    });
  // The service finishes its start while the senders run.
  startService();
  // Joining first puts "Last" after all 2000 names, so the single frame below has everything to
  // write.
  for (auto& s : senders) s.join();
  Analytics::Event("Last");
  frames(1);
  std::map<std::string, int> seen;
  for (auto& e : events()) ++seen[e];
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEach; ++i) {
      auto name = "T" + std::to_string(t) + "_" + std::to_string(i);
      // Indexing the map adds a zero for an unseen name, so a lost event shows as 0 and a doubled
      // one as 2.
      ASSERT_EQ(seen[name], 1) << name;
    }
  EXPECT_EQ(seen["Last"], 1);
  EXPECT_TRUE(Analytics::EventList().empty());
}

} // namespace

/*
 * Pins down the typed layer over the engine's preference store: how each kind is encoded, when a
 * default applies and when a write is saved. Setters change the store in memory and mark it dirty
 * if the value or its kind differs. Flush saves, but inside a DeferredFlush scope the save waits
 * until the outermost scope ends. The tests use isDirty() and kill() to see which writes were
 * saved.
 */
#include "game/state/player_prefs.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace {

using Persist::PlayerPrefs;
using state_testing::StateTest;

class PlayerPrefsTest : public StateTest {};

TEST_F(PlayerPrefsTest, GetBoolIsTrueOnlyForTheExactLowerCaseText) {
  struct Case {
    const char* stored; // null: key absent
    bool defaultValue;
    bool expected;
  };
  // The default counts only when the key is absent. Once a text is stored, each variant here other
  // than "true" reads as false, even where the default is true: a capital letter, a leading space,
  // "1" and the empty text.
  const Case cases[] = {
      {nullptr, true, true},  {nullptr, false, false}, {"true", false, true},
      {"false", true, false}, {"True", true, false},   {"TRUE", false, false},
      {" true", true, false}, {"1", true, false},      {"", true, false},
  };
  for (const Case& c : cases) {
    store().deleteAll();
    if (c.stored) store().setString("flag", c.stored);
    EXPECT_EQ(PlayerPrefs::GetBool("flag", c.defaultValue), c.expected)
        << "stored " << (c.stored ? c.stored : "(absent)") << ", default " << c.defaultValue;
  }
}

TEST_F(PlayerPrefsTest, BoolsAreStoredAsTextAndCountAsPresent) {
  PlayerPrefs::SetBool("a", true);
  PlayerPrefs::SetBool("b", false);
  EXPECT_EQ(PlayerPrefs::GetString("a", "?"), "true");
  EXPECT_EQ(PlayerPrefs::GetString("b", "?"), "false");
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  // A key of another kind reads as the default, never converted.
  PlayerPrefs::SetInt("n", 1);
  EXPECT_TRUE(PlayerPrefs::GetBool("n", true));
  EXPECT_FALSE(PlayerPrefs::GetBool("n", false));
  EXPECT_EQ(PlayerPrefs::GetFloat("n", 2.5f), 2.5f);
}

TEST_F(PlayerPrefsTest, DefaultsOfAbsentKeys) {
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("x", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("x", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("x", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetString("x"), "");
  EXPECT_FALSE(PlayerPrefs::GetBool("x"));
}

TEST_F(PlayerPrefsTest, SettersDoNotSaveAndFlushDoes) {
  PlayerPrefs::SetInt("kept", 5);
  PlayerPrefs::Flush();
  PlayerPrefs::SetInt("lost", 6);
  // The kill brings back the saved state as a whole: "kept" is the integer 5 again, although it
  // was last overwritten with a text.
  PlayerPrefs::SetString("kept", "overwritten but lost");
  EXPECT_TRUE(store().isDirty());
  store().kill();
  EXPECT_EQ(PlayerPrefs::GetInt("kept", 0), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, DeferredFlushSavesOnceWhenTheOutermostScopeEnds) {
  {
    PlayerPrefs::DeferredFlush outer;
    {
      PlayerPrefs::DeferredFlush inner;
      PlayerPrefs::SetInt("a", 1);
      // Inside a scope this call merely records that a save is wanted. The save happens when the
      // outer scope ends, so it also includes "b", which is set after the request.
      PlayerPrefs::Flush();
    }
    EXPECT_TRUE(store().isDirty()) << "an inner scope does not save";
    PlayerPrefs::SetInt("b", 2);
  }
  EXPECT_FALSE(store().isDirty());
  store().kill();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  {
    PlayerPrefs::DeferredFlush scope;
    PlayerPrefs::SetInt("c", 3); // no flush asked: nothing saved
  }
  EXPECT_TRUE(store().isDirty());
}

TEST_F(PlayerPrefsTest, RewritingTheSameValueLeavesNothingToSave) {
  PlayerPrefs::SetInt("i", 4);
  PlayerPrefs::SetBool("b", true);
  PlayerPrefs::SetFloat("f", 0.5f);
  PlayerPrefs::Flush();
  // Asserted because a store that was still dirty here would make the next check fail for the
  // wrong reason.
  ASSERT_FALSE(store().isDirty());
  PlayerPrefs::SetInt("i", 4);
  PlayerPrefs::SetBool("b", true);
  PlayerPrefs::SetFloat("f", 0.5f);
  EXPECT_FALSE(store().isDirty());
  PlayerPrefs::SetString("i", "4"); // another kind is a change
  EXPECT_TRUE(store().isDirty());
}

TEST_F(PlayerPrefsTest, LongsAreKeptAsFloats) {
  struct Case {
    int64_t value;
    int64_t readBack;
  };
  // A float holds 24 significant bits, so 16777217 (2 to the 24th, plus 1) reads back as 16777216.
  // Larger values can still be exact: near 3000000000 floats lie 256 apart, and that number is a
  // multiple of 256.
  for (auto [value, readBack] : {Case{12345, 12345}, Case{-7, -7}, Case{(1 << 24) + 1, 1 << 24},
                                 Case{3000000000LL, 3000000000LL}}) {
    PlayerPrefs::SetLong("l", value);
    EXPECT_EQ(PlayerPrefs::GetLong("l", 0), readBack) << value;
  }
  EXPECT_EQ(PlayerPrefs::GetLong("absent", 42), 42);
}

TEST_F(PlayerPrefsTest, FlushOfAStoreWithoutAFolderLogsNothing) {
  // An empty folder name gives a store with nowhere to save. Flush must accept that without
  // logging an error, and the values stay readable in memory.
  engine::resetPreferencesForTest("");
  engine::testing::LogCapture log;
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Flush();
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

} // namespace

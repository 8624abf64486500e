/*
 * Checks the preference store, which keeps typed values in memory and writes them to one JSON file
 * on save. Each test has its own folder and collects log lines, and restart() opens a further
 * store on that folder to play the next run of the game. Saving replaces the file through a
 * temporary one and keeps the replaced file as a backup; loading moves a damaged file aside and
 * falls back to the backup, then to defaults. The last test kills a saving child process again and
 * again to show that a complete file remains.
 */
#include "engine/prefs/preference_store.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <csignal>
#include <ctime>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = PreferenceStore::Kind;

// Reads in binary mode so that contents can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Replaces the whole content and writes by length, so embedded NULs survive. It does not create
// folders and does not report errors.
void writeText(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Gives each test an empty folder and a record of everything logged, since the store reports
// damage and recovery through the log.
class PreferenceStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    // The line is copied because the view is only lent for the call. The sink captures this
    // fixture, so it must be taken out again before the fixture goes away.
    m_previousSink = log::setSink([this](log::Level level, std::string_view line) {
      m_lines.emplace_back(level, std::string(line));
    });
  }

  void TearDown() override {
    log::setSink(std::move(m_previousSink));
    // The overload with an error code does not throw when the folder cannot be removed.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  fs::path file() const { return m_dir / "prefs.json"; }

  std::vector<std::string> lines(log::Level level) const {
    std::vector<std::string> out;
    for (const auto& [l, text] : m_lines)
      if (l == level) out.push_back(text);
    return out;
  }

  // Opens a fresh store on the test folder, as a new run of the game would. Earlier stores
  // stay alive so a test can compare the two runs.
  PreferenceStore& restart() {
    // Held by pointer so that references returned earlier stay valid when the vector grows. The
    // result of open() is left to the tests, which look at the values and log lines instead.
    m_stores.push_back(std::make_unique<PreferenceStore>());
    m_stores.back()->open(m_dir.string());
    return *m_stores.back();
  }

  fs::path m_dir;
  std::vector<std::pair<log::Level, std::string>> m_lines;
  log::Sink m_previousSink;
  // Lives until the fixture is destroyed, which is after TearDown has removed the folder and
  // restored the sink.
  std::vector<std::unique_ptr<PreferenceStore>> m_stores;
};

TEST_F(PreferenceStoreTest, EachKeyAnswersOnlyUnderItsKind) {
  PreferenceStore& store = restart();
  store.setInt("i", 42);
  store.setFloat("f", 2.5f);
  store.setString("s", "text");

  // The expected values for the wrong kinds are the defaults passed below: -7, -1 and "def". None
  // of them is ever stored, so a default cannot be mistaken for a value.
  struct Case {
    const char* key;
    std::optional<Kind> kind;
    std::int32_t asInt;
    float asFloat;
    std::string asString;
  };
  for (const auto& c :
       {Case{"i", Kind::Int, 42, -1.f, "def"}, Case{"f", Kind::Float, -7, 2.5f, "def"},
        Case{"s", Kind::String, -7, -1.f, "text"},
        Case{"missing", std::nullopt, -7, -1.f, "def"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.kindOf(c.key), c.kind);
    EXPECT_EQ(store.hasKey(c.key), c.kind.has_value());
    EXPECT_EQ(store.getInt(c.key, -7), c.asInt);
    EXPECT_EQ(store.getFloat(c.key, -1.f), c.asFloat);
    EXPECT_EQ(store.getString(c.key, "def"), c.asString);
  }
  // Without an explicit default the answers are zero and the empty string.
  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getFloat("missing"), 0.f);
  EXPECT_EQ(store.getString("missing"), "");
}

TEST_F(PreferenceStoreTest, LastWriteDecidesTheKindAndNothingIsConverted) {
  PreferenceStore& store = restart();
  store.setInt("k", 1);
  store.setString("k", "1");
  EXPECT_EQ(store.kindOf("k"), Kind::String);
  // The text "1" could be read as a number, yet asking for an int gives the default, because the
  // kind has to match.
  EXPECT_EQ(store.getInt("k", 9), 9);
  EXPECT_EQ(store.getFloat("k", 9.f), 9.f);
  store.setFloat("k", 1.f);
  EXPECT_EQ(store.getInt("k", 9), 9);
  EXPECT_EQ(store.getString("k", "none"), "none");

  // Only the last kind may reach the file; a trace of the earlier int or string would show up
  // after the restart.
  ASSERT_TRUE(store.save());
  PreferenceStore& after = restart();
  EXPECT_EQ(after.kindOf("k"), Kind::Float);
  EXPECT_EQ(after.getInt("k", 9), 9);
}

TEST_F(PreferenceStoreTest, DeletesReachTheFileOnlyWhenSaved) {
  PreferenceStore& store = restart();
  store.setInt("a", 1);
  store.setInt("b", 2);
  store.setString("c", "3");
  ASSERT_TRUE(store.save());
  EXPECT_FALSE(store.isDirty());

  // Deleting a key that is not there changes nothing, so it must not cause a save.
  store.deleteKey("missing");
  EXPECT_FALSE(store.isDirty());
  store.deleteKey("b");
  EXPECT_TRUE(store.isDirty());
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
  // kill() throws the memory away and goes back to the last saved state, as if the process had
  // died; "b" returns because its deletion was never saved.
  store.kill();
  EXPECT_TRUE(store.hasKey("b"));

  store.deleteKey("b");
  ASSERT_TRUE(store.save());
  // After a save, reload() reads back what is in the file, so this time the deletion holds.
  store.reload();
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));

  store.deleteAll();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(store.isDirty());
  store.kill();
  // The file still holds "a" and "c", since deleteAll() also works on memory only until a save.
  EXPECT_EQ(store.size(), 2u);
  store.deleteAll();
  ASSERT_TRUE(store.save());
  EXPECT_EQ(restart().size(), 0u);
}

TEST_F(PreferenceStoreTest, KillDropsEveryUnsavedWrite) {
  PreferenceStore& store = restart();
  store.setInt("coins", 100);
  store.setString("name", "first");
  ASSERT_TRUE(store.save());

  store.setInt("coins", 250);
  // Changes the kind as well as the value, so the check after kill() shows that both come back.
  store.setFloat("coins", 1.f);
  store.setString("name", "second");
  store.setInt("new", 1);
  EXPECT_TRUE(store.isDirty());
  store.kill();

  EXPECT_FALSE(store.isDirty());
  EXPECT_EQ(store.getInt("coins"), 100);
  EXPECT_EQ(store.kindOf("coins"), Kind::Int);
  EXPECT_EQ(store.getString("name"), "first");
  EXPECT_FALSE(store.hasKey("new"));
}

TEST_F(PreferenceStoreTest, ValuesRoundTripExactly) {
  using F = std::numeric_limits<float>;
  // Holds the awkward values: a float with no exact decimal form, both zeros, the largest,
  // smallest normal and smallest denormal numbers, and the infinities, for which JSON has no
  // number.
  const std::vector<float> floats = {0.1f,        1e-8f,       -0.0f,         0.f,
                                     F::max(),    -F::max(),   F::min(),      F::denorm_min(),
                                     1.f / 3.f,   16777216.f,  F::infinity(), -F::infinity(),
                                     0.49000001f, -123456.789f};
  const std::vector<std::int32_t> ints = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  // A JSON string cannot hold invalid UTF-8, so the samples include stray bytes, a lone surrogate
  // and an overlong form next to text that only needs escaping. The NUL sample is given its length
  // of 10, since it would otherwise end after "nul".
  const std::vector<std::string> strings = {
      "",
      "plain",
      "quote \" backslash \\ slash /",
      "line\nbreak\r\nwindows\ttab",
      std::string("nul\0inside", 10),
      "\xc3\x9cn\xc3\xaf \xe2\x9c\x93 \xf0\x9f\x99\x82",
      "\xff\xfe not utf-8",
      "\xed\xa0\x80 lone surrogate",
      "\xc0\xaf overlong",
      "{\"format\":1}",
  };
  // Keys go through the same encoding problem as values; an empty key is allowed too.
  const std::vector<std::string> oddKeys = {"", "key with \"quotes\"", "\xff\x01", "P.coins",
                                            "a\nb"};

  PreferenceStore& store = restart();
  for (std::size_t i = 0; i < floats.size(); ++i)
    store.setFloat("f" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < ints.size(); ++i) store.setInt("i" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < strings.size(); ++i)
    store.setString("s" + std::to_string(i), strings[i]);
  for (std::size_t i = 0; i < oddKeys.size(); ++i) store.setInt(oddKeys[i], static_cast<int>(i));
  // NaN differs from itself, so these two are kept out of the list and checked by isnan and the
  // sign bit.
  store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.setFloat("-nan", -std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(store.save());

  // The first restart warned about the missing file; without this the checks below would count
  // that line.
  m_lines.clear();
  PreferenceStore& after = restart();
  EXPECT_TRUE(lines(log::Level::Error).empty());
  EXPECT_TRUE(lines(log::Level::Warning).empty());
  // Order matters here as well: keys() has to list the same names in the same order in both runs.
  EXPECT_EQ(after.keys(), store.keys());
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float loaded = after.getFloat("f" + std::to_string(i), 12345.f);
    // Compared by bits because 0.0 == -0.0 would hide a lost sign, and because an almost equal
    // value is not good enough.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << floats[i] << " came back as " << loaded;
  }
  for (std::size_t i = 0; i < ints.size(); ++i)
    EXPECT_EQ(after.getInt("i" + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(after.getString("s" + std::to_string(i), "?"), strings[i]) << "string " << i;
  for (std::size_t i = 0; i < oddKeys.size(); ++i)
    EXPECT_EQ(after.getInt(oddKeys[i], -1), static_cast<int>(i)) << "key " << i;
  EXPECT_TRUE(std::isnan(after.getFloat("nan")));
  EXPECT_FALSE(std::signbit(after.getFloat("nan")));
  EXPECT_TRUE(std::isnan(after.getFloat("-nan")));
  EXPECT_TRUE(std::signbit(after.getFloat("-nan")));
}

TEST_F(PreferenceStoreTest, ReadsTheDocumentedFileFormat) {
  // Each value is an object whose single member names the kind. Text that is not valid UTF-8 is
  // stored as hex under "bytes", and entries whose key is not valid UTF-8 go to "hexValues" with
  // the key in hex.
  writeText(file(), R"({"format":1,"values":{"P.coins":{"int":5},"sensitivity":{"float":0.65},
      "name":{"string":"a\"b"},"raw":{"bytes":"ff00"},"big":{"float":3.4028235e38}},
      "hexValues":{"ff":{"int":-3}}})");
  PreferenceStore& store = restart();
  EXPECT_TRUE(lines(log::Level::Error).empty());
  EXPECT_EQ(store.getInt("P.coins"), 5);
  EXPECT_EQ(store.getFloat("sensitivity"), 0.65f);
  EXPECT_EQ(store.getString("name"), "a\"b");
  // The hex text "ff00" stands for two bytes, so the result has length 2 and ends in a NUL.
  EXPECT_EQ(store.getString("raw"), std::string("\xff\0", 2));
  // The nine-digit decimal is rounded to the nearest float, which is the largest one and not
  // infinity.
  EXPECT_EQ(store.getFloat("big"), std::numeric_limits<float>::max());
  EXPECT_EQ(store.getInt("\xff"), -3);
}

TEST_F(PreferenceStoreTest, DamagedFileIsLoggedMovedAsideAndGivesDefaults) {
  // In these the document as a whole is unusable: broken syntax, a root that is not an object, a
  // format that is absent, of the wrong type or not 1, values that are absent or not an object, or
  // text after the end. Single bad entries are treated differently and have their own test.
  const std::vector<std::string> damaged = {
      "{not json",
      "",
      "[]",
      "null",
      "\x89PNG\r\n\x1a\n\x00\x01",
      R"({"format":2,"values":{}})",
      R"({"format":"1","values":{}})",
      R"({"values":{"a":{"int":1}}})",
      R"({"format":1,"values":[]})",
      R"({"format":1})",
      R"({"format":1,"values":{},"hexValues":3})",
      R"({"format":1,"values":{"a":{"int":1}}} trailing)",
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    // Starts each case from an empty folder; a backup or a .corrupt file of the case before would
    // change the outcome.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_lines.clear();
    writeText(file(), text);

    PreferenceStore& store = restart();
    EXPECT_EQ(store.size(), 0u);
    const auto errors = lines(log::Level::Error);
    // One problem gives one error, and that line has to name both the file and the place it was
    // moved to.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moved to " + file().string() + ".corrupt"), std::string::npos)
        << errors[0];
    // The file is moved and not copied, which frees its name for the next save while the bytes
    // stay available.
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readText(file().string() + ".corrupt"), text);

    store.setInt("fresh", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(restart().getInt("fresh"), 1);
  }
}

// Three saves of the progress; the last one is then damaged on the disk.
class DamagedProgressTest : public PreferenceStoreTest {
protected:
  // Leaves level 3 with 300 coins in the file and, as each save keeps the file it replaces, level
  // 2 with 200 coins in the backup.
  void saveThreeTimes() {
    PreferenceStore& store = restart();
    for (std::int32_t level : {1, 2, 3}) {
      store.setInt("level", level);
      store.setInt("coins", level * 100);
      store.setString("name", "run " + std::to_string(level));
      ASSERT_TRUE(store.save());
    }
    // Drops the warning about the missing file from the first start, so that tests count only
    // lines of their own.
    m_lines.clear();
  }
  fs::path backup() const { return m_dir / PreferenceStore::BackupFileName; }
};

TEST_F(DamagedProgressTest, ARejectedFileGivesBackTheSaveBeforeIt) {
  struct Case {
    const char* what;
    // The lambdas below capture nothing, so they convert to a plain function pointer. Those that
    // cut or alter the file use the good content; the others ignore it.
    std::string (*damage)(const std::string& good);
  };
  const Case cases[] = {
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"first brace flipped", [](const std::string& good) { return "#" + good.substr(1); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"not JSON", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\x01", 10); }},
      {"values of the wrong type",
       [](const std::string&) { return std::string(R"({"format":1,"values":[3]})"); }},
      {"format of the wrong type",
       [](const std::string&) { return std::string(R"({"format":"1","values":{}})"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    saveThreeTimes();
    // Read from the disk so that the damage is done to what the store really wrote.
    const std::string good = readText(file());
    const std::string damaged = c.damage(good);
    writeText(file(), damaged);

    PreferenceStore& store = restart();
    // The backup answers for all three keys together, so they belong to the same save.
    EXPECT_EQ(store.getInt("level"), 2);
    EXPECT_EQ(store.getInt("coins"), 200);
    EXPECT_EQ(store.getString("name"), "run 2");
    // The rejected file is an error and the recovery a warning, one line each. The error must not
    // speak of defaults, because the backup was used.
    ASSERT_EQ(lines(log::Level::Error).size(), 1u);
    EXPECT_NE(lines(log::Level::Error)[0].find(file().string() + " "), std::string::npos);
    EXPECT_EQ(lines(log::Level::Error)[0].find("starting with defaults"), std::string::npos);
    ASSERT_EQ(lines(log::Level::Warning).size(), 1u);
    EXPECT_NE(lines(log::Level::Warning)[0].find("loaded the backup " + backup().string()),
              std::string::npos)
        << lines(log::Level::Warning)[0];
    EXPECT_EQ(readText(file().string() + ".corrupt"), damaged) << "kept for inspection";

    // The next save does not put the damaged or the recovered state in place of the backup,
    // and the one after it keeps the file of the save before.
    store.setInt("level", 4);
    // The file now holds 4 and the backup still 2. Had this save moved something else into the
    // backup, damaging the file next would not bring back 2.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(restart().getInt("level"), 4);
    writeText(file(), "#");
    EXPECT_EQ(restart().getInt("level"), 2);
    store.setInt("level", 5);
    // The restart above moved the "#" file aside, so this save finds no file to keep. Only the
    // second save has one, the file with level 5, and makes it the backup. That is also why save()
    // has to write although nothing has changed since the first.
    ASSERT_TRUE(store.save());
    ASSERT_TRUE(store.save());
    writeText(file(), "");
    // The emptied file is rejected and 5 comes from the backup.
    EXPECT_EQ(restart().getInt("level"), 5);
  }
}

TEST_F(DamagedProgressTest, AMissingFileOrABadEntryIsTakenFromTheBackup) {
  saveThreeTimes();
  // A file that is gone is no damage, so the recovery is told by a warning alone, with no error.
  fs::remove(file());
  PreferenceStore& store = restart();
  EXPECT_EQ(store.getInt("level"), 2);
  EXPECT_TRUE(lines(log::Level::Error).empty());
  ASSERT_EQ(lines(log::Level::Warning).size(), 1u);
  EXPECT_NE(lines(log::Level::Warning)[0].find("loaded the backup " + backup().string()),
            std::string::npos);

  fs::remove_all(m_dir);
  fs::create_directories(m_dir);
  saveThreeTimes();
  // "level" has a text where an int belongs and is the one bad entry; "coins" is valid, and "name"
  // is absent altogether.
  writeText(file(), R"({"format":1,"values":{"level":{"int":"3"},"coins":{"int":300}}})");
  PreferenceStore& partial = restart();
  EXPECT_EQ(partial.getInt("level"), 2) << "the bad entry comes from the backup";
  EXPECT_EQ(partial.getInt("coins"), 300) << "the good entries stay";
  // Only an entry that is present but bad is looked up in the backup. An absent one counts as
  // deleted, or else deleted keys would return from the older file.
  EXPECT_FALSE(partial.hasKey("name"));
  EXPECT_TRUE(lines(log::Level::Error).empty());
  EXPECT_EQ(lines(log::Level::Warning).size(), 2u);
  // The file as a whole was accepted, so it is not moved aside.
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(DamagedProgressTest, ABackupIsASecondNameForTheReplacedFile) {
  PreferenceStore& store = restart();
  store.setInt("level", 1);
  ASSERT_TRUE(store.save());
  // The first save has no earlier file to keep, so there is no backup until the second.
  EXPECT_FALSE(fs::exists(backup())) << "nothing was replaced yet";
  struct stat before {};
  // Remembers the inode, which identifies the file itself whatever name it has later.
  ASSERT_EQ(::stat(file().c_str(), &before), 0);
  store.setInt("level", 2);
  ASSERT_TRUE(store.save());
  struct stat kept {};
  ASSERT_EQ(::stat(backup().c_str(), &kept), 0);
  EXPECT_EQ(kept.st_ino, before.st_ino) << "the old file itself, not a copy";
  EXPECT_EQ(restart().getInt("level"), 2);
  // Two saves and a restart leave just the file and its backup, with no temporary file.
  for (const auto& entry : fs::directory_iterator(m_dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == PreferenceStore::FileName || name == PreferenceStore::BackupFileName)
        << name;
  }

  // Both damaged: defaults, as before there was a backup.
  writeText(file(), "{");
  writeText(backup(), "{");
  m_lines.clear();
  EXPECT_EQ(restart().size(), 0u);
  // Two damaged files still give a single error, which now does announce the defaults.
  ASSERT_EQ(lines(log::Level::Error).size(), 1u);
  EXPECT_NE(lines(log::Level::Error)[0].find("starting with defaults"), std::string::npos);
}

// Moving a file aside never overwrites an earlier one: the first takes .corrupt and the following
// ones take .corrupt.1 and .corrupt.2.
TEST_F(PreferenceStoreTest, EarlierDamagedFilesAreKept) {
  for (const char* text : {"first", "second", "third"}) {
    writeText(file(), text);
    restart();
  }
  EXPECT_EQ(readText(file().string() + ".corrupt"), "first");
  EXPECT_EQ(readText(file().string() + ".corrupt.1"), "second");
  EXPECT_EQ(readText(file().string() + ".corrupt.2"), "third");
  EXPECT_EQ(lines(log::Level::Error).size(), 3u);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAside) {
  // A folder under the file's name cannot be read as a file by any user, so this works without
  // changing permissions. It can still be renamed, which clears the way for the save below.
  fs::create_directories(file() / "inside");
  PreferenceStore& store = restart();
  ASSERT_EQ(lines(log::Level::Error).size(), 1u);
  EXPECT_NE(lines(log::Level::Error)[0].find("cannot be read"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(file().string() + ".corrupt"));
  store.setInt("a", 1);
  EXPECT_TRUE(store.save());
  EXPECT_EQ(restart().getInt("a"), 1);
}

TEST_F(PreferenceStoreTest, TruncatedFileNeverLoadsHalfway) {
  PreferenceStore& store = restart();
  store.setInt("coins", 1234);
  store.setFloat("sensitivity", 0.65f);
  store.setString("name", "line\none");
  ASSERT_TRUE(store.save());
  const std::string full = readText(file());
  const auto expectedKeys = store.keys();

  int rejected = 0;
  // Tries every length short of the full file, including the empty one.
  for (std::size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_lines.clear();
    writeText(file(), full.substr(0, length));
    PreferenceStore& loaded = restart();
    // No values means the cut was noticed, and then there has to be an error. Anything else must
    // be the complete content, since a part of it would look like a valid but older or smaller
    // state.
    if (loaded.size() == 0) {
      EXPECT_EQ(lines(log::Level::Error).size(), 1u);
      ++rejected;
    } else {
      EXPECT_EQ(loaded.keys(), expectedKeys);
      EXPECT_EQ(loaded.getInt("coins"), 1234);
      EXPECT_EQ(loaded.getString("name"), "line\none");
    }
  }
  // At most two lengths may still load, such as a file that only lacks white space at its end.
  EXPECT_GE(rejected, static_cast<int>(full.size()) - 2);
}

TEST_F(PreferenceStoreTest, BadEntriesAreSkippedAndTheRestKept) {
  // The entries after "good" fail one by one: wrong types, a fraction, one step beyond either end
  // of the int range, a bare value, two kinds or none, an unknown kind, a float too large and
  // invalid hex. "min" sits exactly on the lower limit and is accepted.
  writeText(file(), R"({"format":1,"values":{
      "good":{"int":5},
      "text":{"int":"5"},
      "fraction":{"int":1.5},
      "tooBig":{"int":2147483648},
      "tooSmall":{"int":-2147483649},
      "bare":5,
      "two":{"int":1,"float":2},
      "none":{},
      "unknown":{"bool":true},
      "hugeFloat":{"float":1e300},
      "word":{"float":"fast"},
      "notText":{"string":7},
      "badHex":{"bytes":"zz"},
      "ok":{"string":"kept"},
      "min":{"int":-2147483648}},
      "hexValues":{"nothex":{"int":1},"6b":{"float":2}}})");
  PreferenceStore& store = restart();
  EXPECT_TRUE(lines(log::Level::Error).empty());
  // Twelve bad entries under "values" and the key "nothex" make 13, one warning each.
  EXPECT_EQ(lines(log::Level::Warning).size(), 13u);
  // The key "6b" is hex for "k". The list comes sorted by name and not in file order.
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"good", "k", "min", "ok"}));
  EXPECT_EQ(store.getInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getFloat("k"), 2.f);
  EXPECT_TRUE(fs::exists(file()));
  // Skipping entries does not count as a change, so a save on pause would not rewrite the file and
  // drop them.
  EXPECT_FALSE(store.isDirty());
}

TEST_F(PreferenceStoreTest, MissingFileOrFolderStartsEmpty) {
  PreferenceStore& store = restart();
  EXPECT_EQ(store.size(), 0u);
  // A first start is normal, so the missing file is a warning that names the path, not an error.
  ASSERT_EQ(lines(log::Level::Warning).size(), 1u);
  EXPECT_NE(lines(log::Level::Warning)[0].find(file().string()), std::string::npos);
  EXPECT_TRUE(lines(log::Level::Error).empty());

  const fs::path nested = m_dir / "not" / "yet" / "there";
  PreferenceStore deep;
  // open() creates the missing folders, all three levels at once, and reports success although
  // there is no file yet.
  EXPECT_TRUE(deep.open(nested.string()));
  EXPECT_EQ(deep.path(), (nested / "prefs.json").string());
  deep.setInt("a", 3);
  ASSERT_TRUE(deep.save());
  deep.reload();
  EXPECT_EQ(deep.getInt("a"), 3);

  // The folder vanishing while the game runs does not lose the next save.
  fs::remove_all(m_dir / "not");
  // The store has no unsaved change at this point; save() writes regardless, and creates the
  // folders again.
  EXPECT_TRUE(deep.save());
  EXPECT_TRUE(fs::exists(nested / "prefs.json"));
}

TEST_F(PreferenceStoreTest, FolderThatCannotExistKeepsValuesInMemory) {
  // A regular file in place of the parent keeps the folder from being created, whatever rights the
  // user has.
  writeText(m_dir / "plainfile", "x");
  PreferenceStore store;
  EXPECT_FALSE(store.open((m_dir / "plainfile" / "sub").string()));
  EXPECT_EQ(lines(log::Level::Error).size(), 1u);
  store.setInt("a", 1);
  EXPECT_EQ(store.getInt("a"), 1);
  EXPECT_FALSE(store.save());
  // A failed save must leave the store dirty, or a later saveIfDirty() would skip the values.
  EXPECT_TRUE(store.isDirty());
  EXPECT_EQ(lines(log::Level::Error).size(), 2u);

  // A store that was never opened holds values too but has nowhere to write them. The error count
  // goes on from the two above: the failed open and the failed save.
  PreferenceStore unbound;
  unbound.setInt("a", 1);
  EXPECT_FALSE(unbound.save());
  EXPECT_EQ(lines(log::Level::Error).size(), 3u);
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsTheOldFileAndStaysDirty) {
  PreferenceStore& store = restart();
  store.setInt("coins", 1);
  ASSERT_TRUE(store.save());
  const std::string before = readText(file());

  // Occupies the name of the temporary file with a folder. It has content, so it cannot be opened
  // for writing and a simple remove does not clear it either.
  fs::create_directories(file().string() + ".tmp/blocker");
  store.setInt("coins", 2);
  m_lines.clear();
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(store.isDirty());
  ASSERT_EQ(lines(log::Level::Error).size(), 1u);
  EXPECT_NE(lines(log::Level::Error)[0].find(file().string()), std::string::npos);
  // The failure comes before the replacing step, so the old file is untouched while memory keeps
  // the new value.
  EXPECT_EQ(readText(file()), before);
  EXPECT_EQ(store.getInt("coins"), 2);
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFileIsIgnored) {
  PreferenceStore& store = restart();
  store.setInt("coins", 7);
  ASSERT_TRUE(store.save());
  // What a run killed in the middle of a save leaves behind: the real file is still the old one,
  // complete.
  writeText(file().string() + ".tmp", "{half a sa");
  m_lines.clear();
  EXPECT_EQ(restart().getInt("coins"), 7);
  // Even a warning would be wrong here, since nothing was lost; opening only removes the leftover.
  EXPECT_TRUE(m_lines.empty());
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(PreferenceStoreTest, PauseSaveWritesOnlyWhenSomethingChanged) {
  PreferenceStore& store = restart();
  // With nothing to write the answer is still true, because there was no failure, and no file
  // appears.
  EXPECT_TRUE(store.saveIfDirty());
  EXPECT_FALSE(fs::exists(file()));
  store.setInt("a", 1);
  EXPECT_TRUE(store.saveIfDirty());
  EXPECT_FALSE(store.isDirty());
  EXPECT_EQ(restart().getInt("a"), 1);
}

TEST_F(PreferenceStoreTest, ProcessStoreResetsInPlace) {
  // Code may hold on to this reference, so a reset has to empty and reopen the same object instead
  // of making a new one.
  PreferenceStore& first = preferences();
  resetPreferencesForTest(m_dir.string());
  preferences().setInt("a", 1);
  ASSERT_TRUE(preferences().save());

  resetPreferencesForTest((m_dir / "other").string());
  EXPECT_EQ(&preferences(), &first);
  // The value was saved in the first folder; seeing it here would mean that the reset kept old
  // values in memory.
  EXPECT_FALSE(preferences().hasKey("a"));
  EXPECT_EQ(preferences().path(), (m_dir / "other" / "prefs.json").string());

  resetPreferencesForTest(m_dir.string());
  EXPECT_EQ(preferences().getInt("a"), 1);
  // An empty folder name unbinds the store, so the process-wide object no longer points into the
  // folder that TearDown deletes.
  resetPreferencesForTest("");
  EXPECT_TRUE(preferences().path().empty());
  EXPECT_EQ(preferences().size(), 0u);
}

// The text ends in its number and can be rebuilt from it, so a string from another save is
// noticed. For example 97 gives "97" alone, and 98 gives 40 x's followed by "98".
std::string textOfGeneration(std::int32_t generation) {
  // Growing and shrinking text moves the file size around between saves.
  return std::string(static_cast<std::size_t>(generation % 97) * 40, 'x') +
         std::to_string(generation);
}

// Child process body: saves ever newer generations of the same keys until it is killed, and
// reports each finished save with one byte on `done`.
[[noreturn]] void runWriter(const std::string& folder, int keyCount, int done) {
  // The child has only a copy of the fixture's sink and lines, which the parent never sees.
  log::setEnabled(false);
  PreferenceStore store;
  store.open(folder);
  // Goes on from the generation in the file, so the numbers keep rising over all rounds.
  std::int32_t generation = store.getInt("gen", 0);
  for (;;) {
    ++generation;
    for (int i = 0; i < keyCount; ++i) store.setInt("k" + std::to_string(i), generation);
    store.setFloat("f", static_cast<float>(generation) + 0.5f);
    store.setString("s", textOfGeneration(generation));
    // Every key carries the same generation before the save, which lets the reader recognise a
    // mixture of two saves.
    store.setInt("gen", generation);
    // _exit ends the child without running the exit handlers and destructors it inherited from the
    // test process. The code 2 appears in the parent's message.
    if (!store.save()) ::_exit(2);
    // Written only after save() has returned, so a byte in the pipe stands for a save that must
    // survive the kill.
    if (::write(done, "s", 1) != 1) ::_exit(0);
  }
}

// Waits for the writer's next finished save; false when it does not come within 120 s. A save
// ends in two fsyncs, which a disk busy with other builds can hold up for seconds, so the bound
// only catches a writer that stopped.
bool awaitSave(int done) {
  pollfd ready{done, POLLIN, 0};
  char byte = 0;
  // A writer that has exited also ends the poll, but then the read returns 0 bytes and the result
  // is false.
  return ::poll(&ready, 1, 120'000) == 1 && ::read(done, &byte, 1) == 1;
}

TEST_F(PreferenceStoreTest, KillDuringSaveAlwaysLeavesACompleteFile) {
  constexpr int KeyCount = 2000;
  // At least MinRounds rounds, then more until a kill has landed inside a save (the writer's
  // temporary file was left behind), up to MaxRounds.
  constexpr int MinRounds = 30;
  constexpr int MaxRounds = 300;
  using Clock = std::chrono::steady_clock;
  // A fixed seed repeats the same choices; where the kills land still depends on the timing of the
  // machine.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> savesBeforeKill(0, 2);
  // Reaches beyond one whole save, so some kills fall just after the file is replaced or into the
  // following save.
  std::uniform_real_distribution<double> partOfASave(0.0, 1.2);

  // The kill lands a random way into a save, whatever the speed of this build and disk.
  std::chrono::microseconds saveTime{2000};
  // The lowest generation the file may hold: the one found in the last round plus the saves
  // reported since then.
  std::int32_t acknowledged = 0;
  std::int32_t lastGeneration = 0;
  int killedMidSave = 0;
  int round = 0;
  // Goes on past MinRounds only while no kill has hit a save, and gives up at MaxRounds.
  for (; round < MinRounds || (killedMidSave == 0 && round < MaxRounds); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      // Never returns, so the child cannot run on into the parent's part of the loop.
      runWriter(m_dir.string(), KeyCount, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);

    // The first round waits for two saves because the time of a save is measured between two
    // reports. Later rounds may wait for none and kill the writer while it is starting up.
    const int saves = round == 0 ? 2 : savesBeforeKill(random);
    auto previous = Clock::now();
    bool writerAlive = true;
    for (int i = 0; i < saves && writerAlive; ++i) {
      writerAlive = awaitSave(pipeEnds[0]);
      const auto now = Clock::now();
      // The first interval is left out, since it also contains the start of the child and its
      // loading of the file.
      if (i > 0) saveTime = std::chrono::duration_cast<std::chrono::microseconds>(now - previous);
      previous = now;
      acknowledged += writerAlive ? 1 : 0;
    }
    // With a save time of 2000 microseconds and a factor of 0.5 the kill comes 1 millisecond after
    // the last report.
    const auto delay =
        std::chrono::duration_cast<std::chrono::nanoseconds>(saveTime * partOfASave(random));
    // The nanoseconds of a timespec must stay below one second, which the remainder ensures.
    const timespec pause{0, static_cast<long>(delay.count() % 1'000'000'000)};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    ::close(pipeEnds[0]);
    int status = 0;
    // Once the child has been collected nothing writes to the folder any more, so the checks below
    // see a fixed state.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checked only now so that a stopped writer has been killed and collected before the test
    // gives up.
    ASSERT_TRUE(writerAlive) << "the writer stopped saving";
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself with " << WEXITSTATUS(status);
    // Has to be looked at before a store is opened, because opening removes the leftover file.
    if (fs::exists(file().string() + ".tmp")) ++killedMidSave;

    m_lines.clear();
    PreferenceStore store;
    ASSERT_TRUE(store.open(m_dir.string()));
    EXPECT_TRUE(lines(log::Level::Error).empty()) << lines(log::Level::Error).front();
    ASSERT_FALSE(fs::exists(file().string() + ".corrupt"));
    // No generation means that the kill came before the first save was complete. That is allowed
    // only while no save has been reported.
    if (!store.hasKey("gen")) {
      EXPECT_EQ(store.size(), 0u);
      EXPECT_EQ(acknowledged, 0) << "a finished save was lost";
      continue;
    }
    // Every save the writer reported as finished is in the file.
    const std::int32_t generation = store.getInt("gen");
    // The file may be ahead of the reports, as the kill can fall between the end of a save and the
    // reading of its byte.
    EXPECT_GE(generation, acknowledged);
    EXPECT_GE(generation, lastGeneration);
    // The next writer starts from this number. With 7 in the file and two reports in the next
    // round, at least 9 is expected then.
    acknowledged = generation;
    lastGeneration = generation;

    // The numbered keys plus "gen", "f" and "s", 2003 in all.
    ASSERT_EQ(store.size(), static_cast<std::size_t>(KeyCount) + 3);
    int mismatched = 0;
    for (int i = 0; i < KeyCount; ++i)
      mismatched += store.getInt("k" + std::to_string(i), -1) != generation;
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(store.getFloat("f"), static_cast<float>(generation) + 0.5f);
    EXPECT_EQ(store.getString("s"), textOfGeneration(generation));

    // The backup is whole too, one save older or the same.
    const fs::path backup = m_dir / PreferenceStore::BackupFileName;
    // There is none until a save has replaced an earlier file.
    if (!fs::exists(backup)) continue;
    // Opened in a folder by itself under the normal file name, so that it is read as the main file
    // and no second file can stand in if it is damaged.
    const fs::path alone = m_dir / "backup-alone";
    fs::remove_all(alone);
    fs::create_directories(alone);
    fs::copy_file(backup, alone / PreferenceStore::FileName);
    PreferenceStore older;
    ASSERT_TRUE(older.open(alone.string()));
    EXPECT_TRUE(lines(log::Level::Error).empty()) << lines(log::Level::Error).front();
    EXPECT_LE(older.getInt("gen"), generation);
    // Equal when the kill came after the current file was kept as the backup but before the new
    // one took its place; otherwise one behind.
    EXPECT_GE(older.getInt("gen"), generation - 1);
    EXPECT_EQ(older.getString("s"), textOfGeneration(older.getInt("gen")));
  }
  // Shows that the rounds made real progress and did not pass on empty folders.
  EXPECT_GE(lastGeneration, 2);
  // Without a kill inside a save the rounds above proved nothing about a cut-short save.
  EXPECT_GT(killedMidSave, 0) << "no kill landed inside a save in " << round << " rounds";
  // Puts the figures into the test report, where they show how many kills really hit a save.
  RecordProperty("rounds", round);
  RecordProperty("killedMidSave", killedMidSave);
  RecordProperty("lastGeneration", lastGeneration);
}

} // namespace
} // namespace engine

/*
 * Checks whole-file reading and writing, the rules for file names, and the folders the game keeps
 * its data in. Each test works in a temporary folder of its own that is deleted afterwards.
 * Failures are expected as return values together with logged errors, not as exceptions. The
 * folder tests change process-wide settings, namely the data folder and the preference store.
 */
#include "engine/platform/files.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/app_folders.h"
#include "engine/prefs/preference_store.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // A folder of this process's own: test processes run side by side.
    std::string pattern = (fs::temp_directory_path() / "vantorel-files-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // string and becomes the path of the new folder.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }
  void TearDown() override {
    fs::remove_all(m_root);
    WorldTest::TearDown();
  }
  std::string at(const std::string& name) const { return (m_root / name).string(); }
  fs::path m_root;
};

TEST_F(FilesTest, WriteReadReplaceAndMissing) {
  const std::string path = at("sub/dir/data.bin");
  EXPECT_FALSE(Files::exists(path));
  // The zero in the middle and the 255 show that content is handled as bytes and does not end at a
  // NUL.
  Files::Bytes first = {1, 2, 3, 0, 255};
  ASSERT_TRUE(Files::writeAllBytes(path, first)) << "parent folders are created";
  EXPECT_TRUE(Files::exists(path));
  EXPECT_EQ(Files::readAllBytes(path), first);
  ASSERT_TRUE(Files::writeAllBytes(path, {9}));
  EXPECT_EQ(Files::readAllBytes(path), Files::Bytes{9}) << "a rewrite replaces the whole content";
  ASSERT_TRUE(Files::writeAllBytes(path, {}));
  // An empty file gives an engaged, empty result, which is distinct from the nullopt of a failed
  // read.
  EXPECT_EQ(Files::readAllBytes(path), Files::Bytes{});
  int leftovers = 0;
  // Counts whatever lies beside the target after three writes.
  for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
    leftovers += e.path().filename() != "data.bin";
  EXPECT_EQ(leftovers, 0) << "no temp files stay behind";

  testing::LogCapture log;
  EXPECT_EQ(Files::readAllBytes(at("missing")), std::nullopt);
  EXPECT_FALSE(Files::exists(m_root.string())) << "a folder is not a file";
  EXPECT_EQ(Files::readAllBytes(m_root.string()), std::nullopt);
  EXPECT_FALSE(Files::writeAllBytes(m_root.string(), {1})) << "cannot replace a folder";
  EXPECT_FALSE(Files::writeAllBytes("", {1}));
  ASSERT_TRUE(Files::writeAllText(at("big"), std::string(100, 'a')));
  // The file has 100 bytes and the cap is 99, so the read is refused as a whole instead of being
  // cut short.
  EXPECT_EQ(Files::readAllBytes(at("big"), 99), std::nullopt) << "the size cap holds";
  // The three failed reads and two failed writes above each have to log; the exists() check is not
  // counted.
  EXPECT_GE(log.errors().size(), 5u);
}

TEST_F(FilesTest, JoinAndPlainNames) {
  struct JoinCase {
    std::string a, b, expected;
  };
  // Exactly one slash joins the parts, whether neither, one or both bring their own. An empty part
  // adds no slash.
  for (auto& [a, b, expected] :
       {JoinCase{"a", "b", "a/b"}, JoinCase{"a/", "b", "a/b"}, JoinCase{"a", "/b", "a/b"},
        JoinCase{"a/", "/b", "a/b"}, JoinCase{"", "b", "b"}, JoinCase{"a", "", "a"}})
    EXPECT_EQ(Files::join(a, b), expected) << a << " + " << b;

  struct NameCase {
    std::string name;
    bool plain;
  };
  // Only the exact names "." and ".." are refused, so "..hidden" passes. Both kinds of slash count
  // as separators. The name with a NUL is built with an explicit length of 3, since otherwise it
  // would end after the "a" and be plain.
  for (auto& [name, plain] :
       {NameCase{"RemoteSelfAdsXMLData", true}, NameCase{"icon_3.png", true},
        NameCase{"..hidden", true}, NameCase{"", false}, NameCase{".", false},
        NameCase{"..", false}, NameCase{"../prefs.json", false}, NameCase{"a/b", false},
        NameCase{"/etc/passwd", false}, NameCase{"..\\x", false},
        NameCase{std::string("a\0b", 3), false}, NameCase{std::string(255, 'n'), true},
        NameCase{std::string(256, 'n'), false}})
    EXPECT_EQ(Files::isPlainFileName(name), plain) << name.substr(0, 40);
}

TEST_F(FilesTest, EveryPlainNameCanBeCreated) {
  // The longest plain name is a file the system takes; one byte more it would refuse.
  EXPECT_TRUE(Files::writeAllText(at(std::string(255, 'n')), "x"));
  // The limit is 255 bytes, so this is the first length that is refused.
  EXPECT_FALSE(Files::isPlainFileName(std::string(256, 'n')));
}

TEST_F(FilesTest, FoldersLiveInsideTheDataFolder) {
  AppFolders::setDataFolder(at("data"));
  EXPECT_EQ(AppFolders::persistentDataPath(), at("data"));
  auto dataPath = fs::path(AppFolders::dataPath());
  // Callers may go one level up from dataPath, so it has to be a subfolder and not the data folder
  // itself.
  EXPECT_EQ(dataPath.parent_path().string(), at("data"))
      << "caches built from its parent stay inside";
  EXPECT_TRUE(fs::is_directory(dataPath));
  auto cache = fs::path(AppFolders::temporaryCachePath());
  EXPECT_EQ(cache.parent_path().string(), at("data"));
  EXPECT_EQ(AppFolders::cacheFile("RemoteSelfAdsXMLData"),
            (cache / "RemoteSelfAdsXMLData").string());
}

TEST_F(FilesTest, CacheFileRefusesADownloadedNameThatLeavesTheFolder) {
  AppFolders::setDataFolder(at("data"));
  testing::LogCapture log;
  // An empty name and ".." would name a folder instead of a file; the others carry a separator
  // that leads out of the cache folder or below it.
  for (std::string name : {"../prefs.json", "../../etc/passwd", "/abs", "sub/file", "", ".."})
    EXPECT_EQ(AppFolders::cacheFile(name), std::nullopt) << name;
  EXPECT_TRUE(log.contains(log::Level::Error, "refusing cache file name \"../prefs.json\""));
}

TEST_F(FilesTest, FoldersFollowThePreferenceStoreUntilBound) {
  // With no data folder set, the path comes from the folder of the preference store. An explicit
  // setDataFolder then wins, even though the store stays bound.
  resetPreferencesForTest(at("prefs-folder"));
  ASSERT_FALSE(preferences().path().empty());
  EXPECT_EQ(AppFolders::persistentDataPath(), at("prefs-folder"));
  AppFolders::setDataFolder(at("bound"));
  EXPECT_EQ(AppFolders::persistentDataPath(), at("bound"));
  // The store belongs to the process, so it is unbound before TearDown deletes the folder it
  // points to.
  resetPreferencesForTest("");
}

TEST_F(FilesTest, StreamingAssetsAreTheContentsPackagedFolder) {
  EXPECT_EQ(fs::path(AppFolders::streamingAssetsPath()).filename(), "streaming");
}

} // namespace
} // namespace engine

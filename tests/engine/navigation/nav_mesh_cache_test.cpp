/*
 * Checks where NavigationWorld::build() takes its mesh from: a fresh build, the meshes kept in
 * memory or the files in the cache folder. The fixture gives each test a data folder of its own
 * and the floor and wall of the navigation tests; forgetMemory() drops the in-memory state so that
 * the next build has to turn to the disk. Most tests build, change one thing, build again and
 * compare meshSource() and the paths found. The last test needs no world and checks the key
 * computed from the mesh input.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_settings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using Source = NavigationWorld::MeshSource;

// The floor and wall of the navigation tests, with a cache folder of this process's own.
class NavMeshCacheTest : public WorldTest {
public:
  void SetUp() override {
    WorldTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "vantorel-navcache-XXXXXX").string();
    // mkdtemp() replaces the X characters in the buffer it is given, so it needs a writable
    // string, and m_root is taken from that string only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    AppFolders::setDataFolder(m_root.string());
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    m_wall = staticBox("Wall", {-2, 1, 0}, {16, 2, 1});
  }
  void TearDown() override {
    // The world is torn down before its folder is removed.
    WorldTest::TearDown();
    fs::remove_all(m_root);
  }
  GameObject* staticBox(const std::string& name, glm::vec3 p, glm::vec3 size) {
    GameObject* o = world().createObject(name);
    o->transform().setPosition(p);
    auto* b = o->add<BoxCollider>();
    b->setSize(size);
    b->setStatic(true);
    return o;
  }
  NavigationWorld& nav() { return *World::get().system<NavigationWorld>(); }
  // A new process: nothing kept in memory, the cache folder as it is.
  void forgetMemory() { nav().reset(); }
  // Lists only files whose names start with navmesh-, in no particular order. The iterator throws
  // if the folder does not exist, so callers build a mesh first.
  std::vector<fs::path> cacheFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(AppFolders::temporaryCachePath()))
      if (e.path().filename().string().rfind("navmesh-", 0) == 0) out.push_back(e.path());
    return out;
  }
  // Around the wall and back: a path that depends on the whole mesh.
  std::vector<glm::vec3> paths() {
    // The two paths cross between the sides of the wall in opposite directions and are joined into
    // one list, so a single comparison covers both.
    auto there = nav().findPath({-5, 0, -5}, {-5, 0, 5});
    auto back = nav().findPath({8, 0, 8}, {-9, 0, -9});
    there.insert(there.end(), back.begin(), back.end());
    return there;
  }
  fs::path m_root;
  // Kept so that tests can move or resize the wall; it belongs to the current world and is set
  // again by each SetUp().
  GameObject* m_wall = nullptr;
};

TEST_F(NavMeshCacheTest, RepeatLoadsUseMemoryThenDiskAndFindTheSamePaths) {
  ASSERT_TRUE(nav().build());
  EXPECT_EQ(nav().meshSource(), Source::Built);
  ASSERT_EQ(cacheFiles().size(), 1u);
  const int polygons = nav().polygonCount();
  const auto built = paths();
  // Guards the comparisons below: two empty results would be equal as well.
  ASSERT_GT(built.size(), 4u);

  ASSERT_TRUE(nav().build());
  EXPECT_EQ(nav().meshSource(), Source::Memory);
  EXPECT_EQ(nav().polygonCount(), polygons);
  EXPECT_EQ(paths(), built);

  // With memory dropped, only the file written by the first build can supply the mesh.
  forgetMemory();
  EXPECT_EQ(nav().meshSource(), Source::None);
  ASSERT_TRUE(nav().build());
  EXPECT_EQ(nav().meshSource(), Source::Disk);
  EXPECT_EQ(nav().polygonCount(), polygons);
  EXPECT_EQ(paths(), built);
  // The disk load is now kept in memory too.
  ASSERT_TRUE(nav().build());
  EXPECT_EQ(nav().meshSource(), Source::Memory);
  EXPECT_EQ(cacheFiles().size(), 1u);
}

TEST_F(NavMeshCacheTest, MemoryKeepsOnlyTheLatestMeshesAndTheDiskTheRest) {
  // Each i shifts the wall by half a unit, from x = -2 to x = 0, which gives five different
  // meshes.
  auto placeWall = [&](int i) { m_wall->transform().setPosition({-2.0f + 0.5f * i, 1, 0}); };
  for (int i = 0; i < 5; ++i) {
    placeWall(i);
    ASSERT_TRUE(nav().build());
    EXPECT_EQ(nav().meshSource(), Source::Built) << i;
  }
  EXPECT_EQ(cacheFiles().size(), 5u);
  // The four latest meshes are still in memory. These builds add no new mesh, so none of them
  // pushes out another before its turn.
  for (int i : {4, 3, 2, 1}) {
    placeWall(i);
    ASSERT_TRUE(nav().build());
    EXPECT_EQ(nav().meshSource(), Source::Memory) << i;
  }
  // The oldest one was let go from memory when the fifth was built.
  placeWall(0);
  // Wall position 0 was built first, and its file is still there, so it is loaded and not built
  // again.
  ASSERT_TRUE(nav().build());
  EXPECT_EQ(nav().meshSource(), Source::Disk);
}

TEST_F(NavMeshCacheTest, AChangedMapOrSettingBuildsAnotherMesh) {
  struct Case {
    const char* name;
    std::function<void(NavMeshCacheTest&)> change;
  };
  // Each case changes one input of the mesh: the place or size of a collider, the number of
  // colliders, or a build setting taken from a scene object.
  const std::vector<Case> cases = {
      {"a moved wall",
       [](NavMeshCacheTest& t) {
         t.m_wall->transform().setPosition({-1, 1, 0});
       }},
      {"a wider wall",
       [](NavMeshCacheTest& t) {
         t.m_wall->get<BoxCollider>()->setSize({17, 2, 1});
       }},
      {"a new box",
       [](NavMeshCacheTest& t) {
         t.staticBox("Crate", {5, 0.5f, 5}, {1, 1, 1});
       }},
      {"a wider agent",
       [](NavMeshCacheTest&) {
         World::get().createObject("Settings")->add<NavMeshSettings>()->agentRadius = 1.0f;
       }},
      {"a finer cell",
       [](NavMeshCacheTest&) {
         World::get().createObject("Settings")->add<NavMeshSettings>()->cellSize = 0.25f;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a new world and an empty cache folder. The calls stay paired with the
    // SetUp() before the test body and the TearDown() after it.
    TearDown();
    SetUp();
    ASSERT_TRUE(nav().build());
    // Also shows that nothing from the previous case was carried over, or the mesh would come from
    // memory.
    ASSERT_EQ(nav().meshSource(), Source::Built);
    const auto before = paths();
    c.change(*this);
    // The old mesh is in memory and on disk; neither may stand in for the new geometry.
    ASSERT_TRUE(nav().build());
    EXPECT_EQ(nav().meshSource(), Source::Built);
    const auto changed = paths();
    // The change has to show in the paths, otherwise the test could not tell the new mesh from the
    // old one.
    EXPECT_NE(changed, before);
    // The new mesh gets a file of its own beside the old one.
    EXPECT_EQ(cacheFiles().size(), 2u);
    forgetMemory();
    ASSERT_TRUE(nav().build());
    EXPECT_EQ(nav().meshSource(), Source::Disk);
    // Loaded from disk, the result must match the changed geometry and not the first file.
    EXPECT_EQ(paths(), changed);
  }
}

TEST_F(NavMeshCacheTest, ADamagedCacheFileIsRefusedAndBuiltAgain) {
  struct Case {
    const char* name;
    std::function<void(Files::Bytes&)> damage;
  };
  // By the names of the cases, the header takes the first 32 bytes, with the key at byte 16, and
  // the hash stands at the end. Flipping a single bit must be noticed, as must a file that is one
  // byte too long. The random generators have fixed seeds, so the garbage is the same in each run.
  const std::vector<Case> cases = {
      {"empty", [](Files::Bytes& b) { b.clear(); }},
      {"cut to the header", [](Files::Bytes& b) { b.resize(32); }},
      {"cut in half", [](Files::Bytes& b) { b.resize(b.size() / 2); }},
      {"one byte short", [](Files::Bytes& b) { b.pop_back(); }},
      {"one byte more", [](Files::Bytes& b) { b.push_back(0); }},
      {"a changed payload byte", [](Files::Bytes& b) { b[b.size() / 2] ^= 0x40; }},
      {"a changed hash", [](Files::Bytes& b) { b.back() ^= 1; }},
      {"another key", [](Files::Bytes& b) { b[16] ^= 1; }},
      {"garbage of the same size",
       [](Files::Bytes& b) {
         std::mt19937 rng(5);
         for (auto& x : b) x = static_cast<uint8_t>(rng());
       }},
      {"a valid header over garbage",
       [](Files::Bytes& b) {
         std::mt19937 rng(6);
         for (size_t i = 32; i < b.size(); ++i) b[i] = static_cast<uint8_t>(rng());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(nav().build());
    const auto built = paths();
    auto files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);
    auto bytes = Files::readAllBytes(files[0].string());
    ASSERT_TRUE(bytes);
    c.damage(*bytes);
    ASSERT_TRUE(Files::writeAllBytes(files[0].string(), *bytes));
    // Without this the mesh would come from memory and the damaged file would not be read.
    forgetMemory();
    LogCapture log;
    ASSERT_TRUE(nav().build());
    // A damaged file costs a warning and a fresh build; build() itself still succeeds.
    EXPECT_EQ(nav().meshSource(), Source::Built);
    EXPECT_TRUE(log.contains(log::Level::Warning, "ignoring the cached mesh"));
    EXPECT_EQ(paths(), built);
    // The rebuild replaced the file with a good one.
    forgetMemory();
    ASSERT_TRUE(nav().build());
    EXPECT_EQ(nav().meshSource(), Source::Disk);
    EXPECT_EQ(paths(), built);
  }
}

TEST_F(NavMeshCacheTest, AnUnwritableCacheOnlyCostsABuild) {
  // The cache folder's place is taken by a file: nothing can be written there.
  fs::remove_all(AppFolders::temporaryCachePath());
  // A plain file now has the name of the cache folder, so a path below it cannot be opened or
  // created.
  ASSERT_TRUE(Files::writeAllText((m_root / "cache").string(), "not a folder"));
  LogCapture log;
  ASSERT_TRUE(nav().build());
  EXPECT_EQ(nav().meshSource(), Source::Built);
  const auto built = paths();
  forgetMemory();
  // Neither memory nor disk has the mesh, so the second build does the full work again and must
  // reach the same paths.
  ASSERT_TRUE(nav().build());
  EXPECT_EQ(nav().meshSource(), Source::Built);
  EXPECT_EQ(paths(), built);
  // The failed write is logged as an error although build() returned true.
  EXPECT_FALSE(log.errors().empty());
}

TEST(NavMeshKey, EveryInputChangesTheKey) {
  const std::vector<glm::vec3> v = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  const std::vector<int> t = {0, 2, 1, 1, 2, 3};
  const NavMeshBuildSettings s;
  const uint64_t key = navigation_detail::meshKey(v, t, s);
  // The same input must give the same key, or no cached mesh could be found again.
  EXPECT_EQ(navigation_detail::meshKey(v, t, s), key);
  auto moved = v;
  // The key depends on the exact coordinate, however small the move.
  moved[3].y = 1e-6f;
  EXPECT_NE(navigation_detail::meshKey(moved, t, s), key);
  auto flipped = t;
  // Swapping two corners turns 0, 2, 1 into 0, 1, 2: the same triangle wound the other way.
  std::swap(flipped[1], flipped[2]);
  EXPECT_NE(navigation_detail::meshKey(v, flipped, s), key);
  EXPECT_NE(navigation_detail::meshKey(v, {0, 2, 1}, s), key);
  // Each entry changes one build setting. A setting added to NavMeshBuildSettings needs an entry
  // here to be covered.
  std::vector<std::function<void(NavMeshBuildSettings&)>> changes = {
      [](auto& x) { x.cellSize += 0.01f; },
      [](auto& x) { x.cellHeight += 0.01f; },
      [](auto& x) { x.agentHeight += 0.1f; },
      [](auto& x) { x.agentRadius += 0.1f; },
      [](auto& x) { x.agentMaxClimb += 0.1f; },
      [](auto& x) { x.agentMaxSlope += 1; },
      [](auto& x) { x.regionMinSize += 1; },
      [](auto& x) { x.regionMergeSize += 1; },
      [](auto& x) { x.edgeMaxLength += 1; },
      [](auto& x) { x.edgeMaxError += 0.1f; },
      [](auto& x) { x.vertsPerPoly -= 1; },
      [](auto& x) { x.detailSampleDistance += 1; },
      [](auto& x) { x.detailSampleMaxError += 0.1f; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    // Starts from the defaults each time, so exactly one setting differs from the key's input.
    NavMeshBuildSettings changed;
    changes[i](changed);
    EXPECT_NE(navigation_detail::meshKey(v, t, changed), key) << "setting " << i;
  }
}

} // namespace
} // namespace engine::testing

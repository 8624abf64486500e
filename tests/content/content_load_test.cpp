#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "tests/engine/scene/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each scene and template of the game's content in a world of its own, with its start-up
// hooks and a first frame run: what one file needs must not come from another one loaded before.
class ContentLoadTest : public ::testing::Test {
protected:
  void TearDown() override {
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(nullptr);
  }

  // A fresh world over a freshly opened content folder.
  static void freshWorld(const std::string& root = {}) {
    engine::RuntimeOptions options;
    options.contentRoot = root;
    ASSERT_TRUE(engine::startRuntime(options));
  }
  static engine::World& world() { return engine::World::get(); }
  static engine::Content& content() { return *world().content(); }
  static std::string firstOf(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : lines.front();
  }
};

TEST_F(ContentLoadTest, EverySceneLoadsInAFreshWorld) {
  freshWorld();
  const std::vector<std::string> names = content().sceneFiles();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    freshWorld();
    engine::testing::LogCapture log;
    const auto& list = content().sceneList();
    if (std::find(list.begin(), list.end(), name) != list.end()) {
      // A scene of the build list comes in the way the game switches to it.
      ASSERT_TRUE(world().loadScene(name));
      world().step(world().frameStep());
      EXPECT_EQ(world().activeScene().name, name);
    } else {
      // The scenes outside the build list are built by the tests that use them.
      auto desc = content().scene(name);
      ASSERT_NE(desc, nullptr);
      std::vector<const engine::ObjectDesc*> roots;
      for (const auto& r : desc->roots) roots.push_back(&r);
      auto built = engine::SceneBuilder::build(*desc, roots, nullptr);
      EXPECT_FALSE(built.roots.empty());
      EXPECT_TRUE(built.errors.empty()) << firstOf(built.errors);
      world().step(world().frameStep());
    }
    EXPECT_GT(world().objectCount(), 0u);
    EXPECT_TRUE(log.errors().empty()) << firstOf(log.errors());
  }
}

TEST_F(ContentLoadTest, EveryTemplateInstantiatesInAFreshWorld) {
  freshWorld();
  const std::vector<std::string> paths = content().templatePaths();
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    freshWorld();
    engine::testing::LogCapture log;
    auto tpl = content().loadTemplate(path);
    ASSERT_TRUE(tpl);
    EXPECT_NE(world().instantiate(tpl), nullptr);
    world().step(world().frameStep());
    EXPECT_TRUE(log.errors().empty()) << firstOf(log.errors());
  }
}

// A content folder of one scene and one template, each naming a component type nobody
// registered.
class UnknownComponentTest : public ContentLoadTest {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantorel-content-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    fs::create_directories(m_root / "scenes");
    fs::create_directories(m_root / "resources" / "Props");
    std::ofstream(m_root / "project.json") << R"({"scenes": ["Broken"]})";
    const char* object = R"({"name": "Crate", "components": [{"type": "NoSuchMover"}]})";
    std::ofstream(m_root / "scenes" / "Broken.scene.json") << R"({"objects": [)" << object << "]}";
    std::ofstream(m_root / "resources" / "Props" / "Crate.tpl.json")
        << R"({"object": )" << object << "}";
  }
  void TearDown() override {
    ContentLoadTest::TearDown();
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  // True when some line names both the file and the unknown type.
  static bool namesFileAndType(const std::vector<std::string>& lines, const fs::path& file) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(file.string()) != std::string::npos &&
             line.find("unknown component type \"NoSuchMover\"") != std::string::npos;
    });
  }

  fs::path m_root;
};

TEST_F(UnknownComponentTest, ASceneFailsNamingTheFileAndTheType) {
  freshWorld(m_root.string());
  engine::testing::LogCapture log;
  auto desc = content().scene("Broken");
  ASSERT_NE(desc, nullptr);
  const fs::path file = m_root / "scenes" / "Broken.scene.json";
  EXPECT_TRUE(namesFileAndType(desc->errors, file)) << firstOf(desc->errors);
  EXPECT_TRUE(namesFileAndType(log.errors(), file)) << firstOf(log.errors());

  // The scene still comes in, without the component it could not make.
  ASSERT_TRUE(world().loadScene("Broken"));
  world().step(world().frameStep());
  EXPECT_EQ(world().activeScene().name, "Broken");
  engine::GameObject* crate = world().findByName("Crate");
  ASSERT_NE(crate, nullptr);
}

TEST_F(UnknownComponentTest, ATemplateFailsNamingTheFileAndTheType) {
  freshWorld(m_root.string());
  engine::testing::LogCapture log;
  auto tpl = content().loadTemplate("Props/Crate");
  ASSERT_TRUE(tpl);
  const fs::path file = m_root / "resources" / "Props" / "Crate.tpl.json";
  EXPECT_TRUE(namesFileAndType(tpl.file()->errors, file)) << firstOf(tpl.file()->errors);
  EXPECT_TRUE(namesFileAndType(log.errors(), file)) << firstOf(log.errors());
}

} // namespace

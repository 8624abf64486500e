#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/xml_document.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"

namespace {

namespace fs = std::filesystem;

// Every authored file must load without a single error: a typo in a type, field, tag or
// reference would otherwise only show as a missing behaviour in play.
class ContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(engine::startRuntime({}));
    m_previous = engine::log::setSink([this](engine::log::Level level, std::string_view line) {
      if (level == engine::log::Level::Error) m_errors.emplace_back(line);
    });
  }
  void TearDown() override {
    engine::log::setSink(m_previous);
    engine::World::get().resetForTest();
  }
  engine::Content& content() { return *engine::World::get().content(); }

  std::vector<std::string> m_errors;
  engine::log::Sink m_previous;
};

TEST_F(ContentTest, BuildListScenesExistAndTheMenuComesFirst) {
  auto& list = content().sceneList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front(), "UI2");
  EXPECT_NE(content().scene("UI2"), nullptr);
}

TEST_F(ContentTest, EverySceneBuildsWithoutErrors) {
  for (auto& name : content().sceneFiles()) {
    SCOPED_TRACE(name);
    m_errors.clear();
    auto desc = content().scene(name);
    ASSERT_NE(desc, nullptr);
    EXPECT_TRUE(desc->errors.empty()) << desc->errors.front();
    std::vector<const engine::ObjectDesc*> roots;
    for (auto& r : desc->roots) roots.push_back(&r);
    auto built = engine::SceneBuilder::build(*desc, roots, nullptr);
    EXPECT_TRUE(built.errors.empty()) << built.errors.front();
    EXPECT_TRUE(m_errors.empty()) << m_errors.front();
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(engine::Content::open(engine::Content::defaultRoot()));
  }
}

TEST_F(ContentTest, EveryTemplateInstantiatesWithoutErrors) {
  for (auto& path : content().templatePaths()) {
    SCOPED_TRACE(path);
    m_errors.clear();
    auto tpl = content().loadTemplate(path);
    ASSERT_TRUE(tpl);
    EXPECT_NE(engine::World::get().instantiate(tpl), nullptr);
    EXPECT_TRUE(m_errors.empty()) << m_errors.front();
  }
}

TEST_F(ContentTest, EveryDataFileParses) {
  fs::path base = content().root();
  for (auto& e : fs::recursive_directory_iterator(base)) {
    if (!e.is_regular_file()) continue;
    auto ext = e.path().extension().string();
    std::ifstream in(e.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(e.path().string());
    if (ext == ".json") {
      std::string err;
      EXPECT_TRUE(engine::json::parse(text, &err).has_value()) << err;
    } else if (ext == ".xml") {
      EXPECT_TRUE(engine::XmlDocument::parse(text).has_value());
    }
  }
}

} // namespace

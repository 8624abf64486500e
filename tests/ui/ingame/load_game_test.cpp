/*
 * Checks which objects outlive a scene load and when the bootstrap creates the game's root, using
 * two small scenes and one template written to a content folder. SetUp writes all of them before
 * it opens the folder as the world's content. Tests then move between the scenes with enter, which
 * also steps two frames before anything is counted.
 */
#include "ui/ingame/load_game.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "services/logs_zn.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace {

// A scene with both keepers and a bootstrap, and a second scene with or without the game's root.
constexpr const char* kKept = R"({"objects": [
  {"name": "KeeperZn", "components": [{"type": "LoadLevelUnDestroyZn"}]},
  {"name": "Keeper", "components": [{"type": "LoadLevelUnDestroy"}]},
  {"name": "Boot", "components": [{"type": "LoadGame", "game": "Game"}]}
]})";
constexpr const char* kWithRoot = R"({"objects": [
  {"name": "Root", "tag": "GamePlay"},
  {"name": "Boot", "components": [{"type": "LoadGame", "game": "Game"}]}
]})";

class LoadGameTest : public engine::testing::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    folder.project(R"({"scenes": ["Kept", "WithRoot"], "tags": ["GamePlay"]})");
    folder.scene("Kept", kKept);
    folder.scene("WithRoot", kWithRoot);
    // The uncommon position lets a test see that the created object took its place from this
    // template.
    folder.templateFile("Game", R"({"object": {"name": "Game", "tag": "GamePlay",
                                    "position": [1, 2, 3]}})");
    world().scenes().setContent(folder.open());
  }
  void enter(const std::string& scene) {
    ASSERT_TRUE(world().loadScene(scene));
    world().stepFrames(2);
  }
  // Counts every match, since a lookup by name alone would not reveal a duplicate.
  int named(const std::string& name) {
    int n = 0;
    for (engine::GameObject* o : world().objects()) n += o->name() == name;
    return n;
  }
  engine::testing::ContentFolder folder;
};

TEST_F(LoadGameTest, EachKeeperSurvivesLoadsOfItsSceneOnce) {
  enter("Kept");
  engine::GameObject* zn = world().findByName("KeeperZn");
  engine::GameObject* keeper = world().findByName("Keeper");
  // Each load of Kept brings new copies of both keepers. A count of one together with the
  // unchanged pointers shows that the copy went and the first object stayed.
  for (const char* scene : {"Kept", "WithRoot", "Kept"}) {
    SCOPED_TRACE(scene);
    enter(scene);
    EXPECT_EQ(named("KeeperZn"), 1);
    EXPECT_EQ(named("Keeper"), 1);
    EXPECT_EQ(world().findByName("KeeperZn"), zn);
    EXPECT_EQ(world().findByName("Keeper"), keeper);
  }
  EXPECT_EQ(LoadLevelUnDestroyZn::Instance.get(), zn);
  EXPECT_EQ(LoadLevelUnDestroy::Instance.get(), keeper);
}

TEST_F(LoadGameTest, TheBootstrapMakesGame4OnlyWhenNothingIsTaggedGamePlay) {
  enter("Kept");
  ASSERT_EQ(named("Game4"), 1);
  EXPECT_EQ(world().findByName("Game4")->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(world().findWithTag("GamePlay"), world().findByName("Game4"));
  // Root already carries the tag here, so the bootstrap adds nothing, and the Game4 of the scene
  // before has gone with that scene.
  enter("WithRoot");
  EXPECT_EQ(named("Game4"), 0);
  EXPECT_EQ(named("Root"), 1);
}

} // namespace

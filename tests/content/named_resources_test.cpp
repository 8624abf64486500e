#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/content/content.h"
#include "engine/scene/world.h"
#include "game/core_content.h"
#include "game/player/shell.h"
#include "game/player/weapon_effects.h"
#include "game/state/audio_manager.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"
#include "ui/menus/defense_ui.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/no_coins.h"

namespace {

// Whether the object or one of its descendants, as authored, carries a component of the type.
bool carries(const engine::ObjectDesc& object, const std::string& type) {
  for (const auto& c : object.components)
    if (c.type == type) return true;
  for (const auto& child : object.children)
    if (carries(child, type)) return true;
  return false;
}

// What the code asks the content for by name is authored, and what a mission plays is there:
// a name the code uses and the content lacks is only a warning, or silence, in play.
class NamedResourcesTest : public state_testing::StateTest {};

TEST_F(NamedResourcesTest, EveryResourceTheCodeLoadsByNameAndEveryMissionSoundIsAuthored) {
  engine::Content& content = *engine::World::get().content();
  engine::testing::LogCapture log;

  // Templates loaded by name.
  std::vector<std::string> templates = {
      DefenseUI::kEffect, Shell::kTemplate, std::string("UIPrefs/") + DefenseUI::kTemplate,
      std::string("UIPrefs/") + GetMsg::kTemplate, std::string("UIPrefs/") + NoCoins::kTemplate};
  // The map scenes' parts, the rig, the managers' templates and each gun's object.
  for (const std::string& path : CoreContent::missionTemplates()) templates.push_back(path);
  for (const std::string& path : templates) {
    engine::TemplateRef tpl = content.loadTemplate(path);
    EXPECT_TRUE(tpl) << path;
    if (tpl) {
      EXPECT_TRUE(tpl.file()->errors.empty()) << path;
    }
  }

  // Music and jingles loaded by path.
  AudioManager paths;
  for (const std::string* path :
       {&paths.bgMusicClipPath, &paths.shopMusicClipPath, &paths.weaponMusicClipPath,
        &paths.startGameClipPath, &paths.upgradeClipPath, &paths.getClipPath})
    EXPECT_NE(engine::AudioClip::load(*path), nullptr) << *path;

  // Every map scene has its own music and the mission ambience beside the mission registry.
  for (size_t i = 1; i < content.sceneList().size(); ++i) {
    const std::string& scene = content.sceneList()[i];
    // Menu and developer scenes (loaded by --scene) follow the maps in the list.
    if (scene.rfind("map", 0) != 0) continue;
    SCOPED_TRACE(scene);
    auto desc = content.scene(scene);
    ASSERT_NE(desc, nullptr);
    bool music = false;
    bool ambience = false;
    for (const auto& root : desc->roots) {
      music = music || carries(root, "AudioManager");
      for (const auto& c : root.components)
        if (c.type == "GameSoundManagerPlay")
          ambience = ambience || carries(root, "GameSoundResPlayR");
    }
    EXPECT_TRUE(music) << "no AudioManager";
    EXPECT_TRUE(ambience) << "no GameSoundManagerPlay beside the mission registry";
  }

  // The rig's bullets sound where they strike.
  engine::TemplateRef rig = content.loadTemplate("Player/PlayerRig");
  ASSERT_TRUE(rig);
  engine::GameObject* copy = engine::World::get().instantiate(rig);
  ASSERT_NE(copy, nullptr);
  auto* effects = copy->getInChildren<WeaponEffects>(true);
  ASSERT_NE(effects, nullptr);
  EXPECT_FALSE(effects->defaultImpactSounds.empty());
  for (const auto& clip : effects->defaultImpactSounds) EXPECT_NE(clip, nullptr);

  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

} // namespace

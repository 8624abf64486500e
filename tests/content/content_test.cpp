/*
 * Loads the game's authored content through the engine and checks that scenes build, templates
 * instantiate, JSON and XML files parse, and the objects expected by name or path are there. The
 * fixture starts a runtime for each test and gathers logged error lines in m_errors. The sweeps
 * over scenes and templates clear that list for each item, so a failure belongs to the item in the
 * trace. Tests that build whole scenes also empty the world and open the content again before the
 * next one.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/xml_document.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"

namespace {

namespace fs = std::filesystem;

// Every authored file must load without a single error: a typo in a type, field, tag or
// reference would otherwise only show as a missing behaviour in play.
class ContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(engine::startRuntime({}));
    // The sink goes in after the runtime has started, so error lines from start-up itself are not
    // gathered. Each line arrives as a view and is stored as a string of its own.
    m_previous = engine::log::setSink([this](engine::log::Level level, std::string_view line) {
      if (level == engine::log::Level::Error) m_errors.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink captures this, so it must be gone before the fixture is destroyed. Putting the old
    // one back first also keeps anything the reset logs out of m_errors.
    engine::log::setSink(m_previous);
    engine::World::get().resetForTest();
  }
  // Asks the world each time, so it follows the content that some tests swap in halfway through.
  engine::Content& content() { return *engine::World::get().content(); }

  std::vector<std::string> m_errors;
  engine::log::Sink m_previous;
};

TEST_F(ContentTest, BuildListScenesExistAndTheMenuComesFirst) {
  auto& list = content().sceneList();
  // Must stop the test here, because front() on an empty list is undefined.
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
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list. The same holds for the checks below.
    EXPECT_TRUE(desc->errors.empty()) << desc->errors.front();
    std::vector<const engine::ObjectDesc*> roots;
    // These pointers reach into desc->roots, so desc has to stay alive until the build is done.
    for (auto& r : desc->roots) roots.push_back(&r);
    auto built = engine::SceneBuilder::build(*desc, roots, nullptr);
    EXPECT_TRUE(built.errors.empty()) << built.errors.front();
    EXPECT_TRUE(m_errors.empty()) << m_errors.front();
    // Removes this scene's objects and opens the content anew, so the next scene is not built
    // beside leftovers of this one.
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(engine::Content::open(engine::Content::defaultRoot()));
  }
}

// The further menu scenes follow the maps in the build list, each with every screen of its set.
TEST_F(ContentTest, TheFurtherMenuScenesFollowTheMapsWithEveryScreenOfTheirSet) {
  // A copy: each case below opens the content again.
  const std::vector<std::string> list = content().sceneList();
  auto maps = std::find(list.begin(), list.end(), "map5");
  ASSERT_NE(maps, list.end());
  struct Case {
    const char* scene;
    std::vector<const char*> screens;
  };
  for (const Case& c :
       {Case{
            "older_menu",
            {"MenuFps1", "ExitFps1", "StoreFps1", "LevelInfoFps1", "ShowMessage", "GameSoundResR"}},
        Case{"armory", {"AESWComm",         "CommonUI",        "SettingUI",  "KeFu",
                        "GCountAndAiUI",    "WeaponUI",        "EquipUI",    "ShopUI",
                        "RecommandEquiped", "UpgradeBtnClick", "UpgradeUI",  "UpgradeTjUI",
                        "AttributeUI",      "ModeUI",          "MapUI",      "MapTween",
                        "LevelUI",          "LevelInfoUI",     "ProgressUI", "ShowMessage",
                        "GameSoundResR"}}}) {
    SCOPED_TRACE(c.scene);
    auto at = std::find(list.begin(), list.end(), c.scene);
    ASSERT_NE(at, list.end());
    // Compares positions in the build list: the scene must come after map5. The order of the other
    // maps is not looked at.
    EXPECT_GT(at - list.begin(), maps - list.begin());
    auto desc = content().scene(c.scene);
    ASSERT_NE(desc, nullptr);
    std::vector<const engine::ObjectDesc*> roots;
    for (auto& r : desc->roots) roots.push_back(&r);
    auto built = engine::SceneBuilder::build(*desc, roots, nullptr, false);
    // One built object that finds the name is enough, so a screen may sit under any of them.
    for (const char* screen : c.screens)
      EXPECT_TRUE(std::any_of(built.objects.begin(), built.objects.end(),
                              [&](engine::GameObject* o) { return o->getByName(screen); }))
          << screen;
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(engine::Content::open(engine::Content::defaultRoot()));
  }
}

TEST_F(ContentTest, EveryTemplateInstantiatesWithoutErrors) {
  // All templates go into one world with no reset between them, so each is made beside the
  // instances of those before it. Only the error list starts afresh.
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
    // extension() gives just the last suffix, dot included: "Crate.tpl.json" yields ".json", so
    // scene and template files are parsed too. Files with other suffixes are read but not checked.
    auto ext = e.path().extension().string();
    std::ifstream in(e.path());
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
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

TEST_F(ContentTest, SelfPromotionCanvasesHoldEveryPartThePanelsUse) {
  // Buttons are wired only when active at a panel's creation, so each must be active in the
  // template (the exit button too; a show sets its visibility).
  const std::vector<std::string> moreButtons = {"BtnSelfAd", "ImgBg/BtnGame1", "ImgBg/BtnGame2",
                                                "BtnClose", "ImgBg/BtnExit"};
  const std::vector<std::string> moreParts = {"BtnSelfAd/ImgIcon", "ImgBg/BtnGame1/Img",
                                              "ImgBg/BtnGame2/Img"};
  const std::vector<std::string> fullButtons = {"BtnSelfAd",
                                                "ImgBg/BtnGame1",
                                                "ImgBg/BtnGame2",
                                                "BtnClose",
                                                "ImgConfirmWindow/ImgBg/BtnResume",
                                                "ImgConfirmWindow/ImgBg/BtnClose"};
  const std::vector<std::string> fullParts = {
      "BtnSelfAd/ImgIcon",         "ImgBg/BtnGame1/Img", "ImgBg/BtnGame2/Img",
      "ImgConfirmWindow",          "ImgCountDown",       "ImgCountDown/ImgCountDownBg/ImgCountDown",
      "ImgCountDown/TxtCountDown", "CloseDisable"};
  // Here the close button is a child of the game button, so the parent walk below checks BtnGame1
  // for both paths.
  const std::vector<std::string> centerButtons = {"BtnGame1", "BtnGame1/BtnClose"};
  const std::vector<std::string> centerParts = {"BtnGame1/Img", "BtnGame1/ImgIcon",
                                                "BtnGame1/TxtName"};
  struct Case {
    std::string canvas;
    std::string panel;
    // Points at the lists declared above, which therefore have to outlive cases.
    const std::vector<std::string>* buttons;
    const std::vector<std::string>* parts;
  };
  // For the banner canvases, where only the canvas and its panel have to exist.
  const std::vector<std::string> none;
  std::vector<Case> cases;
  // Adds four cases per orientation, eight in all. For "H" the first pairs
  // "SelfAds/MoreAdsCanvasH" with "MoreSelfAdsPanelHorizontal". The full-screen canvas appears
  // twice because it holds two panels, each with its own lists.
  for (std::string o : {"H", "V"}) {
    std::string orient = o == "H" ? "Horizontal" : "Vertical";
    cases.push_back(
        {"SelfAds/MoreAdsCanvas" + o, "MoreSelfAdsPanel" + orient, &moreButtons, &moreParts});
    cases.push_back(
        {"SelfAds/FullAdsCanvas" + o, "FullSelfAdsPanel" + orient, &fullButtons, &fullParts});
    cases.push_back({"SelfAds/FullAdsCanvas" + o, "FullCenterSelfAdsPanel" + orient, &centerButtons,
                     &centerParts});
    cases.push_back({"SelfAds/BannerSelfAdsCanvas" + o, "Panel", &none, &none});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas + " " + c.panel);
    auto tpl = content().loadTemplate(c.canvas);
    ASSERT_TRUE(tpl);
    engine::GameObject* canvas = engine::World::get().instantiate(tpl);
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* panel = canvas->findChild(c.panel);
    ASSERT_NE(panel, nullptr);
    for (const std::string& path : *c.buttons) {
      engine::GameObject* b = panel->findChild(path);
      ASSERT_NE(b, nullptr) << path;
      EXPECT_TRUE(b->get<engine::UiButton>()) << path;
      // activeSelf() tells only an object's own flag, so each ancestor below the panel is checked
      // as well. For "ImgBg/BtnGame1" that is BtnGame1, then ImgBg, and the walk stops at the
      // panel, whose own flag is not tested. It ends because b was found under the panel.
      for (engine::GameObject* o = b; o != panel; o = o->parent())
        EXPECT_TRUE(o->activeSelf()) << path << " under " << o->name();
    }
    // Parts only need to exist; unlike the buttons, they may be inactive.
    for (const std::string& path : *c.parts) EXPECT_NE(panel->findChild(path), nullptr) << path;
  }
  // These templates carry the button on their root object, not on a child, with the icon directly
  // below it.
  for (std::string widget : {"BtnIconSelfAds", "BtnBannerSelfAds1", "BtnBannerSelfAds2"}) {
    auto tpl = content().loadTemplate("SelfAds/" + widget);
    ASSERT_TRUE(tpl) << widget;
    engine::GameObject* made = engine::World::get().instantiate(tpl);
    EXPECT_TRUE(made->get<engine::UiButton>()) << widget;
    EXPECT_NE(made->findChild("ImgIcon"), nullptr) << widget;
  }
  for (std::string sprite : {"DefaultIcon", "DefaultImage1", "DefaultImage2"})
    EXPECT_TRUE(engine::Texture::load("SelfAds/Image/" + sprite)) << sprite;
  EXPECT_TRUE(content().loadText("SelfAds/SelfAds"));
}

} // namespace

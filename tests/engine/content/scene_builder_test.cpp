/*
 * Checks that authored JSON scenes and templates become live objects, and that mistakes in them
 * are reported with file and object path while the rest is still built. Most tests write a file
 * into a temporary folder, have the content parse it and pass the parsed roots to the scene
 * builder, then inspect the objects, the collected errors and the log. A component with a field of
 * each kind shows whether values and references arrived. It records its references when it awakes,
 * so the order of linking and creation hooks can be seen too.
 */
#include "engine/content/scene_builder.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// Holds one field of each authored kind; its creation hook records what the references read.
class Linker : public Component {
public:
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  TemplateRef spawn;
  float speed = 0;
  int count = 0;
  bool flag = false;
  std::string text;
  glm::vec3 offset{0.0f};
  std::vector<int> list;

  // Reads both references at the moment of creation, so a link that is set too late is recorded as
  // none.
  void awake() override {
    record(gameObject()->path() + ":target=" + (target ? target->path() : "none"));
    record(gameObject()->path() + ":recorder=" + (recorder ? recorder->label : "none"));
  }

  // These names are the keys used in the JSON, and they come back in error paths such as
  // P:ContentLinker.speed.
  static void describe(ClassBuilder<Linker>& b) {
    b.field("target", &Linker::target)
        .field("recorder", &Linker::recorder)
        .field("spawn", &Linker::spawn)
        .field("speed", &Linker::speed)
        .field("count", &Linker::count)
        .field("flag", &Linker::flag)
        .field("text", &Linker::text)
        .field("offset", &Linker::offset)
        .field("list", &Linker::list);
  }
};
// The constant exists so that registration runs during static initialisation, before a test parses
// a file. Files use the registered name, not the class name.
const bool kLinkerRegistered = registerComponent<Linker>("ContentLinker");

// The tags and layers that scenes may name. Boss and Water are left out, which the tag and layer
// error cases below depend on; GRayCast must come out as layer 8.
constexpr const char* kProject = R"({
  "scenes": ["Main"],
  "layers": {"Default": 0, "GRayCast": 8},
  "tags": ["Enemy", "Player"]
})";

class SceneBuilderTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The project file has to exist before the folder is opened, since opening reads it.
    folder.project(kProject);
    content = folder.open();
    // A fatal failure during set-up keeps the test body from running with no content.
    ASSERT_TRUE(content);
    world().scenes().setContent(content);
  }

  // Parses and builds a scene file; every error line, parse and build, in order.
  std::vector<std::string> build(const std::string& name, const std::string& json,
                                 SceneBuilder::Result* out = nullptr) {
    folder.scene(name, json);
    auto desc = content->scene(name);
    EXPECT_TRUE(desc) << name;
    // An ASSERT cannot be used in a function that returns a value, so a missing description is
    // noted as a failure above and left here by hand.
    if (!desc) return {};
    std::vector<std::string> errors = desc->errors;
    std::vector<const ObjectDesc*> roots;
    // These pointers lead into the description, which must stay alive, and its root list
    // unchanged, until the build is done.
    for (auto& r : desc->roots) roots.push_back(&r);
    auto result = SceneBuilder::build(*desc, roots, nullptr);
    // Build errors go after parse errors, so a caller can count the two kinds together.
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    if (out) *out = result;
    return errors;
  }

  // The full path as error lines are expected to quote it.
  std::string sceneFile(const std::string& name) const {
    return folder.root() + "/scenes/" + name + Content::kSceneSuffix;
  }

  ContentFolder folder;
  std::shared_ptr<Content> content;
};

TEST_F(SceneBuilderTest, EachAuthoringErrorNamesFileAndPath) {
  folder.templateFile("Weapons/Gun", R"({"object": {"name": "Gun"}})");
  struct Case {
    const char* name;
    const char* objects;
    const char* where;   // path in the error line
    const char* message; // what it says
  };
  // Each entry holds a single mistake. The expected path grows with the place of the mistake: the
  // object alone for a bad object key or component type, object:Type.field for a bad value, and an
  // index for a list element, as in list[1] for the second entry of [1, "x"].
  const Case cases[] = {
      {"type", R"([{"name": "Player", "components": [{"type": "NoSuchThing"}]}])", "Player",
       "unknown component type \"NoSuchThing\""},
      {"field", R"([{"name": "Player", "components": [{"type": "ContentLinker", "colour": 1}]}])",
       "Player", "unknown field \"colour\""},
      {"kind",
       R"([{"name": "Player", "components": [{"type": "ContentLinker", "speed": "fast"}]}])",
       "Player:ContentLinker.speed", "expected a number, found string"},
      {"int", R"([{"name": "P", "components": [{"type": "ContentLinker", "count": 1.5}]}])",
       "P:ContentLinker.count", "expected an integer"},
      {"bool", R"([{"name": "P", "components": [{"type": "ContentLinker", "flag": 1}]}])",
       "P:ContentLinker.flag", "expected a bool"},
      {"vector", R"([{"name": "P", "components": [{"type": "ContentLinker", "offset": [1, 2]}]}])",
       "P:ContentLinker.offset", "expected an array of 3 numbers"},
      {"list", R"([{"name": "P", "components": [{"type": "ContentLinker", "list": [1, "x"]}]}])",
       "P:ContentLinker.list[1]", "expected an integer"},
      {"objectRef",
       R"([{"name": "P", "components": [{"type": "ContentLinker", "target": "P/Nope"}]}])",
       "P:ContentLinker.target", "unresolved reference \"P/Nope\""},
      {"refKind", R"([{"name": "P", "components": [{"type": "ContentLinker", "target": 3}]}])",
       "P:ContentLinker.target", "expected an object path"},
      {"componentRef",
       R"([{"name": "P", "components": [{"type": "ContentLinker", "recorder": "Q"}]},
           {"name": "Q"}])",
       "P:ContentLinker.recorder", "object \"Q\" has no component Recorder"},
      {"templateField",
       R"([{"name": "P", "components": [{"type": "ContentLinker", "spawn": "Weapons/Nope"}]}])",
       "P:ContentLinker.spawn", "unknown template \"Weapons/Nope\""},
      {"template", R"([{"name": "Root", "children": [{"template": "Weapons/Nope"}]}])", "Root",
       "unknown template \"Weapons/Nope\""},
      {"tag", R"([{"name": "Boss", "tag": "Boss"}])", "Boss", "unknown tag \"Boss\""},
      {"layer", R"([{"name": "Sea", "layer": "Water"}])", "Sea", "unknown layer \"Water\""},
      {"layerRange", R"([{"name": "Sea", "layer": 40}])", "Sea", "layer must be a name or 0 to 31"},
      {"key", R"([{"name": "K", "colour": "red"}])", "K", "unknown object key \"colour\""},
      {"noName", R"([{"tag": "Enemy"}])", "", "an object needs a \"name\""},
      {"position", R"([{"name": "P", "position": [1, "2", null]}])", "P",
       "position needs 3 numbers"},
      {"componentsKind", R"([{"name": "P", "components": {}}])", "P",
       "\"components\" must be an array"},
      {"noType", R"([{"name": "P", "components": [{"label": "x"}]}])", "P",
       "a component needs a \"type\""},
  };
  for (auto& c : cases) {
    LogCapture log;
    // Every case gets a cleared world, and its own log capture, so objects or errors of the
    // previous one cannot blur the counts.
    world().resetForTest();
    std::string name = std::string("Case_") + c.name;
    auto errors = build(name, std::string(R"({"objects": )") + c.objects + "}");
    // Exactly one line is allowed: a mistake must neither go unseen nor set off further errors.
    ASSERT_EQ(errors.size(), 1u) << c.name << ": " << (errors.empty() ? "" : errors[0]);
    const std::string& e = errors[0];
    EXPECT_NE(e.find(sceneFile(name)), std::string::npos) << c.name << ": " << e;
    // The object without a name has no path to report, so its entry leaves this blank and only
    // file and message are checked.
    if (*c.where) {
      // The separators on both sides make the path match as a whole; a plain "P" would otherwise
      // also be found inside P:ContentLinker.speed.
      EXPECT_NE(e.find(std::string(": ") + c.where + ": "), std::string::npos)
          << c.name << ": " << e;
    }
    EXPECT_NE(e.find(c.message), std::string::npos) << c.name << ": " << e;
    // The same line reaches the log.
    auto logged = log.errors();
    // An error found while parsing must not be logged a second time by the build.
    ASSERT_EQ(logged.size(), 1u) << c.name;
    EXPECT_NE(logged[0].find(c.message), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(sceneFile(name)), std::string::npos) << logged[0];
  }
}

TEST_F(SceneBuilderTest, BadPartsAreSkippedTheRestIsBuilt) {
  LogCapture log;
  SceneBuilder::Result r;
  auto errors = build("Partial", R"({"objects": [
    {"name": "A", "components": [{"type": "NoSuchThing"}, {"type": "Recorder", "label": "ok"},
                                 {"type": "ContentLinker", "speed": "x", "count": 4}]},
    {"name": "B", "children": [{"template": "Nope"}, {"name": "C"}]}
  ]})",
                      &r);
  // One each for the unknown component type, the text given for speed and the unknown template.
  EXPECT_EQ(errors.size(), 3u);
  ASSERT_EQ(r.roots.size(), 2u);
  GameObject* a = r.roots[0];
  // The unknown component is dropped, but the one with the bad field stays: speed keeps its
  // default of 0 while count, read after it, is still set.
  EXPECT_EQ(a->components().size(), 2u);
  EXPECT_EQ(a->get<Recorder>()->label, "ok");
  EXPECT_EQ(a->get<Linker>()->count, 4);
  EXPECT_EQ(a->get<Linker>()->speed, 0.0f);
  EXPECT_NE(r.roots[1]->findChild("C"), nullptr);
  // The failed template leaves no empty child behind; only C is there.
  EXPECT_EQ(r.roots[1]->childCount(), 1);
}

TEST_F(SceneBuilderTest, MalformedFilesLogAndNeverCrash) {
  struct Case {
    const char* name;
    const char* text;
  };
  // The files are cut off, empty, of the wrong top-level type, without the objects key, and not
  // JSON at all. Each must end in a single error.
  for (auto c : {Case{"Truncated", R"({"objects": [{"name": "A")"}, Case{"Empty", ""},
                 Case{"NotObject", "[1, 2]"}, Case{"NoObjects", R"({"things": []})"},
                 Case{"Garbage", "\x01\xff{{{"}}) {
    LogCapture log;
    folder.scene(c.name, c.text);
    auto desc = content->scene(c.name);
    // A file that cannot be used still yields a description, with no roots and the error inside,
    // so callers have to look at the errors and not only at the pointer.
    ASSERT_TRUE(desc) << c.name;
    EXPECT_TRUE(desc->roots.empty()) << c.name;
    ASSERT_EQ(desc->errors.size(), 1u) << c.name;
    EXPECT_NE(desc->errors[0].find(sceneFile(c.name)), std::string::npos) << desc->errors[0];
    ASSERT_EQ(log.errors().size(), 1u) << c.name;
    EXPECT_NE(log.errors()[0].find(sceneFile(c.name)), std::string::npos) << log.errors()[0];
  }
  // A broken template is empty, and an instance of it is an error of the including file.
  LogCapture log;
  folder.templateFile("Broken", R"({"object": {"name": )");
  EXPECT_FALSE(content->loadTemplate("Broken"));
  auto errors = build("UsesBroken", R"({"objects": [{"template": "Broken"}]})");
  // The including file reports just its own line about the template; the parse error belongs to
  // the template's file and goes to the log.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("template \"Broken\" has errors"), std::string::npos) << errors[0];
  // A template that includes itself stops.
  folder.templateFile("Loop", R"({"object": {"name": "L", "children": [{"template": "Loop"}]}})");
  // That this call returns at all is the main point, as endless expansion would never come back;
  // beyond that, an error must be logged.
  TemplateRef loop = content->loadTemplate("Loop");
  EXPECT_FALSE(log.errors().empty());
  (void)loop;
  // The folder does not exist, so the missing project file is what the error names.
  Content::open(folder.root() + "/nowhere");
  EXPECT_TRUE(log.contains(log::Level::Error, "project.json"));
}

TEST_F(SceneBuilderTest, ReferencesInsideOneFileResolveBeforeCreationHooks) {
  folder.templateFile("Fx/Spark", R"({"object": {"name": "Spark"}})");
  SceneBuilder::Result r;
  // Player refers to Enemy, which comes later in the file, so links cannot be set while objects
  // are created one by one. The target "." means the object holding the component, and a null
  // reference is valid and stays empty.
  auto errors = build("Refs", R"({"objects": [
    {"name": "Player", "tag": "Player", "layer": "GRayCast", "position": [1, 2, 3],
     "components": [{"type": "ContentLinker", "target": "Player/Gun/Muzzle", "recorder": "Enemy",
                     "spawn": "Fx/Spark", "speed": 2.5, "count": 7, "flag": true, "text": "hi",
                     "offset": [1, 0, -1], "list": [3, 1, 2]}],
     "children": [{"name": "Gun", "children": [{"name": "Muzzle",
        "components": [{"type": "ContentLinker", "target": ".", "recorder": null}]}]}]},
    {"name": "Enemy", "active": false, "components": [{"type": "Recorder", "label": "foe"},
        {"type": "ContentLinker", "target": "Player", "recorder": "Enemy"}]}
  ]})",
                      &r);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Objects are listed depth first in file order: Player, Gun, Muzzle, Enemy. The indexes used
  // below rely on this.
  ASSERT_EQ(r.objects.size(), 4u);
  // Creation hooks of active objects, in file order, with references already set.
  EXPECT_EQ(events(), (Events{"Player:target=Player/Gun/Muzzle", "Player:recorder=foe",
                              "Player/Gun/Muzzle:target=Player/Gun/Muzzle",
                              "Player/Gun/Muzzle:recorder=none"}));
  auto* l = r.objects[0]->get<Linker>();
  EXPECT_EQ(l->speed, 2.5f);
  EXPECT_EQ(l->count, 7);
  EXPECT_TRUE(l->flag);
  EXPECT_EQ(l->text, "hi");
  EXPECT_EQ(l->offset, glm::vec3(1, 0, -1));
  EXPECT_EQ(l->list, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(l->spawn.path(), "Fx/Spark");
  EXPECT_EQ(r.objects[0]->layer(), 8);
  EXPECT_EQ(r.objects[0]->tag(), "Player");
  EXPECT_EQ(r.objects[0]->transform().position(), glm::vec3(1, 2, 3));
  // The inactive enemy was built with its links, and awakes when shown.
  GameObject* enemy = r.objects[3];
  EXPECT_FALSE(enemy->activeSelf());
  EXPECT_EQ(enemy->get<Linker>()->target.get(), r.objects[0]);
  // Drops what the build recorded, so only the hooks run by showing the enemy are compared.
  events().clear();
  enemy->setActive(true);
  // Components awake in the order they were written: the Recorder finishes awake and onEnable
  // before the linker awakes.
  EXPECT_EQ(events(),
            (Events{"foe:awake", "foe:onEnable", "Enemy:target=Player", "Enemy:recorder=foe"}));
}

TEST_F(SceneBuilderTest, NestedTemplatesExpandWithTheirOwnReferences) {
  // A barrel template inside a gun template inside the scene; each file names its own objects.
  folder.templateFile("Weapons/Barrel", R"({"object": {"name": "Barrel",
    "components": [{"type": "ContentLinker", "target": "Barrel/Tip"}],
    "children": [{"name": "Tip", "components": [{"type": "Recorder", "label": "tip"}]}]}})");
  // Uses the barrel twice, the second time under another name and hidden, so two equal subtrees
  // stand side by side and a link could end in the wrong one.
  folder.templateFile("Weapons/Gun", R"({"object": {"name": "Gun", "tag": "Enemy",
    "components": [{"type": "ContentLinker", "target": "Gun/Barrel/Tip", "recorder": "Gun/Barrel/Tip"}],
    "children": [{"template": "Weapons/Barrel"},
                 {"template": "Weapons/Barrel", "name": "Spare", "active": false}]}})");
  SceneBuilder::Result r;
  // The scene renames and moves the gun and gives it one more component and one more child. Its
  // own references use the new name, while those inside the gun template still say Gun.
  auto errors = build("Nested", R"({"objects": [
    {"name": "Player", "children": [
      {"template": "Weapons/Gun", "name": "MyGun", "position": [0, 1, 0],
       "components": [{"type": "Recorder", "label": "added"}],
       "children": [{"name": "Scope"}]}],
     "components": [{"type": "ContentLinker", "target": "Player/MyGun/Barrel/Tip",
                     "recorder": "Player/MyGun"}]}
  ]})",
                      &r);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  ASSERT_FALSE(r.roots.empty());
  GameObject* player = r.roots[0];
  GameObject* gun = player->findChild("MyGun");
  ASSERT_NE(gun, nullptr);
  // The tag comes from the template, as the scene does not set one.
  EXPECT_EQ(gun->tag(), "Enemy");
  EXPECT_EQ(gun->transform().localPosition(), glm::vec3(0, 1, 0));
  ASSERT_NE(gun->findChild("Barrel/Tip"), nullptr);
  ASSERT_NE(gun->findChild("Spare/Tip"), nullptr);
  EXPECT_FALSE(gun->findChild("Spare")->activeSelf());
  EXPECT_NE(gun->findChild("Scope"), nullptr);
  // The template has no Recorder on its root, so this is the one added by the scene.
  EXPECT_EQ(gun->get<Recorder>()->label, "added");

  GameObject* tip = gun->findChild("Barrel/Tip");
  EXPECT_EQ(player->get<Linker>()->target.get(), tip);
  // The scene can refer to a component that it added to the instance itself.
  EXPECT_EQ(player->get<Linker>()->recorder.get(), gun->get<Recorder>());
  EXPECT_EQ(gun->get<Linker>()->target.get(), tip);
  // Written as Gun/Barrel/Tip in the template, yet the link holds although the object is now
  // called MyGun.
  EXPECT_EQ(gun->get<Linker>()->recorder.get(), tip->get<Recorder>());
  EXPECT_EQ(gun->findChild("Barrel")->get<Linker>()->target.get(), tip);
  // The barrel's file says Barrel/Tip, but this copy is named Spare. The link must reach the tip
  // below Spare and not that of its sibling, which does carry the name Barrel.
  EXPECT_EQ(gun->findChild("Spare")->get<Linker>()->target.get(), gun->findChild("Spare/Tip"));

  // Instantiating the gun template on its own resolves the same way.
  errors.clear();
  LogCapture log;
  // There is no scene file around the template here, so its links must resolve from its own root
  // alone.
  GameObject* loose = world().instantiate(content->loadTemplate("Weapons/Gun"));
  ASSERT_NE(loose, nullptr);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_EQ(loose->get<Linker>()->target.get(), loose->findChild("Barrel/Tip"));
}

TEST_F(SceneBuilderTest, CopyOfAnAuthoredObjectKeepsItsInnerLinks) {
  SceneBuilder::Result r;
  // Enemy has one link that stays within its own subtree, to Gun, and one that leaves it, to Boss,
  // which is a sibling.
  auto errors = build("Copy", R"({"objects": [
    {"name": "Level", "children": [
      {"name": "Enemy", "components": [{"type": "ContentLinker", "target": "Level/Enemy/Gun",
                                        "recorder": "Level/Boss"}],
       "children": [{"name": "Gun"}]},
      {"name": "Boss", "components": [{"type": "Recorder", "label": "boss"}]}]}
  ]})",
                      &r);
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameObject* enemy = r.roots[0]->findChild("Enemy");
  LogCapture log;
  // Copies the live object, not a template, so the links to carry over are pointers already set
  // and no longer paths in a file.
  GameObject* copy = world().instantiate(*enemy);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  // Links inside the copied subtree go to the copy; links outside it to the original objects.
  EXPECT_EQ(copy->get<Linker>()->target.get(), copy->findChild("Gun"));
  EXPECT_EQ(copy->get<Linker>()->recorder.get(), r.roots[0]->findChild("Boss")->get<Recorder>());
}

} // namespace
} // namespace engine::testing

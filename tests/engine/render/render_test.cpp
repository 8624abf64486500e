/*
 * Checks the state behind rendering, with no image compared: materials, meshes, textures, the
 * skybox, particle systems and components read from templates. A shared fixture writes a small
 * content folder and hands it to the world, so assets are loaded by path as a game would load
 * them. Two themes recur: objects share an asset until one asks for its own copy, and particle
 * life is measured by stepping the world's clock. Log output is captured where bad input should be
 * refused with an error.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

// Seconds per frame the duration test assumes when it works back to the frame before a system
// died.
constexpr double kStep = 1.0 / 60.0;
// Absorbs the rounding that builds up when many frame steps are summed.
constexpr double kTolerance = 1e-6;

class RenderTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    m_folder.project(R"({"scenes": ["UI2"]})");
    m_folder.scene("UI2", R"({"objects": []})");
    m_folder.write("resources/Skins/gold.texture.json",
                   R"({"width": 4, "height": 2, "color": [255, 200, 0, 255]})");
    // Fractions such as 0.5 and 0.25 are exact in binary, which lets the tests compare vectors
    // with plain equality. Offset and scale differ from the defaults, so a field that was not read
    // would show.
    m_folder.write("resources/Materials/Water.mat.json", R"({"shader": "Water",
        "floats": {"_Speed": 0.5}, "colors": {"_TintColor": [0, 0.5, 1, 1]},
        "textures": {"_MainTex": {"texture": "Skins/gold", "offset": [0.25, 0], "scale": [2, 2]}}})");
    // Templates can still be added after this: a later test writes them into the same folder and
    // loads them through this content.
    world().scenes().setContent(m_folder.open());
  }
  // Returns a system that is stopped and set up but not started; the caller decides when play()
  // begins the timing. With a parent, the object becomes its child before the component is added,
  // which the tests of stopping with children rely on.
  ParticleSystem* makeParticles(const std::string& name, float duration, float lifetime,
                                bool looping, GameObject* parent = nullptr) {
    GameObject* o = world().createObject(name);
    if (parent) o->setParent(parent, false);
    auto* p = o->add<ParticleSystem>();
    p->stop(false);
    p->setDuration(duration);
    p->setStartLifetime(lifetime);
    p->setLooping(looping);
    return p;
  }
  double now() { return world().clock().time(); }
  ContentFolder m_folder;
};

TEST_F(RenderTest, MaterialsHoldNamedPropertiesWithDefaults) {
  MaterialRef m = Material::load("Materials/Water");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader(), "Water");
  EXPECT_FLOAT_EQ(m->getFloat("_Speed"), 0.5f);
  EXPECT_EQ(m->getColor("_TintColor"), glm::vec4(0, 0.5f, 1, 1));
  EXPECT_EQ(m->getTextureOffset("_MainTex"), glm::vec2(0.25f, 0));
  EXPECT_EQ(m->getTextureScale("_MainTex"), glm::vec2(2, 2));
  ASSERT_NE(m->mainTexture(), nullptr);
  EXPECT_EQ(m->mainTexture()->size(), glm::ivec2(4, 2));
  // The far corner of the 4 by 2 image, so the single authored color must have filled the whole
  // texture.
  EXPECT_EQ(m->mainTexture()->pixel(3, 1), glm::u8vec4(255, 200, 0, 255));
  EXPECT_TRUE(m->hasProperty("_TintColor"));
  EXPECT_FALSE(m->hasProperty("_Glow"));
  // Reading an absent property gives a neutral value instead of failing: zero for a float, white
  // for a color, one for a texture scale.
  EXPECT_EQ(m->getFloat("_Glow"), 0.0f);
  EXPECT_EQ(m->getColor("_Glow"), glm::vec4(1.0f));
  EXPECT_EQ(m->getTextureScale("_Glow"), glm::vec2(1.0f));
  // Setting just an offset, with no texture assigned, is enough to make the property exist.
  m->setTextureOffset("_DetailTex", {0.5f, 0.5f});
  EXPECT_TRUE(m->hasProperty("_DetailTex"));
  EXPECT_EQ(Material::load("Materials/Water"), m); // shared
}

TEST_F(RenderTest, SharedMaterialsChangeEverywhereAndOwnCopiesStayLocal) {
  MaterialRef shared = Material::load("Materials/Water");
  auto* a = world().createObject("A")->add<Renderer>();
  auto* b = world().createObject("B")->add<Renderer>();
  a->setSharedMaterial(shared);
  b->setSharedMaterial(shared);
  // Both renderers hold the same material, so a write through one is read back through the other.
  a->sharedMaterial()->setFloat("_Speed", 2);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->getFloat("_Speed"), 2.0f);
  // Asking for material() copies the shared one and puts the copy in the renderer's slot. That is
  // why sharedMaterial() on this renderer later returns the copy, while the other renderer keeps
  // the original color.
  MaterialRef own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own); // made once
  EXPECT_EQ(own->name(), "Water (Instance)");
  own->setColor("_TintColor", {1, 0, 0, 1});
  EXPECT_EQ(b->sharedMaterial()->getColor("_TintColor"), glm::vec4(0, 0.5f, 1, 1));
  EXPECT_EQ(a->sharedMaterial(), own);

  // The empty slot must survive copying as null, so that slot indexes still line up: Glass stays
  // at index 2.
  b->setSharedMaterials({shared, nullptr, std::make_shared<Material>("Glass")});
  EXPECT_EQ(b->sharedMaterials().size(), 3u);
  auto copies = b->materials();
  EXPECT_EQ(copies[1], nullptr);
  EXPECT_EQ(copies[2]->name(), "Glass (Instance)");
  b->setEnabled(false);
  EXPECT_FALSE(b->enabled());
}

TEST_F(RenderTest, MeshTextureCoordinatesChangeOnTheObjectsOwnCopy) {
  auto shared = std::make_shared<Mesh>();
  shared->uv = {{0, 0}, {1, 0}};
  auto* f1 = world().createObject("Wall1")->add<MeshFilter>();
  auto* f2 = world().createObject("Wall2")->add<MeshFilter>();
  f1->setSharedMesh(shared);
  f2->setSharedMesh(shared);
  // The first mesh() call makes the copy and later calls return it, so the edit persists: (1, 0)
  // plus (0.5, 0.25) reads back as (1.5, 0.25), and the other filter still sees (1, 0).
  MeshRef own = f1->mesh();
  for (auto& uv : own->uv) uv += glm::vec2(0.5f, 0.25f);
  EXPECT_EQ(f1->mesh()->uv[1], glm::vec2(1.5f, 0.25f));
  EXPECT_EQ(f2->sharedMesh()->uv[1], glm::vec2(1, 0));
}

TEST_F(RenderTest, TheSkyboxIsSceneWideAndClearedByTheReset) {
  RenderSettings::setSkybox(Material::load("Materials/Water"));
  EXPECT_EQ(RenderSettings::skybox()->shader(), "Water");
  world().resetForTest();
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

TEST_F(RenderTest, AParticleSystemIsAliveForItsDurationPlusTheLifetime) {
  struct Case {
    float duration;
    float lifetime;
    float rate;
    // Duration plus lifetime when particles are emitted, as in 1 + 0.5 = 1.5. At rate 0 there are
    // none to outlive the emission, so only the duration counts.
    double alive; // seconds after play
  };
  for (auto [duration, lifetime, rate, alive] :
       {Case{1, 0.5f, 10, 1.5}, Case{0.5f, 2, 60, 2.5}, Case{1, 0.5f, 0, 1.0}}) {
    SCOPED_TRACE("duration " + std::to_string(duration) + " lifetime " + std::to_string(lifetime));
    world().resetForTest();
    auto* p = makeParticles("Blood", duration, lifetime, false);
    p->setEmissionRate(rate);
    // Read after the reset, so the checks hold whatever time the clock shows at that point.
    double started = now();
    p->play();
    EXPECT_TRUE(p->isAlive());
    // Caps the loop so that a system that never dies fails the checks below instead of hanging the
    // test.
    int frames = 0;
    while (p->isAlive() && frames++ < 1000) world().stepFrames(1);
    // Together these two checks pin death to one frame: the current time has reached the expected
    // end, and one step earlier had not.
    EXPECT_GE(now(), started + alive - kTolerance);
    EXPECT_LT(now() - kStep, started + alive - kTolerance);
  }
}

TEST_F(RenderTest, StoppingLetsParticlesDieAndChildSystemsFollow) {
  auto* fire = makeParticles("Fire", 5, 0.5f, true);
  auto* smoke = makeParticles("Smoke", 5, 1.0f, true, fire->gameObject());
  fire->play();
  EXPECT_TRUE(smoke->isPlaying()); // with children
  // Twice the 5 second duration, so only looping can explain the system still being alive.
  world().advance(10);
  EXPECT_TRUE(fire->isAlive());
  fire->stop();
  EXPECT_FALSE(smoke->isEmitting());
  // Half a second is the fire's full particle lifetime but only half of the smoke's.
  // isAlive(false) looks at the fire alone, whereas the default also counts children.
  world().advance(0.5);
  EXPECT_FALSE(fire->isAlive(false));
  EXPECT_TRUE(fire->isAlive()); // the smoke's particles live on
  world().advance(0.5);
  EXPECT_FALSE(fire->isAlive());

  fire->emit(3); // emits while stopped
  // No frame runs between emit and this count, so none of the three can have expired.
  EXPECT_EQ(fire->particleCount(), 3);
  EXPECT_TRUE(fire->isAlive(false));
  fire->clear();
  EXPECT_FALSE(fire->isAlive());
  fire->setStartSize(2.5f);
  fire->setStartSpeed(0);
  EXPECT_FLOAT_EQ(fire->startSize(), 2.5f);
  EXPECT_FLOAT_EQ(fire->startSpeed(), 0.0f);
  fire->gameObject()->transform().setPosition({4, 0, 1});
  EXPECT_EQ(fire->position(), glm::vec3(4, 0, 1));
}

TEST_F(RenderTest, TimeScaleZeroFreezesParticles) {
  auto* p = makeParticles("Spark", 0.5f, 0.5f, false);
  p->play();
  world().clock().setTimeScale(0);
  // Far beyond the 1 second this system would live at normal speed.
  world().advance(5);
  EXPECT_TRUE(p->isAlive());
  world().clock().setTimeScale(1);
  // Slightly more than the 0.5 + 0.5 seconds of life, none of which was used up during the freeze.
  world().advance(1.1);
  EXPECT_FALSE(p->isAlive());
}

TEST_F(RenderTest, AuthoredRenderSideComponentsReadTheirFields) {
  m_folder.templateFile("Fx/Muzzle", R"({"object": {"name": "Muzzle", "components": [
      {"type": "Renderer", "materials": ["Materials/Water", {"shader": "Additive",
                                          "colors": {"_TintColor": [1, 1, 1, 0.5]}}]},
      {"type": "MeshFilter", "mesh": {"vertices": [[0, 0, 0]], "uv": [[0.5, 0.5]]}},
      {"type": "ParticleSystem", "duration": 0.2, "looping": false, "startLifetime": 0.3,
       "startSize": 0.4, "playOnCreate": true},
      {"type": "Light", "intensity": 2.5, "range": 4},
      {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 10]], "startWidth": 0.1}]}})");
  LogCapture log;
  GameObject* m = world().instantiate(world().content()->loadTemplate("Fx/Muzzle"));
  ASSERT_NE(m, nullptr);
  // Must come before the bad template is loaded, since the same capture later receives its error.
  // The streamed front() is evaluated only if the check fails, when the list is not empty.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  auto* r = m->get<Renderer>();
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  EXPECT_EQ(r->sharedMaterials()[1]->getColor("_TintColor"), glm::vec4(1, 1, 1, 0.5f));
  EXPECT_EQ(m->get<MeshFilter>()->sharedMesh()->uv.at(0), glm::vec2(0.5f));
  auto* p = m->get<ParticleSystem>();
  // No frame has run yet, so playOnCreate must take effect during instantiation.
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->startSize(), 0.4f);
  auto* light = m->get<Light>();
  EXPECT_FLOAT_EQ(light->intensity(), 2.5f);
  light->setEnabled(false);
  EXPECT_FALSE(light->enabled());
  auto* line = m->get<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->position(1), glm::vec3(0, 0, 10));
  // An index past the last point reads as the zero vector.
  EXPECT_EQ(line->position(7), glm::vec3(0.0f));
  // Exactly the authored 0.2 duration plus 0.3 lifetime, with no slack.
  world().advance(0.5);
  EXPECT_FALSE(p->isAlive());

  m_folder.templateFile("Fx/Bad", R"({"object": {"name": "Bad", "components": [
      {"type": "Renderer", "materials": ["Materials/None"]}]}})");
  world().instantiate(world().content()->loadTemplate("Fx/Bad"));
  EXPECT_TRUE(log.contains(log::Level::Error, "unknown material \"Materials/None\""));
}

TEST_F(RenderTest, TexturePixelsClampReadsAndRefuseWrongSizes) {
  auto t = Texture::create(2, 2, {1, 2, 3, 4});
  t->setPixel(1, 1, {9, 9, 9, 9});
  t->setPixel(5, 5, {7, 7, 7, 7}); // outside: ignored
  EXPECT_EQ(t->pixel(1, 1), glm::u8vec4(9));
  // Had the write at (5, 5) been clamped like this read, the corner would hold 7 instead of 9.
  EXPECT_EQ(t->pixel(8, 8), glm::u8vec4(9)); // clamped to the edge
  EXPECT_EQ(t->pixel(-1, 0), glm::u8vec4(1, 2, 3, 4));
  LogCapture log;
  // A 2 by 2 texture takes exactly four pixels; three are refused with a single logged error.
  EXPECT_FALSE(t->setPixels(std::vector<glm::u8vec4>(3)));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(t->setPixels(std::vector<glm::u8vec4>(4, glm::u8vec4(5))));
  EXPECT_EQ(t->pixel(0, 0), glm::u8vec4(5));
}

} // namespace
} // namespace engine::testing

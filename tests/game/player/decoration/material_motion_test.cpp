/*
 * Checks the component that animates texture offsets, texture scales and colours of a renderer's
 * materials from a list of layers. The helpers build layers whose curves and gradients hold one
 * value, so the expected result does not depend on the time at which a frame falls. The fixture
 * puts them on a fresh object, and after a few frames the tests read the values back from the
 * materials and the layer groups from the component.
 */
#include "game/player/decoration/material_motion.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using MaterialMotion::MotionLayer;
using MaterialMotion::MotionPropertyType;
using MaterialMotion::TextureMotionType;
using world_objects_testing::WorldObjectsTest;

// Both keys carry the same value, so the curve is flat wherever it is evaluated.
engine::Curve constant(float v) {
  return engine::Curve::linear(0, v, 1, v);
}

// Two equal colour keys and full alpha at both ends give one colour over the whole range.
engine::Gradient plain(glm::vec3 colour) {
  engine::Gradient g;
  g.setKeys({{colour, 0}, {colour, 1}}, {{1, 0}, {1, 1}});
  return g;
}

MotionLayer scroll(float x, float y, int material = 0, const char* texture = "_MainTex") {
  MotionLayer l;
  l.mMaterialID = material;
  l.mMotionProperty = MotionPropertyType::TexEnv;
  l.mShaderProperty = texture;
  l.mAnimCurveX = constant(x);
  l.mAnimCurveY = constant(y);
  return l;
}

MotionLayer colour(glm::vec3 c) {
  MotionLayer l;
  l.mMotionProperty = MotionPropertyType::Color;
  l.mShaderProperty = "_TintColor";
  l.mGradient = plain(c);
  return l;
}

class MaterialMotionTest : public WorldObjectsTest {
public:
  // An object whose renderer has `count` shared materials, and its motion with `layers`.
  MaterialMotion::MaterialMotion* motion(std::vector<MotionLayer> layers, int count = 1) {
    engine::GameObject* o = engine::World::get().createObject("Banner");
    auto* r = o->add<engine::Renderer>();
    std::vector<engine::MaterialRef> list;
    for (int i = 0; i < count; ++i)
      list.push_back(std::make_shared<engine::Material>("m" + std::to_string(i)));
    r->setSharedMaterials(list);
    // The list holds shared pointers, so the tests see what the component writes into the very
    // materials of the renderer.
    materials = list;
    auto* m = o->add<MaterialMotion::MaterialMotion>();
    // The layers arrive after the component is added but before the first frame, when it has not
    // yet grouped them.
    m->mLayers = std::move(layers);
    return m;
  }

  std::vector<engine::MaterialRef> materials;
};

TEST_F(MaterialMotionTest, LayersOfOnePropertyCombineScrollsAddAndColoursAverage) {
  auto* m = motion({scroll(0.25f, 0.4f), colour({1, 0, 0}), scroll(0.25f, 0.45f), colour({0, 0, 1}),
                    scroll(0.1f, 0.1f, 0, "_DetailTex")});
  stepFrames(2);
  // The groups are _MainTex with layers 0 and 2, _TintColor with 1 and 3, and _DetailTex with 4
  // alone.
  ASSERT_EQ(m->mMapping.size(), 3u);
  EXPECT_EQ(m->mMapping[0], (std::vector<size_t>{0, 2}));
  EXPECT_EQ(m->mMapping[1], (std::vector<size_t>{1, 3}));
  glm::vec2 offset = materials[0]->getTextureOffset("_MainTex");
  // Offsets add up to 0.25 + 0.25 = 0.5 and 0.4 + 0.45 = 0.85, both below 1 and so not wrapped.
  EXPECT_NEAR(offset.x, 0.5f, 1e-4);
  EXPECT_NEAR(offset.y, 0.85f, 1e-4);
  glm::vec4 c = materials[0]->getColor("_TintColor");
  // Red 1 and 0 average to 0.5, and blue likewise; a sum would give 1.
  EXPECT_NEAR(c.r, 0.5f, 1e-4);
  EXPECT_NEAR(c.b, 0.5f, 1e-4);
  EXPECT_NEAR(c.g, 0.0f, 1e-4);
  EXPECT_NEAR(materials[0]->getTextureOffset("_DetailTex").x, 0.1f, 1e-4);
}

TEST_F(MaterialMotionTest, OffsetsWrapKeepingTheirSignAndScalesGrow) {
  MotionLayer grow = scroll(1.5f, 2.25f, 0, "_BumpMap");
  // A scale is written as it is: 1.5 stays 1.5, where an offset of that size would wrap to 0.5.
  grow.mTextureMotionType = TextureMotionType::scale;
  motion({scroll(1.25f, -0.25f), grow});
  stepFrames(2);
  glm::vec2 offset = materials[0]->getTextureOffset("_MainTex");
  EXPECT_NEAR(offset.x, 0.25f, 1e-4);
  // The whole part is dropped and the sign kept, so -0.25 does not become 0.75.
  EXPECT_NEAR(offset.y, -0.25f, 1e-4);
  glm::vec2 scale = materials[0]->getTextureScale("_BumpMap");
  EXPECT_NEAR(scale.x, 1.5f, 1e-4);
  EXPECT_NEAR(scale.y, 2.25f, 1e-4);
  EXPECT_FLOAT_EQ(MaterialMotion::repeatSigned(-0.25f), -0.25f);
  EXPECT_FLOAT_EQ(MaterialMotion::repeatSigned(1.25f), 0.25f);
}

TEST_F(MaterialMotionTest, AnOutOfRangeMaterialIndexClampsToTheNearestMaterial) {
  auto* m = motion({scroll(0.3f, 0, 7), scroll(0.2f, 0, -2, "_Other")}, 2);
  stepFrames(2);
  // The clamped index is written back into the layer: with two materials 7 becomes 1 and -2
  // becomes 0.
  EXPECT_EQ(m->mLayers[0].mMaterialID, 1);
  EXPECT_EQ(m->mLayers[1].mMaterialID, 0);
  EXPECT_NEAR(materials[1]->getTextureOffset("_MainTex").x, 0.3f, 1e-4);
  EXPECT_NEAR(materials[0]->getTextureOffset("_Other").x, 0.2f, 1e-4);
  EXPECT_EQ(m->mMaterialCount, 2);
}

TEST_F(MaterialMotionTest, ARendererWithoutMaterialsAnimatesNothing) {
  auto* m = motion({scroll(0.3f, 0)}, 0);
  stepFrames(2);
  // With no material there is no index to clamp to, so validation reports failure.
  EXPECT_FALSE(m->ValidateMaterialIndices());
  EXPECT_EQ(m->mMaterialCount, 0);
}

TEST_F(MaterialMotionTest, ASecondMotionOnTheObjectRemovesItselfWithAWarning) {
  auto* first = motion({scroll(0.3f, 0)});
  engine::GameObject* banner = first->gameObject();
  banner->add<MaterialMotion::MaterialMotion>();
  // The duplicate is dealt with in the next frame, not on being added, so the capture can start
  // here.
  engine::testing::LogCapture log;
  stepFrames(1);
  // The one removed is gone by now: only the count can be read.
  EXPECT_EQ(banner->getAll<MaterialMotion::MaterialMotion>().size(), 1u);
  EXPECT_EQ(log.warnings(),
            std::vector<std::string>{"MaterialMotion script already added to gameobject: Banner"});
}

TEST_F(MaterialMotionTest, LayersAreAddedAndRemovedWithTheGroupsRebuilt) {
  auto* m = motion({});
  m->AddLayer();
  m->AddLayer();
  // Two fresh layers have the same default material and property and therefore fall into one
  // group.
  ASSERT_EQ(m->mMapping.size(), 1u);
  EXPECT_EQ(m->mMapping[0].size(), 2u);
  // An index past the end is ignored.
  m->RemoveLayer(5);
  EXPECT_EQ(m->mLayers.size(), 2u);
  m->RemoveLayer(&m->mLayers[0]);
  EXPECT_EQ(m->mLayers.size(), 1u);
  // A reset leaves exactly one layer, with default curves.
  m->Reset();
  EXPECT_EQ(m->mLayers.size(), 1u);
  // The default curve is a line from (0, 0) to (1, 1), repeating.
  EXPECT_NEAR(m->mLayers[0].mAnimCurveX.evaluate(1.5f), 0.5f, 1e-4);
}

} // namespace

/*
 * Evaluates motion layers against game time and writes one combined value per driven property into
 * the shared materials. UpdateMapping groups layer indices by key, ValidateMaterialIndices fits
 * the groups to the renderer's materials, and update hands each group to animate. Because mMapping
 * stores indices into mLayers, it must be rebuilt whenever that list changes, and before
 * validation, which walks the groups.
 */
#include "game/player/decoration/material_motion.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace MaterialMotion {

namespace {

// A looping ramp: time 2.25 evaluates to 0.25, so a new layer repeats without end instead of
// stopping at 1.
engine::Curve defaultCurve() {
  engine::Curve c = engine::Curve::linear(0, 0, 1, 1);
  c.setPreWrap(engine::CurveWrap::Loop);
  c.setPostWrap(engine::CurveWrap::Loop);
  return c;
}

} // namespace

MotionLayer::MotionLayer() : mAnimCurveX(defaultCurve()), mAnimCurveY(defaultCurve()) {}

// Speed and curves are left out because layers that differ only in those are meant to combine. The
// texture motion type counts, since scale and offset are written separately.
bool MotionLayer::sameKey(const MotionLayer& other) const {
  return mMaterialID == other.mMaterialID && mMotionProperty == other.mMotionProperty &&
         mShaderProperty == other.mShaderProperty && mTextureMotionType == other.mTextureMotionType;
}

float repeatSigned(float v) {
  return std::fmod(v, 1.0f);
}

void MaterialMotion::describe(engine::ClassBuilder<MaterialMotion>& c) {
  c.field("mUpdate", &MaterialMotion::mUpdate).field("mLayers", &MaterialMotion::mLayers);
}

engine::Renderer* MaterialMotion::renderer() const {
  return gameObject()->get<engine::Renderer>();
}

void MaterialMotion::AddLayer() {
  mLayers.emplace_back();
  UpdateMapping();
}

// Matches by address, so the pointer must refer to an element of mLayers; a copy or null removes
// nothing. After the erase the pointer no longer names the removed layer.
void MaterialMotion::RemoveLayer(const MotionLayer* layer) {
  for (size_t i = 0; i < mLayers.size(); ++i)
    if (&mLayers[i] == layer) {
      mLayers.erase(mLayers.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  UpdateMapping();
}

void MaterialMotion::RemoveLayer(int index) {
  if (index >= 0 && static_cast<size_t>(index) < mLayers.size())
    mLayers.erase(mLayers.begin() + index);
  UpdateMapping();
}

void MaterialMotion::Reset() {
  mLayers.clear();
  AddLayer();
  ValidateMaterialIndices();
}

// Each ungrouped layer opens a group and collects later layers with its key: keys A, B, A give {0,
// 2} and {1}. No group is ever empty, which lets other code use front() unchecked.
void MaterialMotion::UpdateMapping() {
  mMapping.clear();
  std::vector<bool> grouped(mLayers.size(), false);
  for (size_t i = 0; i < mLayers.size(); ++i) {
    if (grouped[i]) continue;
    std::vector<size_t> group{i};
    grouped[i] = true;
    for (size_t j = i + 1; j < mLayers.size(); ++j)
      if (!grouped[j] && mLayers[j].sameKey(mLayers[i])) {
        group.push_back(j);
        grouped[j] = true;
      }
    mMapping.push_back(std::move(group));
  }
}

// Returns false without touching any index when there is no renderer or no material, so the layers
// keep their settings until materials appear.
bool MaterialMotion::ValidateMaterialIndices() {
  engine::Renderer* r = renderer();
  int count = r ? static_cast<int>(r->sharedMaterials().size()) : 0;
  if (count == 0) return false;
  for (auto& group : mMapping) {
    // Clamps the index that animate reads, the one in the group's first layer. With three
    // materials, 5 becomes 2 and -1 becomes 0.
    int& id = mLayers[group.front()].mMaterialID;
    if (id < 0) id = 0;
    if (id > count - 1) id = count - 1;
  }
  mMaterialCount = count;
  return true;
}

void MaterialMotion::start() {
  if (gameObject()->getAll<MaterialMotion>().size() > 1) {
    engine::log::warning("MaterialMotion script already added to gameobject: " +
                         gameObject()->name());
    engine::World::get().destroy(this);
    return;
  }
  UpdateMapping();
  ValidateMaterialIndices();
}

void MaterialMotion::update() {
  engine::Renderer* r = renderer();
  if (mLayers.empty() || !r) return;
  // Indices are checked again only when the number of materials changes, not every frame.
  if (static_cast<int>(r->sharedMaterials().size()) != mMaterialCount && !ValidateMaterialIndices())
    return;
  // Absolute time rather than a running sum, so layers of equal speed stay in step.
  float t = engine::Time::time();
  for (auto& group : mMapping) animate(group, t);
}

void MaterialMotion::animate(const std::vector<size_t>& group, float t) {
  const MotionLayer& first = mLayers[group.front()];
  const auto& materials = renderer()->sharedMaterials();
  // Still needed after validation, as the material list or a layer's index can change at run time.
  if (first.mMaterialID < 0 || static_cast<size_t>(first.mMaterialID) >= materials.size()) return;
  const engine::MaterialRef& material = materials[static_cast<size_t>(first.mMaterialID)];
  if (!material) return;
  switch (first.mMotionProperty) {
  case MotionPropertyType::Float:
  case MotionPropertyType::Range: {
    float value = 0;
    for (size_t i : group) value += mLayers[i].mAnimCurveX.evaluate(mLayers[i].mSpeed * t);
    material->setFloat(first.mShaderProperty, value);
    break;
  }
  case MotionPropertyType::Color: {
    glm::vec4 sum(0.0f);
    for (size_t i : group) {
      // Wraps the time into one pass of the gradient: speed 0.5 at 3 s gives 1.5, which becomes
      // 0.5.
      float f = std::fmod(mLayers[i].mSpeed * t, 1.0f);
      sum += mLayers[i].mGradient.evaluate(f);
    }
    material->setColor(first.mShaderProperty, sum / static_cast<float>(group.size()));
    break;
  }
  case MotionPropertyType::TexEnv: {
    glm::vec2 v(0.0f);
    for (size_t i : group) {
      float at = mLayers[i].mSpeed * t;
      v += glm::vec2(mLayers[i].mAnimCurveX.evaluate(at), mLayers[i].mAnimCurveY.evaluate(at));
    }
    // Scale is written as it is. Offsets are wrapped after adding, so 0.75 + 0.5 becomes 0.25 and
    // values stay small over a long session.
    if (first.mTextureMotionType == TextureMotionType::scale)
      material->setTextureScale(first.mShaderProperty, v);
    else
      material->setTextureOffset(first.mShaderProperty, {repeatSigned(v.x), repeatSigned(v.y)});
    break;
  }
  case MotionPropertyType::Vector:
    break;
  }
}

} // namespace MaterialMotion

// Reads a layer key by key. A missing key leaves that member at its present value, so defaults
// from the constructor survive; a value that isn't an object is reported and changes nothing.
void engine::FieldCodec<MaterialMotion::MotionLayer>::read(MaterialMotion::MotionLayer& out,
                                                           const Value& v, LoadContext& ctx) {
  if (!v.isObject()) {
    ctx.error("expected a motion layer object, found " + std::string(v.kindName()));
    return;
  }
  std::string where = ctx.where;
  auto field = [&](const char* key, auto& member) {
    if (const Value* f = v.find(key)) {
      // Built from the saved path each time, so keys don't pile up and an error names the exact
      // member.
      ctx.where = where + "." + key;
      FieldCodec<std::remove_reference_t<decltype(member)>>::read(member, *f, ctx);
    }
  };
  field("mMaterialID", out.mMaterialID);
  field("mShaderProperty", out.mShaderProperty);
  field("mMotionProperty", out.mMotionProperty);
  field("mAnimCurveX", out.mAnimCurveX);
  field("mAnimCurveY", out.mAnimCurveY);
  field("mTextureMotionType", out.mTextureMotionType);
  field("mSpeed", out.mSpeed);
  field("mRows", out.mRows);
  field("mCollumns", out.mCollumns);
  field("mStartFrame", out.mStartFrame);
  field("mEndFrame", out.mEndFrame);
  field("mGradient", out.mGradient);
  // Restored so that later errors aren't reported under the last key.
  ctx.where = where;
}

#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/gradient.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace MaterialMotion {

enum class MotionPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, TexEnv = 4 };
enum class TextureMotionType { scroll = 0, scale = 1, flipbook = 2 };

// One animation of one property of one of the renderer's shared materials.
struct MotionLayer {
  MotionLayer();

  int mMaterialID = 0;
  std::string mShaderProperty;
  MotionPropertyType mMotionProperty = MotionPropertyType::Color;
  engine::Curve mAnimCurveX;
  engine::Curve mAnimCurveY;
  TextureMotionType mTextureMotionType = TextureMotionType::scroll;
  float mSpeed = 1;
  // Flipbook grid settings kept with the layer; a flipbook layer moves like a scroll.
  int mRows = 0;
  int mCollumns = 0;
  int mStartFrame = 0;
  int mEndFrame = 0;
  engine::Gradient mGradient;

  // Layers that drive the same property share a group.
  bool sameKey(const MotionLayer& other) const;
};

// Animates properties of its object's shared materials from a list of motion layers; layers
// that drive the same property are combined (floats and texture motions add, colours
// average). The materials are shared, so every object using one shows the same animation.
// At most one per object: a second removes itself with a warning.
class MaterialMotion : public engine::Component {
public:
  // Also animate outside play (editing preview); play always animates.
  bool mUpdate = false;
  std::vector<MotionLayer> mLayers;
  // Groups of layer indices, each driving one property; derived from mLayers.
  std::vector<std::vector<size_t>> mMapping;
  int mMaterialCount = 0;

  void AddLayer();
  void RemoveLayer(const MotionLayer* layer);
  void RemoveLayer(int index);
  void UpdateMapping();
  bool ValidateMaterialIndices();
  // The editing-time reset: one default layer.
  void Reset();

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<MaterialMotion>& c);

private:
  engine::Renderer* renderer() const;
  void animate(const std::vector<size_t>& group, float t);
};

// The remainder of a division by 1 keeping the sign of its operand: -0.25 stays -0.25.
float repeatSigned(float v);

} // namespace MaterialMotion

template <> struct engine::FieldCodec<MaterialMotion::MotionLayer> {
  static void read(MaterialMotion::MotionLayer& out, const Value& v, LoadContext& ctx);
};

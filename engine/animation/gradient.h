#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_info.h"

namespace engine {

struct GradientColorKey {
  glm::vec3 color{1.0f};
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

// Blend mixes neighbouring keys linearly; Fixed holds each key's value up to its time.
enum class GradientMode { Blend, Fixed };

// A colour ramp over [0, 1] with separate colour and alpha keys. The default is opaque white.
// A plain value.
//
// Authored as {"colorKeys": [[time, r, g, b], ...], "alphaKeys": [[time, a], ...],
// "mode": "blend" | "fixed"}.
class Gradient {
public:
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }
  GradientMode mode() const { return m_mode; }
  void setMode(GradientMode mode) { m_mode = mode; }

  // t is clamped to [0, 1]; RGBA.
  glm::vec4 evaluate(float t) const;

private:
  std::vector<GradientColorKey> m_colorKeys;
  std::vector<GradientAlphaKey> m_alphaKeys;
  GradientMode m_mode = GradientMode::Blend;
};

template <> struct FieldCodec<Gradient> {
  static void read(Gradient& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

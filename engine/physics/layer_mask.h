#pragma once

#include <cstdint>

#include "engine/scene/class_info.h"

namespace engine {

// A set of the 32 object layers, as queries and authored masks take it. Authored as a number
// (the bit set) or as a list of layer names from the project settings.
struct LayerMask {
  uint32_t bits = ~0u;

  static constexpr LayerMask all() { return LayerMask{~0u}; }
  static constexpr LayerMask none() { return LayerMask{0u}; }
  static constexpr LayerMask of(int layer) {
    return LayerMask{layer >= 0 && layer < 32 ? (1u << layer) : 0u};
  }
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0;
  }
  constexpr LayerMask operator|(LayerMask other) const { return LayerMask{bits | other.bits}; }
  constexpr LayerMask operator~() const { return LayerMask{~bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

template <> struct FieldCodec<LayerMask> {
  static void read(LayerMask& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

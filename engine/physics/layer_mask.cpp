/*
 * Reads a layer mask from authored data, given either as a number or as a list of layer names
 * looked up in the world.
 */
#include "engine/physics/layer_mask.h"

#include "engine/scene/world.h"

namespace engine {

void FieldCodec<LayerMask>::read(LayerMask& out, const Value& v, LoadContext& ctx) {
  if (v.isNumber()) {
    auto n = v.asNumber();
    // Masks are authored as the signed 32-bit pattern too (-1 = every layer).
    out.bits = static_cast<uint32_t>(static_cast<int64_t>(*n));
    return;
  }
  auto list = v.asArray();
  if (!list) {
    // On this path `out` keeps the value it had before.
    ctx.error("expected a layer mask (a number or a list of layer names), found " +
              std::string(v.kindName()));
    return;
  }
  LayerMask mask = LayerMask::none();
  for (auto& item : *list) {
    auto name = item.asString();
    int index = name ? World::get().layerIndex(*name) : -1;
    // A bad entry is reported and skipped, so the remaining names still count.
    if (index < 0) {
      ctx.error("unknown layer " + (name ? "\"" + *name + "\"" : std::string("in a layer mask")));
      continue;
    }
    mask = mask | LayerMask::of(index);
  }
  out = mask;
}

} // namespace engine

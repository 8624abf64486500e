/*
 * Picks one offset in awake and adds it to every texture coordinate of the object's mesh; without
 * a mesh nothing happens.
 */
#include "game/player/decoration/shift_uv.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/player/decoration/decoration_random.h"

namespace MaterialMontion {

void ShiftUV::describe(engine::ClassBuilder<ShiftUV>& c) {
  c.field("random_U", &ShiftUV::random_U)
      .field("random_V", &ShiftUV::random_V)
      .field("U_Offset", &ShiftUV::U_Offset)
      .field("V_Offset", &ShiftUV::V_Offset);
}

void ShiftUV::awake() {
  engine::Random random = decoration::randomFor(*gameObject());
  // U is drawn before V, and a fixed axis draws nothing. The position seeds the generator, so an
  // object created at the same place gets the same shift.
  float u = random_U ? random.range(0.0f, 1.0f) : U_Offset;
  float v = random_V ? random.range(0.0f, 1.0f) : V_Offset;
  auto* filter = gameObject()->get<engine::MeshFilter>();
  // The filter's own copy, so other objects with the same mesh keep theirs.
  engine::MeshRef mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) return;
  for (glm::vec2& uv : mesh->uv) uv += glm::vec2(u, v);
}

} // namespace MaterialMontion

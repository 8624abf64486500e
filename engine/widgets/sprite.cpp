/*
 * Keeps the fill amount within 0 to 1 and reads sprite sizes from the named atlas.
 */
#include "engine/widgets/sprite.h"

#include "engine/scene/world.h"

namespace engine {

void Sprite::setFillAmount(float amount) {
  if (!(amount >= 0)) amount = 0; // NaN too
  m_fillAmount = amount > 1 ? 1 : amount;
}

std::optional<glm::ivec2> Sprite::atlasSpriteSize(const std::string& name) const {
  if (atlas.empty()) return std::nullopt;
  auto a = Atlas::load(atlas);
  if (!a) return std::nullopt;
  return a->spriteSize(name);
}

void Sprite::makePixelPerfect() {
  // An unknown atlas or sprite leaves the current size alone.
  if (auto s = atlasSpriteSize(spriteName)) setSize(s->x, s->y);
}

void Sprite::awake() {
  setFillAmount(m_fillAmount); // authored values clamp too
}

// The fill field is private, so this friend hands its member pointer to describe(); values written
// through that pointer bypass setFillAmount().
struct SpriteFields {
  static float Sprite::*fill() { return &Sprite::m_fillAmount; }
};

void Sprite::describe(ClassBuilder<Sprite>& b) {
  b.field("atlas", &Sprite::atlas)
      .field("spriteName", &Sprite::spriteName)
      .field("fillDirection", &Sprite::fillDirection)
      .field("invertFill", &Sprite::invertFill)
      .field("fillAmount", SpriteFields::fill());
}

} // namespace engine

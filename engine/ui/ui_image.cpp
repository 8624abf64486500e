/*
 * Keeps the sprite and its name in step and holds the fill amount within [0, 1].
 */
#include "engine/ui/ui_image.h"

#include "engine/scene/world.h"

namespace engine {

void UiImage::setSprite(std::shared_ptr<const UiSprite> sprite) {
  m_sprite = std::move(sprite);
  spriteName = m_sprite ? m_sprite->name() : std::string();
}

void UiImage::setFillAmount(float amount) {
  // Written as a negated test so that NaN, which fails the comparison, also becomes 0.
  if (!(amount >= 0)) amount = 0;
  m_fillAmount = amount > 1 ? 1 : amount;
}

void UiImage::awake() {
  // The described field points at the raw member and bypasses the setter, so the range is applied
  // here.
  setFillAmount(m_fillAmount);
}

struct UiImageFields {
  static float UiImage::*fill() { return &UiImage::m_fillAmount; }
};

void UiImage::describe(ClassBuilder<UiImage>& b) {
  b.field("spriteName", &UiImage::spriteName).field("fillAmount", UiImageFields::fill());
}

} // namespace engine

/*
 * Builds immutable sprites through two factories. The whole-texture one derives the rectangle, and
 * a name if none was given, then hands over to the rectangle one, which checks the values. Failure
 * is an error line and a null pointer.
 */
#include "engine/ui/ui_sprite.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<const UiSprite> UiSprite::create(std::shared_ptr<const Texture> texture,
                                                 glm::vec4 rect, glm::vec2 pivot,
                                                 std::string name) {
  // Written as a negated test so that a NaN width or height is rejected too: every ordered
  // comparison with NaN is false.
  if (!(rect.z > 0 && rect.w > 0) || !std::isfinite(pivot.x) || !std::isfinite(pivot.y)) {
    log::error("ui sprite \"" + name + "\": needs a rectangle of some area and a finite pivot");
    return nullptr;
  }
  auto s = std::make_shared<UiSprite>();
  s->m_name = std::move(name);
  s->m_texture = std::move(texture);
  s->m_rect = rect;
  s->m_pivot = pivot;
  return s;
}

std::shared_ptr<const UiSprite> UiSprite::create(std::shared_ptr<const Texture> texture,
                                                 glm::vec2 pivot, std::string name) {
  if (!texture) {
    log::error("ui sprite \"" + name + "\": no texture");
    return nullptr;
  }
  glm::vec4 rect(0, 0, texture->width(), texture->height());
  // Has to read the texture before the next line moves it away.
  if (name.empty()) name = texture->name();
  return create(std::move(texture), rect, pivot, std::move(name));
}

} // namespace engine

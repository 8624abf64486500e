#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// A picture for UI images: a rectangle of a texture (pixels, origin bottom-left) and a pivot as
// a fraction of that rectangle. The texture itself belongs to the image module; a sprite only
// shares it. Immutable once made; any thread may read it.
class UiSprite {
public:
  // Empty (and an error line) for a rectangle of no area or a pivot that is not finite.
  static std::shared_ptr<const UiSprite> create(std::shared_ptr<const Texture> texture,
                                                glm::vec4 rect, glm::vec2 pivot,
                                                std::string name = {});

  // The whole texture; empty (and an error line) without a texture.
  static std::shared_ptr<const UiSprite> create(std::shared_ptr<const Texture> texture,
                                                glm::vec2 pivot, std::string name = {});

  const std::string& name() const { return m_name; }
  const std::shared_ptr<const Texture>& texture() const { return m_texture; }
  glm::vec4 rect() const { return m_rect; }
  glm::vec2 pivot() const { return m_pivot; }
  glm::vec2 size() const { return {m_rect.z, m_rect.w}; }

private:
  std::string m_name;
  std::shared_ptr<const Texture> m_texture;
  glm::vec4 m_rect{0.0f};
  glm::vec2 m_pivot{0.5f};
};

} // namespace engine

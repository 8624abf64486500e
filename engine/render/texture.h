#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_info.h"

namespace engine {

// An image held in memory as RGBA bytes, row 0 at the bottom. Nothing is uploaded or drawn;
// the game reads and writes pixels and sizes. Shared by handle (TextureRef); main thread only.
//
// Authored as resources/<path>.texture.json: {"width": 64, "height": 64, "color": [r, g, b, a]}
// (bytes 0-255; the fill colour defaults to opaque white).
class Texture {
public:
  Texture(int width, int height, std::string name = "");

  static std::shared_ptr<Texture> create(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});
  // Cached per content folder; empty (and an error line) when missing or malformed.
  static std::shared_ptr<Texture> load(const std::string& path);
  // Empties the cache; the install and every test reset call it.
  static void resetStatics();

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  int width() const { return m_width; }
  int height() const { return m_height; }
  glm::ivec2 size() const { return {m_width, m_height}; }

  // Coordinates outside the image clamp to its edge; an empty image reads clear black.
  glm::u8vec4 pixel(int x, int y) const;
  // Outside the image nothing changes.
  void setPixel(int x, int y, glm::u8vec4 rgba);
  const std::vector<glm::u8vec4>& pixels() const { return m_pixels; }
  // False (nothing changed) unless the count is width × height.
  bool setPixels(std::vector<glm::u8vec4> pixels);
  // New size; the content is cleared.
  void reinitialize(int width, int height);

  static constexpr const char* kSuffix = ".texture.json";

private:
  std::string m_name;
  int m_width = 0;
  int m_height = 0;
  std::vector<glm::u8vec4> m_pixels;
};

using TextureRef = std::shared_ptr<Texture>;

// A resource path; null or "" leaves it empty.
template <> struct FieldCodec<TextureRef> {
  static void read(TextureRef& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

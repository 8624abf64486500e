/*
 * Stores images as rows of RGBA pixels in memory and loads single-colour ones from descriptor
 * files through a process-wide cache. The pixel count stays equal to width times height:
 * reinitialize sets all three together, and setPixels refuses a list of another length. The index
 * arithmetic in pixel and setPixel depends on that. Textures loaded from the same path and content
 * root are one shared object, so writes to it are seen by its other holders.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <map>

#include "engine/animation/descriptor_file.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

std::map<std::string, TextureRef>& textureCache() {
  static std::map<std::string, TextureRef> cache;
  return cache;
}

// Bounds memory use: 8192 x 8192 pixels at 4 bytes each is 256 MiB.
constexpr int kMaxSide = 8192;

} // namespace

void Texture::resetStatics() {
  textureCache().clear();
}

Texture::Texture(int width, int height, std::string name) : m_name(std::move(name)) {
  reinitialize(width, height);
}

std::shared_ptr<Texture> Texture::create(int width, int height, glm::u8vec4 fill) {
  auto t = std::make_shared<Texture>(width, height);
  std::fill(t->m_pixels.begin(), t->m_pixels.end(), fill);
  return t;
}

void Texture::reinitialize(int width, int height) {
  // Sizes out of range are clamped here, so -3 becomes 0, whereas load rejects them with an error.
  m_width = std::clamp(width, 0, kMaxSide);
  m_height = std::clamp(height, 0, kMaxSide);
  m_pixels.assign(static_cast<size_t>(m_width) * m_height, glm::u8vec4(0));
}

glm::u8vec4 Texture::pixel(int x, int y) const {
  // Must come before the clamps: with a side of 0 the upper bound would be -1, below the lower
  // one, which std::clamp does not allow.
  if (m_pixels.empty()) return glm::u8vec4(0);
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  // Rows follow one another: in a texture 4 wide, x = 1, y = 2 is index 9. The cast makes the
  // multiplication run in size_t.
  return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Texture::setPixel(int x, int y, glm::u8vec4 rgba) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  m_pixels[static_cast<size_t>(y) * m_width + x] = rgba;
}

bool Texture::setPixels(std::vector<glm::u8vec4> pixels) {
  if (pixels.size() != m_pixels.size()) {
    log::error("Texture.setPixels: " + std::to_string(pixels.size()) + " pixels for a " +
               std::to_string(m_width) + " x " + std::to_string(m_height) + " texture");
    return false;
  }
  m_pixels = std::move(pixels);
  return true;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  Content* content = World::get().content();
  std::string key = (content ? content->root() : std::string()) + "|" + path;
  auto& cache = textureCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto v = readDescriptor(path, kSuffix, "texture");
  if (!v) return nullptr;
  auto w = (*v)["width"].asInt(), h = (*v)["height"].asInt();
  // The limits are checked before the values are narrowed to int below. Zero is allowed and gives
  // an empty image.
  if (!w || !h || *w < 0 || *h < 0 || *w > kMaxSide || *h > kMaxSide) {
    log::error("texture \"" + path + "\" needs a width and a height");
    return nullptr;
  }
  glm::u8vec4 fill(255);
  // A colour without exactly four entries is ignored and the fill stays opaque white. Components
  // are clamped, so 300 becomes 255 and -5 becomes 0.
  if (auto* c = v->find("color"); c && c->size() == 4)
    for (int i = 0; i < 4; ++i)
      fill[i] = static_cast<uint8_t>(std::clamp<int64_t>(c->at(i).intOr(255), 0, 255));
  auto t = create(static_cast<int>(*w), static_cast<int>(*h), fill);
  t->setName(lastPathSegment(path));
  // Only successful loads are cached; after an error the next call reads the descriptor again.
  cache[key] = t;
  return t;
}

void FieldCodec<TextureRef>::read(TextureRef& out, const Value& v, LoadContext& ctx) {
  if (v.isNull()) return;
  auto path = v.asString();
  if (!path) {
    ctx.error("expected a texture path, found " + std::string(v.kindName()));
    return;
  }
  if (path->empty()) return;
  // A failed load replaces whatever `out` held with null, while the early returns above leave it
  // untouched.
  out = Texture::load(*path);
  if (!out) ctx.error("unknown texture \"" + *path + "\"");
}

} // namespace engine

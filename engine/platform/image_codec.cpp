/*
 * Decodes PNG and JPEG bytes into textures and scales textures, using the stb libraries. Both ways
 * of decoding go through one helper that fills a plain pixel buffer, so a texture is created or
 * changed only after the whole image has been decoded. Scaling writes into a buffer of its own and
 * leaves the source texture as it was. A refused input or a library failure logs a line and gives
 * an empty result or false.
 */
#include "engine/platform/image_codec.h"

#include <climits>

#include "engine/core/log.h"

// Kept private to this file so that another user of the same library cannot clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace engine::ImageCodec {
namespace {

static_assert(sizeof(glm::u8vec4) == 4, "pixels are packed RGBA bytes");

// Larger images are refused rather than decoded into gigabytes.
constexpr int kMaxSide = 8192;

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<glm::u8vec4> pixels; // row 0 at the bottom
};

bool decodeBytes(const std::vector<uint8_t>& bytes, Decoded& out) {
  // The library takes the length as an int, so a larger buffer is refused before the cast below
  // could change its value.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    log::error("image: no bytes to decode");
    return false;
  }
  int w = 0, h = 0, channels = 0;
  const auto* data = bytes.data();
  int length = static_cast<int>(bytes.size());
  // Reads the image's header without decoding its pixels, so the size limit applies before memory
  // is spent on them.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    log::error(std::string("image: cannot decode: ") + stbi_failure_reason());
    return false;
  }
  if (w > kMaxSide || h > kMaxSide) {
    log::error("image: " + std::to_string(w) + "x" + std::to_string(h) + " is too large");
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds; an image without alpha gets 255 there. The
  // buffer belongs to the library and is released with stbi_image_free after the copy.
  unsigned char* rgba = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!rgba) {
    log::error(std::string("image: cannot decode: ") + stbi_failure_reason());
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Counts source rows from the far end: with h = 3, y = 0 reads file row 2 and y = 2 reads file
    // row 0.
    const unsigned char* row = rgba + static_cast<size_t>(h - 1 - y) * w * 4;
    for (int x = 0; x < w; ++x)
      out.pixels[static_cast<size_t>(y) * w + x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2],
                                                    row[x * 4 + 3]};
  }
  stbi_image_free(rgba);
  return true;
}

} // namespace

TextureRef decode(const std::vector<uint8_t>& bytes) {
  Decoded d;
  if (!decodeBytes(bytes, d)) return nullptr;
  auto texture = Texture::create(d.width, d.height);
  texture->setPixels(std::move(d.pixels));
  return texture;
}

bool loadInto(Texture& texture, const std::vector<uint8_t>& bytes) {
  Decoded d;
  if (!decodeBytes(bytes, d)) return false;
  // Reached only after a successful decode, which is what leaves the texture unchanged on failure.
  texture.reinitialize(d.width, d.height);
  texture.setPixels(std::move(d.pixels));
  return true;
}

TextureRef resizeBilinear(const Texture& texture, int width, int height) {
  if (texture.width() < 1 || texture.height() < 1 || width < 1 || height < 1 || width > kMaxSide ||
      height > kMaxSide) {
    log::error("image: cannot resize " + std::to_string(texture.width()) + "x" +
               std::to_string(texture.height()) + " to " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  // In the call below, a stride of 0 means tightly packed rows, 4 is the channel count and 3 is
  // the index of alpha.
  std::vector<glm::u8vec4> out(static_cast<size_t>(width) * height);
  // The triangle filter interpolates bilinearly when scaling up and averages when scaling down;
  // alpha is straight, not premultiplied. Flipping does not matter: both sides share row order.
  int ok = stbir_resize_uint8_generic(
      reinterpret_cast<const unsigned char*>(texture.pixels().data()), texture.width(),
      texture.height(), 0, reinterpret_cast<unsigned char*>(out.data()), width, height, 0, 4, 3, 0,
      STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
  if (!ok) {
    log::error("image: resize failed");
    return nullptr;
  }
  auto result = Texture::create(width, height);
  result->setPixels(std::move(out));
  return result;
}

} // namespace engine::ImageCodec

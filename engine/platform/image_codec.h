#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

// PNG and JPEG decoding into textures, and bilinear scaling. Files store their top row first;
// textures keep row 0 at the bottom, so decoding flips the rows. Any thread may call these on
// textures it alone uses.
namespace engine::ImageCodec {

// Empty (with an error line saying why) for anything but a readable PNG or JPEG.
TextureRef decode(const std::vector<uint8_t>& bytes);
// Replaces the texture's size and pixels with the decoded image; false (texture unchanged) on
// failure.
bool loadInto(Texture& texture, const std::vector<uint8_t>& bytes);
// A copy scaled to width x height with bilinear filtering; empty (with an error line) for sizes
// below 1 or an empty texture.
TextureRef resizeBilinear(const Texture& texture, int width, int height);

} // namespace engine::ImageCodec

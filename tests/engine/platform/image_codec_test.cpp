/*
 * Checks decoding of PNG and JPEG bytes into textures and bilinear resizing. The input images are
 * encoded in memory by stb_image_write, so no image files are needed. Files store the top row
 * first while textures count rows from the bottom, and the pixel checks depend on that flip. Bad
 * input has to give null or false with one logged error and leave an existing texture as it was.
 */
#include "engine/platform/image_codec.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// Callback for stb_image_write, which may deliver an image in several pieces; each piece is added
// to the end of the vector passed as context.
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// A 2x2 file image, top row first: red, green / blue, white with half alpha.
std::vector<uint8_t> pngQuad() {
  const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::vector<uint8_t> out;
  // The last argument is the length of a row in bytes: 2 pixels of 4 channels make 8.
  stbi_write_png_to_func(append, &out, 2, 2, 4, rgba, 8);
  return out;
}

std::vector<uint8_t> jpeg(int w, int h) {
  // Every channel of every pixel is 200, so the picture is flat grey. The cast comes first so that
  // the multiplication is done in size_t.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 200);
  std::vector<uint8_t> out;
  stbi_write_jpg_to_func(append, &out, w, h, 3, rgb.data(), 90);
  return out;
}

TEST(ImageCodecTest, DecodesPngAndJpegWithRowZeroAtTheBottom) {
  auto t = ImageCodec::decode(pngQuad());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->size(), glm::ivec2(2, 2));
  struct Case {
    int x, y;
    glm::u8vec4 rgba;
  };
  // Red is the first pixel of the file's top row and therefore ends up at y = 1; blue, from the
  // bottom row, is at y = 0.
  for (auto [x, y, rgba] : {Case{0, 1, {255, 0, 0, 255}}, Case{1, 1, {0, 255, 0, 255}},
                            Case{0, 0, {0, 0, 255, 255}}, Case{1, 0, {255, 255, 255, 128}}})
    EXPECT_EQ(t->pixel(x, y), rgba) << x << "," << y;

  auto j = ImageCodec::decode(jpeg(16, 8));
  ASSERT_TRUE(j);
  EXPECT_EQ(j->size(), glm::ivec2(16, 8));
  // JPEG is lossy, so a small deviation from 200 is allowed.
  EXPECT_NEAR(j->pixel(3, 3).r, 200, 3);
  EXPECT_EQ(j->pixel(3, 3).a, 255) << "opaque when the file has no alpha";
}

TEST(ImageCodecTest, BrokenBytesGiveAClearError) {
  auto good = pngQuad();
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
  };
  // The cases fail at different depths: no data, a foreign format, a PNG cut in the middle, and
  // the 8 signature bytes with nothing after them.
  const Case cases[] = {
      {"empty", {}},
      {"text", {'<', 'h', 't', 'm', 'l', '>'}},
      {"truncated png", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"png signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
  };
  for (const Case& c : cases) {
    // A fresh capture per case keeps the count of one error from adding up over the loop.
    testing::LogCapture log;
    EXPECT_EQ(ImageCodec::decode(c.bytes), nullptr) << c.what;
    ASSERT_EQ(log.errors().size(), 1u) << c.what;
    EXPECT_EQ(log.errors()[0].rfind("image:", 0), 0u) << log.errors()[0];
  }
  auto kept = Texture::create(3, 3);
  testing::LogCapture log;
  EXPECT_FALSE(ImageCodec::loadInto(*kept, {1, 2, 3}));
  EXPECT_EQ(kept->width(), 3) << "a failed load keeps the texture";
  EXPECT_TRUE(ImageCodec::loadInto(*kept, good));
  // A successful load also takes over the size of the image, here from 3x3 to 2x2.
  EXPECT_EQ(kept->size(), glm::ivec2(2, 2));
  EXPECT_EQ(kept->pixel(1, 0), glm::u8vec4(255, 255, 255, 128));
}

TEST(ImageCodecTest, BilinearResize) {
  // A horizontal ramp from black to white keeps its ends and grows smoothly in between.
  auto ramp = Texture::create(2, 1);
  ramp->setPixel(0, 0, {0, 0, 0, 255});
  ramp->setPixel(1, 0, {255, 255, 255, 255});
  auto wide = ImageCodec::resizeBilinear(*ramp, 8, 2);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->size(), glm::ivec2(8, 2));
  for (int y = 0; y < 2; ++y) {
    // Starts below the smallest channel value so that a first pixel of 0 passes.
    int previous = -1;
    for (int x = 0; x < 8; ++x) {
      int r = wide->pixel(x, y).r;
      EXPECT_GE(r, previous) << x;
      previous = r;
    }
    EXPECT_LT(wide->pixel(0, y).r, 40);
    EXPECT_GT(wide->pixel(7, y).r, 215);
    // The bounds leave the sampling rule open. Measured between pixel centres, x = 3 lies at 3.5 *
    // 2 / 8 - 0.5 = 0.375, about 96; with the end pixels aligned it lies at 3 / 7, about 109.
    EXPECT_GT(wide->pixel(3, y).r, 60);
    EXPECT_LT(wide->pixel(3, y).r, 195);
  }
  // A flat colour stays that colour at any size.
  auto flat = Texture::create(5, 3, {10, 20, 30, 40});
  // Covers shrinking to one pixel, shrinking in one direction while growing in the other, and
  // growing in both.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 7}, std::pair{64, 64}}) {
    auto r = ImageCodec::resizeBilinear(*flat, w, h);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), glm::ivec2(w, h));
    // The last pixel is where sampling would run past the edge of the source first.
    EXPECT_EQ(r->pixel(w - 1, h - 1), glm::u8vec4(10, 20, 30, 40)) << w << "x" << h;
  }
  testing::LogCapture log;
  // A target without area and a source without pixels are both refused, each with its own error.
  EXPECT_EQ(ImageCodec::resizeBilinear(*flat, 0, 4), nullptr);
  EXPECT_EQ(ImageCodec::resizeBilinear(*Texture::create(0, 0), 4, 4), nullptr);
  EXPECT_EQ(log.errors().size(), 2u);
}

} // namespace
} // namespace engine

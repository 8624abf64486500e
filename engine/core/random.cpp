/*
 * Turns raw Mersenne Twister words into ranges, floats and doubles, and reads operating system
 * randomness separately. Integer ranges of both generator classes go through drawRange and
 * boundedDraw, so equal seeds and calls give equal results. The order and number of draws are part
 * of that: an extra draw shifts everything after it.
 */
#include "engine/core/random.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>

#include <sys/random.h>

namespace engine {

namespace {

// Unbiased draw in [0, span) from 32-bit words by multiply and reject; span > 0.
uint32_t boundedDraw(std::mt19937& engine, uint32_t span) {
  // The high word of the product is the result: a draw of 3000000000 with span 6 gives
  // 18000000000, whose high word is 4.
  uint64_t product = static_cast<uint64_t>(engine()) * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    // This is 2^32 mod span, 4 for a span of 6; redrawing low words beneath it makes each result
    // equally likely. It is smaller than span, so the outer test skips the division in most draws.
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(engine()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int drawRange(std::mt19937& engine, int a, int b) {
  // An empty range returns without using a draw.
  if (b <= a) return a;
  // Widened first, as b - a can overflow int; the largest span, 4294967295, still fits uint32_t.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(static_cast<int64_t>(a) + boundedDraw(engine, span));
}

} // namespace

Random::Random(uint32_t seed) : m_engine(seed) {}

void Random::seed(uint32_t seed) {
  m_engine.seed(seed);
}

int Random::range(int a, int b) {
  return drawRange(m_engine, a, b);
}

float Random::range(float a, float b) {
  const float result = a + (b - a) * value();
  // Rounding in the blend must not step past either end.
  const float low = a < b ? a : b;
  const float high = a < b ? b : a;
  if (result < low) return low;
  if (result > high) return high;
  return result;
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly, and dividing by 2^24 - 1 reaches both 0 and 1.
  return static_cast<float>(m_engine() >> 8) / 16777215.0f;
}

uint32_t Random::nextU32() {
  return m_engine();
}

Random& sharedRandom() {
  static Random shared;
  return shared;
}

void reseedShared(uint32_t seed) {
  sharedRandom().seed(seed);
}

// Uses one shared draw, so creating an instance moves the shared sequence on by one.
SimpleRandom::SimpleRandom() : m_engine(sharedRandom().nextU32()) {}

SimpleRandom::SimpleRandom(uint32_t seed) : m_engine(seed) {}

void SimpleRandom::seed(uint32_t seed) {
  m_engine.seed(seed);
}

int SimpleRandom::nextInt(int n) {
  return drawRange(m_engine, 0, n);
}

int SimpleRandom::nextInt(int a, int b) {
  return drawRange(m_engine, a, b);
}

double SimpleRandom::nextDouble() {
  // 53 bits from two draws, scaled into [0, 1).
  const uint64_t high = m_engine() >> 5;
  // Drawn in a separate statement so that the order of the two draws is fixed.
  const uint64_t low = m_engine() >> 6;
  return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

uint32_t cryptoRandom32() {
  uint32_t value = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  std::size_t filled = 0;
  while (filled < sizeof value) {
    const ssize_t got = getrandom(bytes + filled, sizeof value - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno == EINTR) {
      // A signal interrupted the call before any bytes arrived, so it is simply repeated.
      continue;
    } else {
      break;
    }
  }
  if (filled == sizeof value) return value;

  if (std::FILE* file = std::fopen("/dev/urandom", "rb")) {
    // Overwrites value from its start, so bytes left by a partial getrandom don't matter.
    const std::size_t read = std::fread(&value, sizeof value, 1, file);
    std::fclose(file);
    if (read == 1) return value;
  }
  log::error("Random: no cryptographic source available, using random_device");
  try {
    std::random_device device;
    return static_cast<uint32_t>(device());
  } catch (...) {
    // Still better than a constant: the shared generator has at least moved on.
    return sharedRandom().nextU32();
  }
}

} // namespace engine

#pragma once

#include <cstdint>
#include <random>

// Seedable pseudo-random numbers. A seed gives the same sequence on every run and platform: the
// mapping from raw draws to ranges is our own, not the standard library's distributions.
// Instances are not thread-safe; the shared one belongs to the main thread.
namespace engine {

class Random {
public:
  static constexpr uint32_t kDefaultSeed = 5489u;

  explicit Random(uint32_t seed = kDefaultSeed);

  void seed(uint32_t seed);

  // In [a, b): the top is excluded. Gives a when b <= a. A list choice is range(0, size).
  int range(int a, int b);
  // In [a, b] with both ends included; a > b works the same way, giving a value in [b, a].
  float range(float a, float b);
  // In [0, 1] with both ends included.
  float value();
  uint32_t nextU32();

private:
  std::mt19937 m_engine;
};

// The process-wide generator; starts at Random::kDefaultSeed so headless runs repeat.
Random& sharedRandom();
void reseedShared(uint32_t seed);

// An independent generator with its own state, for code that must not disturb the shared
// sequence.
class SimpleRandom {
public:
  // Seeded from the next draw of the shared generator, so a reseed of that repeats it too.
  SimpleRandom();
  explicit SimpleRandom(uint32_t seed);

  void seed(uint32_t seed);

  // In [0, n); 0 when n <= 0.
  int nextInt(int n);
  // In [a, b); a when b <= a.
  int nextInt(int a, int b);
  // In [0, 1).
  double nextDouble();

private:
  std::mt19937 m_engine;
};

// Four bytes from the operating system's cryptographic source. Never fails: if the source is
// unavailable it logs an error and falls back to std::random_device, then to the shared
// generator.
uint32_t cryptoRandom32();

} // namespace engine

#pragma once

#include <cmath>
#include <vector>

namespace engine {

// Times t = phase + k * period (k >= 0; only k = 0 when period is not positive) that a clock
// running from `from` to `to` passes this step, in the order it passes them. Going forward the
// interval is (from, to], or [from, to] with `includeStart`; going back it is [to, from).
inline void timeCrossings(double from, double to, double phase, double period, bool includeStart,
                          std::vector<double>& out) {
  constexpr double kEpsilon = 1e-9;
  auto passed = [&](double t) {
    if (to >= from)
      return (includeStart ? t >= from - kEpsilon : t > from + kEpsilon) && t <= to + kEpsilon;
    return t >= to - kEpsilon && t < from - kEpsilon;
  };
  if (!(period > 0)) {
    if (passed(phase)) out.push_back(phase);
    return;
  }
  double lo = std::min(from, to), hi = std::max(from, to);
  double k0 = std::max(0.0, std::floor((lo - phase) / period) - 1);
  if (to >= from) {
    for (double k = k0; phase + k * period <= hi + kEpsilon; k += 1)
      if (passed(phase + k * period)) out.push_back(phase + k * period);
  } else {
    double kHi = std::floor((hi - phase) / period) + 1;
    for (double k = kHi; k >= k0; k -= 1)
      if (passed(phase + k * period)) out.push_back(phase + k * period);
  }
}

} // namespace engine

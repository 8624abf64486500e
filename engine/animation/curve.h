#pragma once

#include <vector>

#include "engine/scene/class_info.h"

namespace engine {

// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

// One key of a curve. A key made without tangents gets smooth ones (the mean slope of its
// neighbours; flat at the two ends), refreshed whenever the keys change.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool autoTangents = true;
};

// A keyframed float over time, interpolated by cubic Hermite segments. A plain value; any
// thread may evaluate a curve nobody is changing.
//
// Authored as {"keys": [[time, value], [time, value, inTangent, outTangent], ...],
// "preWrap": "clamp" | "loop" | "pingPong", "postWrap": ...}; a key with two numbers gets smooth
// tangents.
class Curve {
public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  // Keys with smooth tangents.
  static Curve smooth(const std::vector<std::pair<float, float>>& points);
  // A straight line between two keys (tangents along the line).
  static Curve linear(float time0, float value0, float time1, float value1);

  // Keeps the keys sorted by time; returns the new key's index.
  int addKey(float time, float value);
  int addKey(CurveKey key);
  void removeKey(int index);
  const std::vector<CurveKey>& keys() const { return m_keys; }
  int length() const { return static_cast<int>(m_keys.size()); }

  CurveWrap preWrap() const { return m_preWrap; }
  CurveWrap postWrap() const { return m_postWrap; }
  void setPreWrap(CurveWrap wrap) { m_preWrap = wrap; }
  void setPostWrap(CurveWrap wrap) { m_postWrap = wrap; }

  // 0 for a curve without keys; a single key's value everywhere.
  float evaluate(float time) const;

private:
  void refreshTangents();

  std::vector<CurveKey> m_keys;
  CurveWrap m_preWrap = CurveWrap::Clamp;
  CurveWrap m_postWrap = CurveWrap::Clamp;
};

template <> struct FieldCodec<Curve> {
  static void read(Curve& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

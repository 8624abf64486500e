/*
 * Stores keyframes sorted by time and interpolates between the two around a requested time, first
 * wrapping a time that lies outside them. Each change to the key list ends by recomputing
 * automatic tangents, because those slopes depend on neighbouring keys. Reading an authored curve
 * builds a complete temporary one and assigns it last, so a bad value leaves the target as it was.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and can form a step: with (1, 0) then
  // (1, 5), the curve approaches 0 before time 1 and is 5 at it.
  std::stable_sort(m_keys.begin(), m_keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  refreshTangents();
}

Curve Curve::smooth(const std::vector<std::pair<float, float>>& points) {
  std::vector<CurveKey> keys;
  for (auto [t, v] : points) keys.push_back(CurveKey{t, v});
  return Curve(std::move(keys));
}

// Fixes the tangents, because automatic ones are flat at the ends and would bend the line. From
// (0, 0) to (2, 10) both slopes are 5; equal times give 0 instead of dividing by zero.
Curve Curve::linear(float time0, float value0, float time1, float value1) {
  float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
  return Curve(
      {CurveKey{time0, value0, slope, slope, false}, CurveKey{time1, value1, slope, slope, false}});
}

int Curve::addKey(float time, float value) {
  return addKey(CurveKey{time, value});
}

int Curve::addKey(CurveKey key) {
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  int index = static_cast<int>(it - m_keys.begin());
  m_keys.insert(it, key);
  refreshTangents();
  return index;
}

void Curve::removeKey(int index) {
  if (index < 0 || index >= length()) return;
  m_keys.erase(m_keys.begin() + index);
  refreshTangents();
}

void Curve::refreshTangents() {
  const size_t n = m_keys.size();
  for (size_t i = 0; i < n; ++i) {
    CurveKey& k = m_keys[i];
    if (!k.autoTangents) continue;
    float slope = 0;
    if (i > 0 && i + 1 < n) {
      float span = m_keys[i + 1].time - m_keys[i - 1].time;
      // With keys (0, 0), (1, 3), (2, 4) the middle slope is (4 - 0) / 2 = 2. Neighbours at one
      // time leave it flat.
      if (span > 0) slope = (m_keys[i + 1].value - m_keys[i - 1].value) / span;
    }
    k.inTangent = k.outTangent = slope;
  }
}

namespace {

float wrapTime(float t, float first, float last, CurveWrap wrap) {
  float span = last - first;
  switch (wrap) {
  case CurveWrap::Clamp:
    return std::clamp(t, first, last);
  case CurveWrap::Loop:
    return first + mathf::repeat(t - first, span);
  case CurveWrap::PingPong:
    return first + mathf::pingPong(t - first, span);
  }
  return t;
}

} // namespace

float Curve::evaluate(float time) const {
  if (m_keys.empty()) return 0;
  if (m_keys.size() == 1) return m_keys.front().value;
  float first = m_keys.front().time, last = m_keys.back().time;
  // A time exactly on the last key is not wrapped, so a looping curve gives the last key's value
  // there, not the first's.
  if (time < first) time = wrapTime(time, first, last, m_preWrap);
  if (time > last) time = wrapTime(time, first, last, m_postWrap);
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  if (it == m_keys.begin()) return m_keys.front().value;
  if (it == m_keys.end()) return m_keys.back().value;
  const CurveKey& a = *(it - 1);
  const CurveKey& b = *it;
  float dt = b.time - a.time;
  if (!(dt > 0)) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to s, which runs from 0 to 1. Flat
  // keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and a result of 1.5625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {

// A missing key succeeds and keeps the caller's default; a value that is not a string matches no
// mode and is an error.
bool readWrap(const Value* v, CurveWrap& out, LoadContext& ctx) {
  if (!v) return true;
  auto s = v->asString();
  if (s == "clamp")
    out = CurveWrap::Clamp;
  else if (s == "loop")
    out = CurveWrap::Loop;
  else if (s == "pingPong")
    out = CurveWrap::PingPong;
  else {
    ctx.error("unknown curve wrap \"" + v->stringOr("") + "\"");
    return false;
  }
  return true;
}

} // namespace

void FieldCodec<Curve>::read(Curve& out, const Value& v, LoadContext& ctx) {
  const Value* keys = v.find("keys");
  if (!keys || !keys->isArray()) {
    ctx.error("expected a curve with \"keys\"");
    return;
  }
  std::vector<CurveKey> parsed;
  for (size_t i = 0; i < keys->size(); ++i) {
    const Value& k = keys->at(i);
    auto* a = k.asArray();
    if (!a || (a->size() != 2 && a->size() != 4)) {
      ctx.error("curve key " + std::to_string(i) +
                " must be [time, value] or "
                "[time, value, inTangent, outTangent]");
      return;
    }
    std::vector<float> n;
    for (auto& x : *a) {
      auto d = x.asNumber();
      if (!d) {
        ctx.error("curve key " + std::to_string(i) + " holds a non-number");
        return;
      }
      n.push_back(static_cast<float>(*d));
    }
    // Four numbers turn automatic tangents off, so the authored slopes survive the refresh in the
    // constructor.
    if (n.size() == 2)
      parsed.push_back(CurveKey{n[0], n[1]});
    else
      parsed.push_back(CurveKey{n[0], n[1], n[2], n[3], false});
  }
  Curve c(std::move(parsed));
  CurveWrap pre = CurveWrap::Clamp, post = CurveWrap::Clamp;
  if (!readWrap(v.find("preWrap"), pre, ctx) || !readWrap(v.find("postWrap"), post, ctx)) return;
  c.setPreWrap(pre);
  c.setPostWrap(post);
  out = std::move(c);
}

} // namespace engine

/*
 * Evaluates a colour ramp and builds one from authored JSON. Both constructors end in setKeys,
 * which sorts the two key lists by time, and evaluate samples each list on its own with the same
 * routine and mode. That routine relies on the sorting. The codec checks the whole authored value
 * before it assigns the result, so a failed read leaves the target unchanged.
 */
#include "engine/animation/gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient()
    : Gradient({{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : m_mode(mode) {
  setKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  m_colorKeys = std::move(colorKeys);
  m_alphaKeys = std::move(alphaKeys);
  // Stable sorting keeps keys with equal times in the order given, which decides the two sides of
  // a hard step. With values 0, 1, 5, 9 at times 0, 0.5, 0.5, 1, blending gives 1 at t = 0.5 but 7
  // at t = 0.75.
  std::stable_sort(m_colorKeys.begin(), m_colorKeys.end(),
                   [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(m_alphaKeys.begin(), m_alphaKeys.end(),
                   [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {

// Samples one channel set of sorted keys; `get` reads a key's value.
template <class Key, class T, class Get>
T sample(const std::vector<Key>& keys, float t, GradientMode mode, T fallback, Get get) {
  if (keys.empty()) return fallback;
  // Past these two tests t lies strictly between the first and last key, so the loop can start at
  // 1 and has a previous key to read.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    // Fixed takes the key at or after t: with keys at 0, 0.5 and 1, t = 0.3 gives the value of the
    // key at 0.5.
    if (mode == GradientMode::Fixed) return get(keys[i]);
    float span = keys[i].time - keys[i - 1].time;
    float s = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
    return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * s;
  }
  return get(keys.back());
}

} // namespace

glm::vec4 Gradient::evaluate(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  glm::vec3 c = sample(m_colorKeys, t, m_mode, glm::vec3(1.0f),
                       [](const GradientColorKey& k) { return k.color; });
  float a = sample(m_alphaKeys, t, m_mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {c, a};
}

namespace {

bool readRows(const Value* rows, size_t width, const char* what,
              std::vector<std::vector<float>>& out, LoadContext& ctx) {
  // An absent list counts as success with no rows.
  if (!rows) return true;
  if (!rows->isArray()) {
    ctx.error(std::string("\"") + what + "\" must be an array");
    return false;
  }
  for (size_t i = 0; i < rows->size(); ++i) {
    auto* a = rows->at(i).asArray();
    if (!a || a->size() != width) {
      ctx.error(std::string(what) + " " + std::to_string(i) + " must hold " +
                std::to_string(width) + " numbers");
      return false;
    }
    std::vector<float> row;
    for (auto& x : *a) {
      auto d = x.asNumber();
      if (!d) {
        ctx.error(std::string(what) + " " + std::to_string(i) + " holds a non-number");
        return false;
      }
      row.push_back(static_cast<float>(*d));
    }
    out.push_back(std::move(row));
  }
  return true;
}

} // namespace

void FieldCodec<Gradient>::read(Gradient& out, const Value& v, LoadContext& ctx) {
  if (!v.isObject()) {
    ctx.error("expected a gradient object, found " + std::string(v.kindName()));
    return;
  }
  std::vector<std::vector<float>> colors, alphas;
  if (!readRows(v.find("colorKeys"), 4, "colorKeys", colors, ctx) ||
      !readRows(v.find("alphaKeys"), 2, "alphaKeys", alphas, ctx))
    return;
  // A list left out of the JSON keeps these default keys; one authored as [] replaces them with no
  // keys, and evaluate then uses its fallback.
  Gradient g;
  std::vector<GradientColorKey> ck = g.colorKeys();
  std::vector<GradientAlphaKey> ak = g.alphaKeys();
  if (v.has("colorKeys")) {
    ck.clear();
    // Rows put the time first, the structs put it last: [0.5, 1, 0, 0] becomes colour (1, 0, 0) at
    // time 0.5.
    for (auto& r : colors) ck.push_back({{r[1], r[2], r[3]}, r[0]});
  }
  if (v.has("alphaKeys")) {
    ak.clear();
    for (auto& r : alphas) ak.push_back({r[1], r[0]});
  }
  GradientMode mode = GradientMode::Blend;
  if (auto* m = v.find("mode")) {
    auto s = m->asString();
    if (s == "fixed")
      mode = GradientMode::Fixed;
    else if (s != "blend") {
      ctx.error("unknown gradient mode \"" + m->stringOr("") + "\"");
      return;
    }
  }
  out = Gradient(std::move(ck), std::move(ak), mode);
}

} // namespace engine

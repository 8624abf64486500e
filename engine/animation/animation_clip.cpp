/*
 * Turns clip descriptions into shared AnimationClip objects. A component field comes in through
 * the AnimationClipRef codec: a path goes to load(), which asks the cache, then reads the
 * descriptor and hands it to fromValue(), while an inline value goes straight to fromValue() and
 * is not cached. fromValue() returns a complete clip or null with one reason, which load() logs
 * and the codec puts into its LoadContext.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <map>

#include "engine/animation/descriptor_file.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// The cache holds strong references, so a loaded clip stays in memory until resetStatics(), even
// when no component uses it.
std::map<std::string, AnimationClipRef>& clipCache() {
  static std::map<std::string, AnimationClipRef> cache;
  return cache;
}

} // namespace

// Components keep the clips they already hold; a later load of the same path builds a new object.
void AnimationClip::resetStatics() {
  clipCache().clear();
}

std::optional<WrapMode> wrapModeFromName(std::string_view name) {
  if (name == "default") return WrapMode::Default;
  if (name == "once") return WrapMode::Once;
  if (name == "loop") return WrapMode::Loop;
  if (name == "pingPong") return WrapMode::PingPong;
  if (name == "clampForever") return WrapMode::ClampForever;
  return std::nullopt;
}

std::string_view wrapModeName(WrapMode mode) {
  switch (mode) {
  case WrapMode::Default:
    return "default";
  case WrapMode::Once:
    return "once";
  case WrapMode::Loop:
    return "loop";
  case WrapMode::PingPong:
    return "pingPong";
  case WrapMode::ClampForever:
    return "clampForever";
  }
  return "default";
}

// A missing list counts as success with no events. On failure `out` keeps the entries read before
// the bad one, so a caller must check the result.
bool readAnimationEvents(const Value* v, std::vector<AnimationEvent>& out, std::string* error) {
  out.clear();
  if (!v) return true;
  if (!v->isArray()) {
    if (error) *error = "\"events\" must be an array";
    return false;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    const Value& e = v->at(i);
    auto t = e["time"].asNumber();
    auto m = e["method"].asString();
    if (!t || !m || m->empty() || *t < 0) {
      if (error) *error = "event " + std::to_string(i) + " needs a time of at least 0 and a method";
      return false;
    }
    out.push_back(AnimationEvent{*t, *m, readCallArg(e)});
  }
  // The sort is stable so that events at the same time keep their authored order: times 0.5, 0.2,
  // 0.5 become 0.2, then the first 0.5, then the second.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return true;
}

std::shared_ptr<AnimationClip> AnimationClip::make(std::string name, double length,
                                                   WrapMode wrapMode) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  // A negative length becomes 0 here, whereas fromValue() rejects it.
  c->length = length < 0 ? 0 : length;
  c->wrapMode = wrapMode;
  return c;
}

std::shared_ptr<AnimationClip>
AnimationClip::fromValue(const Value& v, const std::string& fallbackName, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<AnimationClip> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!v.isObject()) return fail("a clip must be an object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = v["name"].stringOr(fallbackName);
  if (clip->name.empty()) return fail("a clip needs a name");
  auto length = v["length"].asNumber();
  if (!length || *length < 0)
    return fail("clip \"" + clip->name + "\" needs a length of at least 0");
  clip->length = *length;
  if (auto* w = v.find("wrapMode")) {
    // A value that is not a string becomes "", which matches no mode, so numbers are refused here
    // although the WrapMode codec takes them.
    auto mode = wrapModeFromName(w->stringOr(""));
    if (!mode) return fail("clip \"" + clip->name + "\": unknown wrap mode");
    clip->wrapMode = *mode;
  }
  std::string why;
  if (!readAnimationEvents(v.find("events"), clip->events, &why))
    return fail("clip \"" + clip->name + "\": " + why);
  if (auto* curves = v.find("curves")) {
    if (!curves->isArray()) return fail("clip \"" + clip->name + "\": \"curves\" must be an array");
    for (size_t i = 0; i < curves->size(); ++i) {
      const Value& c = curves->at(i);
      ClipCurve cc;
      cc.component = c["component"].stringOr("");
      cc.field = c["field"].stringOr("");
      if (cc.component.empty() || cc.field.empty() || !c.has("curve"))
        return fail("clip \"" + clip->name + "\": curve " + std::to_string(i) +
                    " needs a component, a field and a curve");
      LoadContext ctx(clip->name);
      FieldCodec<Curve>::read(cc.curve, c["curve"], ctx);
      if (!ctx.ok()) return fail(ctx.errors().front());
      clip->curves.push_back(std::move(cc));
    }
  }
  return clip;
}

AnimationClipRef AnimationClip::load(const std::string& path) {
  Content* content = World::get().content();
  // The content root is part of the key, so one path under two roots gives two entries. Failures
  // are not stored: the next call tries the file again.
  std::string key = (content ? content->root() : std::string()) + "|" + path;
  auto& cache = clipCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto v = readDescriptor(path, kSuffix, "animation clip");
  if (!v) return nullptr;
  std::string error;
  auto clip = fromValue(*v, lastPathSegment(path), &error);
  if (!clip) {
    log::error("animation clip \"" + path + "\": " + error);
    return nullptr;
  }
  clip->path = path;
  cache[key] = clip;
  return clip;
}

void FieldCodec<WrapMode>::read(WrapMode& out, const Value& v, LoadContext& ctx) {
  if (auto name = v.asString()) {
    if (auto mode = wrapModeFromName(*name)) {
      out = *mode;
      return;
    }
  } else if (auto n = v.isNumber() ? v.asInt() : std::nullopt; n && *n >= 0 && *n <= 4) {
    // Numbers follow the enum's order, so 2 is Loop and 3 is PingPong; reordering WrapMode would
    // change what authored numbers mean.
    out = static_cast<WrapMode>(*n);
    return;
  }
  ctx.error("expected a wrap mode (\"default\", \"once\", \"loop\", \"pingPong\", "
            "\"clampForever\")");
}

void FieldCodec<AnimationClipRef>::read(AnimationClipRef& out, const Value& v, LoadContext& ctx) {
  // Null and "" leave `out` as it was, and so does a bad inline clip; a path that fails to load
  // sets it to null.
  if (v.isNull()) return;
  if (auto path = v.asString()) {
    if (path->empty()) return;
    out = AnimationClip::load(*path);
    if (!out) ctx.error("unknown animation clip \"" + *path + "\"");
    return;
  }
  std::string error;
  auto clip = AnimationClip::fromValue(v, "", &error);
  if (!clip)
    ctx.error(error);
  else
    out = clip;
}

} // namespace engine

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/scene/class_info.h"

namespace engine {

// How a clip's time runs past its length. Default defers to the animation component's mode,
// which itself defaults to Once.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
// "default", "once", "loop", "pingPong", "clampForever".
std::optional<WrapMode> wrapModeFromName(std::string_view name);
std::string_view wrapModeName(WrapMode mode);

// A method called by name on the animated object (as a message) when the clip's or state's
// time passes `time` seconds.
struct AnimationEvent {
  double time = 0;
  std::string method;
  MessageArg arg;
};

// A curve of clip time that drives a float field of a component on the animated object.
struct ClipCurve {
  std::string component; // registered type name, e.g. "CameraKick"
  std::string field;
  Curve curve;
};

// A clip as the headless engine knows it: a name, a length and what happens at times of it.
// No pose data. Immutable once loaded; shared by every object that uses it.
//
// Authored as resources/<path>.anim.json, or inline in a component field:
//   {"name": "reload", "length": 1.5, "wrapMode": "once",
//    "events": [{"time": 0.1, "method": "m3Insert"}, {"time": 0.6, "method": "Hit", "int": 2}],
//    "curves": [{"component": "CameraKick", "field": "CameraYawAmt", "curve": {...}}]}
// "name" defaults to the file's last path segment; "wrapMode" to "default".
struct AnimationClip {
  std::string name;
  double length = 0;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events; // sorted by time
  std::vector<ClipCurve> curves;
  std::string path; // resource path, empty for inline clips

  // Cached per content folder; empty (and an error line) when missing or malformed.
  static std::shared_ptr<const AnimationClip> load(const std::string& path);
  // Empties the cache; the install and every test reset call it.
  static void resetStatics();
  static std::shared_ptr<AnimationClip> make(std::string name, double length,
                                             WrapMode wrapMode = WrapMode::Default);
  // Empty with the reason in `error` when `v` is not a valid clip description.
  static std::shared_ptr<AnimationClip> fromValue(const Value& v, const std::string& fallbackName,
                                                  std::string* error);

  static constexpr const char* kSuffix = ".anim.json";
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

// Events authored as [{"time": t, "method": "Name", "int"|"float"|"string"|"bool": arg}, ...];
// sorted by time. False with the reason in `error` on a malformed entry.
bool readAnimationEvents(const Value* v, std::vector<AnimationEvent>& out, std::string* error);

// A mode name ("loop") or its number.
template <> struct FieldCodec<WrapMode> {
  static void read(WrapMode& out, const Value& v, LoadContext& ctx);
};

// A resource path ("Arms/reload") or an inline clip object; null or "" leaves it empty.
template <> struct FieldCodec<AnimationClipRef> {
  static void read(AnimationClipRef& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

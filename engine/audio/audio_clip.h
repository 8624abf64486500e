#pragma once

#include <memory>
#include <string>

#include "engine/scene/class_info.h"

namespace engine {

// A sound as the headless engine knows it: a name and a length in seconds. No sample data.
// Immutable once loaded; shared by every source that plays it.
//
// Loaded by resource path ("Audio/menubg") from either
//   resources/<path>.audio.json           {"length": 93.5, "name": "menubg"}  (name optional)
// or an entry of the manifest of the path's folder
//   resources/<folder>/audio-manifest.json {"clips": [{"name": "menubg", "length": 93.5}, ...]}
// Component fields take a resource path or an inline {"name": "...", "length": ...}.
struct AudioClip {
  std::string name;
  double length = 0;
  std::string path; // resource path, empty for inline clips

  // Cached per content folder; empty (and an error line) when missing or malformed.
  static std::shared_ptr<const AudioClip> load(const std::string& path);
  // Empties the cache; the install and every test reset call it.
  static void resetStatics();
  static std::shared_ptr<const AudioClip> make(std::string name, double length);

  static constexpr const char* kSuffix = ".audio.json";
  static constexpr const char* kManifest = "audio-manifest";
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

template <> struct FieldCodec<AudioClipRef> {
  static void read(AudioClipRef& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

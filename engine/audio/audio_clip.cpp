/*
 * Turns a resource path or an inline object into a shared clip. load looks in its cache, then for
 * the clip's own descriptor, and only without one in the folder's manifest; both routes go through
 * the same validation. The cache holds successes only, so a failing path is looked up and logged
 * again at each call.
 */
#include "engine/audio/audio_clip.h"

#include <map>

#include "engine/animation/descriptor_file.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

std::map<std::string, AudioClipRef>& audioCache() {
  static std::map<std::string, AudioClipRef> cache;
  return cache;
}

std::shared_ptr<AudioClip> clipFrom(const Value& v, const std::string& fallbackName,
                                    std::string* error) {
  if (!v.isObject()) {
    *error = "an audio clip must be an object";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  // The fallback is the path's last segment, or "" for an inline clip, which must therefore carry
  // its own name.
  clip->name = v["name"].stringOr(fallbackName);
  auto length = v["length"].asNumber();
  if (clip->name.empty() || !length || *length < 0) {
    *error = "an audio clip needs a name and a length of at least 0";
    return nullptr;
  }
  clip->length = *length;
  return clip;
}

// The clip of that name in the folder's manifest, if the folder has one.
std::shared_ptr<AudioClip> fromManifest(const std::string& path, std::string* error) {
  // "Audio/menubg" splits into folder "Audio/" and name "menubg"; without a slash the folder is
  // empty.
  auto slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string name = lastPathSegment(path);
  auto manifest = readDescriptor(folder + AudioClip::kManifest, ".json", "audio manifest", false);
  if (!manifest) return nullptr;
  const Value& clips = (*manifest)["clips"];
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips.at(i)["name"].stringOr("") == name) return clipFrom(clips.at(i), name, error);
  return nullptr;
}

} // namespace

void AudioClip::resetStatics() {
  audioCache().clear();
}

AudioClipRef AudioClip::make(std::string name, double length) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->length = length < 0 ? 0 : length;
  return c;
}

AudioClipRef AudioClip::load(const std::string& path) {
  Content* content = World::get().content();
  // The content root is part of the key, so equal paths under two content folders stay apart.
  std::string key = (content ? content->root() : std::string()) + "|" + path;
  auto& cache = audioCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string error;
  std::shared_ptr<AudioClip> clip;
  if (auto v = readDescriptor(path, kSuffix, "audio clip", false))
    clip = clipFrom(*v, lastPathSegment(path), &error);
  else
    clip = fromManifest(path, &error);
  if (!clip) {
    log::error("audio clip \"" + path + "\"" + (error.empty() ? " not found" : ": " + error));
    return nullptr;
  }
  // Set while the clip is still mutable; the cache and the callers hold it as const.
  clip->path = path;
  cache[key] = clip;
  return clip;
}

void FieldCodec<AudioClipRef>::read(AudioClipRef& out, const Value& v, LoadContext& ctx) {
  // Null and "" leave `out` as it was, whereas a path that fails to load sets it to null.
  if (v.isNull()) return;
  if (auto path = v.asString()) {
    if (path->empty()) return;
    out = AudioClip::load(*path);
    if (!out) ctx.error("unknown audio clip \"" + *path + "\"");
    return;
  }
  std::string error;
  auto clip = clipFrom(v, "", &error);
  if (!clip)
    ctx.error(error);
  else
    out = clip;
}

} // namespace engine

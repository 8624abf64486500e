#include "engine/animation/descriptor_file.h"

#include <map>
#include <memory>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/platform/files.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// An authored descriptor is small; a manifest of every clip of a folder may reach tens of
// megabytes. Anything larger is refused before it is read.
constexpr size_t kMaxDescriptorBytes = size_t(64) << 20;

// Every descriptor file read from one content, parsed once: manifests are looked up once per
// clip. A null entry remembers a file that could not be read or parsed, so its error is logged
// once.
struct DescriptorCache {
  std::weak_ptr<const Content> content;
  std::map<std::string, std::shared_ptr<const Value>> files;
};

DescriptorCache& descriptorCache() {
  static DescriptorCache cache;
  return cache;
}

} // namespace

void resetDescriptorFileStatics() {
  descriptorCache() = DescriptorCache();
}

std::shared_ptr<const Value> readDescriptor(const std::string& path, const std::string& suffix,
                                            std::string_view kind, bool logMissing) {
  Content* content = World::get().content();
  auto file = content ? content->resourceFile(path, suffix) : std::nullopt;
  if (!file) {
    if (logMissing) log::error(std::string(kind) + " \"" + path + "\" not found");
    return nullptr;
  }
  DescriptorCache& cache = descriptorCache();
  // A weak link: a content that was let go and another opened at its address are not the same.
  if (cache.content.lock().get() != content) {
    cache.files.clear();
    cache.content = content->weak_from_this();
  }
  if (auto it = cache.files.find(*file); it != cache.files.end()) return it->second;
  std::shared_ptr<const Value>& entry = cache.files[*file];
  auto bytes = Files::readAllBytes(*file, kMaxDescriptorBytes);
  if (!bytes) {
    log::error(std::string(kind) + " \"" + path + "\": cannot read " + *file);
    return nullptr;
  }
  std::string err;
  auto v = json::parse(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &err);
  if (!v) {
    log::error(std::string(kind) + " \"" + path + "\": " + *file + ": " + err);
    return nullptr;
  }
  entry = std::make_shared<const Value>(std::move(*v));
  return entry;
}

MessageArg readCallArg(const Value& v) {
  if (auto* i = v.find("int"); i && i->asInt()) return static_cast<int>(*i->asInt());
  if (auto* f = v.find("float"); f && f->asNumber()) return static_cast<float>(*f->asNumber());
  if (auto* s = v.find("string"); s && s->isString()) return *s->asString();
  if (auto* b = v.find("bool"); b && b->isBool()) return *b->asBool();
  return {};
}

std::string lastPathSegment(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace engine

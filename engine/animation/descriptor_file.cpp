#include "engine/animation/descriptor_file.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/platform/files.h"
#include "engine/scene/world.h"

namespace engine {

std::optional<Value> readDescriptor(const std::string& path, const std::string& suffix,
                                    std::string_view kind, bool logMissing) {
  Content* content = World::get().content();
  auto file = content ? content->resourceFile(path, suffix) : std::nullopt;
  if (!file) {
    if (logMissing) log::error(std::string(kind) + " \"" + path + "\" not found");
    return std::nullopt;
  }
  auto text = Files::readAllText(*file);
  if (!text) return std::nullopt;
  std::string err;
  auto v = json::parse(*text, &err);
  if (!v) log::error(std::string(kind) + " \"" + path + "\": " + err);
  return v;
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

/*
 * Loads sprite size tables from JSON descriptors and shares them through one process-wide cache. A
 * load tries the cache first, then finds, parses and checks the file, and stores the atlas last.
 * Failures are not stored, so a later call tries again. Atlases that callers still hold outlive a
 * reset, since the cache only shares ownership.
 */
#include "engine/widgets/atlas.h"

#include <fstream>
#include <sstream>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const Atlas>>& cache() {
  static std::map<std::string, std::shared_ptr<const Atlas>> c;
  return c;
}

} // namespace

void Atlas::resetStatics() {
  cache().clear();
}

std::shared_ptr<const Atlas> Atlas::load(const std::string& name) {
  Content* content = World::get().content();
  if (!content) {
    log::error("atlas \"" + name + "\": no content folder");
    return nullptr;
  }
  // The root is part of the key, so the same name under another content folder is a separate
  // entry.
  std::string key = content->root() + "|" + name;
  if (auto it = cache().find(key); it != cache().end()) return it->second;
  auto file = content->resourceFile(name, ".atlas.json");
  if (!file) {
    log::error("atlas \"" + name + "\" not found");
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto v = json::parse(ss.str(), &error);
  // A parse failure and a missing "sprites" object both leave this null; the message below tells
  // them apart by v.
  const Value::Object* sprites = v ? (*v)["sprites"].asObject() : nullptr;
  if (!sprites) {
    log::error("atlas \"" + name + "\": " + (v ? "no \"sprites\" object" : error));
    return nullptr;
  }
  auto atlas = std::make_shared<Atlas>();
  atlas->m_name = name;
  for (auto& [sprite, size] : *sprites) {
    auto a = size.asArray();
    // The length is checked before the elements are indexed. A bad entry costs only itself: {"a":
    // [64, 64], "b": [1]} loads with "a" alone.
    if (!a || a->size() != 2 || !(*a)[0].asInt() || !(*a)[1].asInt()) {
      log::error("atlas \"" + name + "\": sprite \"" + sprite + "\" needs [width, height]");
      continue;
    }
    atlas->m_sprites[sprite] = {static_cast<int>(*(*a)[0].asInt()),
                                static_cast<int>(*(*a)[1].asInt())};
  }
  cache()[key] = atlas;
  return atlas;
}

std::optional<glm::ivec2> Atlas::spriteSize(const std::string& sprite) const {
  auto it = m_sprites.find(sprite);
  if (it == m_sprites.end()) return std::nullopt;
  return it->second;
}

} // namespace engine

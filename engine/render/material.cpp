/*
 * Builds materials from JSON descriptions and keeps their properties in one map keyed by name,
 * each entry tagged with a kind. Setters reach an entry through `slot`, which creates or retypes
 * it; getters go through `find`, which treats another kind as missing. `load` shares one object
 * per content root and path through a process-wide cache, while an inline description read by the
 * field codec gets an object of its own. Both parse through `fromValue`, which rejects the whole
 * material at the first bad entry.
 */
#include "engine/render/material.h"

#include "engine/animation/descriptor_file.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

std::map<std::string, MaterialRef>& materialCache() {
  static std::map<std::string, MaterialRef> cache;
  return cache;
}

// Fails unless the array has exactly N numbers. A bad element leaves the earlier ones already
// written to `out`, so use `out` only on true.
template <int N> bool readVec(const Value& v, glm::vec<N, float>& out) {
  if (v.size() != N || !v.isArray()) return false;
  for (int i = 0; i < N; ++i) {
    auto d = v.at(i).asNumber();
    if (!d) return false;
    out[i] = static_cast<float>(*d);
  }
  return true;
}

} // namespace

// Materials still referenced elsewhere stay alive, but a later `load` of the same path builds a
// separate object.
void Material::resetStatics() {
  materialCache().clear();
}

Material::Material(std::string name, std::string shader)
    : m_name(std::move(name)), m_shader(std::move(shader)) {}

// Copies the whole property map, so later writes to the copy's properties leave the shared
// material unchanged.
std::shared_ptr<Material> Material::instance() const {
  auto m = std::make_shared<Material>(*this);
  m->m_name = m_name + " (Instance)";
  return m;
}

Material::Property* Material::find(std::string_view name, Kind kind) {
  auto it = m_properties.find(name);
  return it != m_properties.end() && it->second.kind == kind ? &it->second : nullptr;
}

const Material::Property* Material::find(std::string_view name, Kind kind) const {
  auto it = m_properties.find(name);
  return it != m_properties.end() && it->second.kind == kind ? &it->second : nullptr;
}

// The reference stays valid while other names are added, since map nodes don't move.
Material::Property& Material::slot(std::string_view name, Kind kind) {
  auto it = m_properties.find(name);
  if (it == m_properties.end()) it = m_properties.emplace(std::string(name), Property{}).first;
  // A new entry starts as Float, so other kinds pass through here too. Retyping resets everything:
  // `setTextureOffset` on a name holding a colour drops the colour and leaves an empty texture
  // with that offset.
  if (it->second.kind != kind) {
    it->second = Property{};
    it->second.kind = kind;
  }
  return it->second;
}

// Ignores the kind, so this can be true for a name whose `getFloat` still returns 0.
bool Material::hasProperty(std::string_view name) const {
  return m_properties.find(name) != m_properties.end();
}

std::vector<std::string> Material::propertyNames() const {
  std::vector<std::string> out;
  for (auto& [n, _] : m_properties) out.push_back(n);
  return out;
}

void Material::setFloat(std::string_view name, float value) {
  slot(name, Kind::Float).number = value;
}
float Material::getFloat(std::string_view name) const {
  auto* p = find(name, Kind::Float);
  return p ? p->number : 0.0f;
}
void Material::setColor(std::string_view name, glm::vec4 color) {
  slot(name, Kind::Color).color = color;
}
glm::vec4 Material::getColor(std::string_view name) const {
  auto* p = find(name, Kind::Color);
  return p ? p->color : glm::vec4(1.0f);
}
void Material::setTexture(std::string_view name, TextureRef texture) {
  slot(name, Kind::Texture).texture = std::move(texture);
}
TextureRef Material::getTexture(std::string_view name) const {
  auto* p = find(name, Kind::Texture);
  return p ? p->texture : nullptr;
}
// Works before any texture is set; a later `setTexture` keeps the offset, as the kind already
// matches.
void Material::setTextureOffset(std::string_view name, glm::vec2 offset) {
  slot(name, Kind::Texture).offset = offset;
}
glm::vec2 Material::getTextureOffset(std::string_view name) const {
  auto* p = find(name, Kind::Texture);
  return p ? p->offset : glm::vec2(0.0f);
}
void Material::setTextureScale(std::string_view name, glm::vec2 scale) {
  slot(name, Kind::Texture).scale = scale;
}
glm::vec2 Material::getTextureScale(std::string_view name) const {
  auto* p = find(name, Kind::Texture);
  return p ? p->scale : glm::vec2(1.0f);
}

std::shared_ptr<Material> Material::fromValue(const Value& v, const std::string& name,
                                              std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<Material> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!v.isObject()) return fail("a material must be an object");
  auto m = std::make_shared<Material>(v["name"].stringOr(name), v["shader"].stringOr(""));
  if (auto* o = v["floats"].asObject())
    for (auto& [key, val] : *o) {
      auto d = val.asNumber();
      if (!d) return fail("float \"" + key + "\" is not a number");
      m->setFloat(key, static_cast<float>(*d));
    }
  if (auto* o = v["colors"].asObject())
    for (auto& [key, val] : *o) {
      glm::vec4 c;
      if (!readVec<4>(val, c)) return fail("colour \"" + key + "\" needs four numbers");
      m->setColor(key, c);
    }
  if (auto* o = v["textures"].asObject())
    for (auto& [key, val] : *o) {
      // The slot is made before the path is looked at, so an entry with only an offset or scale
      // still becomes a texture property.
      auto& p = m->slot(key, Kind::Texture);
      if (auto path = val["texture"].asString(); path && !path->empty()) {
        p.texture = Texture::load(*path);
        if (!p.texture) return fail("texture \"" + *path + "\" not found");
      }
      if (val.has("offset") && !readVec<2>(val["offset"], p.offset))
        return fail("texture \"" + key + "\": offset needs two numbers");
      if (val.has("scale") && !readVec<2>(val["scale"], p.scale))
        return fail("texture \"" + key + "\": scale needs two numbers");
    }
  return m;
}

std::shared_ptr<Material> Material::load(const std::string& path) {
  Content* content = World::get().content();
  // The root is part of the key, so the same path under two content folders gives two materials.
  std::string key = (content ? content->root() : std::string()) + "|" + path;
  auto& cache = materialCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto v = readDescriptor(path, kSuffix, "material");
  if (!v) return nullptr;
  std::string error;
  auto m = fromValue(*v, lastPathSegment(path), &error);
  if (!m) {
    log::error("material \"" + path + "\": " + error);
    return nullptr;
  }
  // Only successes are cached; a missing or malformed file is read again on the next call.
  cache[key] = m;
  return m;
}

void FieldCodec<MaterialRef>::read(MaterialRef& out, const Value& v, LoadContext& ctx) {
  if (v.isNull()) return;
  if (auto path = v.asString()) {
    if (path->empty()) return;
    // An unknown path leaves the field empty, whereas a malformed inline object below leaves its
    // previous value in place.
    out = Material::load(*path);
    if (!out) ctx.error("unknown material \"" + *path + "\"");
    return;
  }
  std::string error;
  auto m = Material::fromValue(v, "", &error);
  if (!m)
    ctx.error(error);
  else
    out = m;
}

} // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/scene/class_info.h"

namespace engine {

// Shader properties by name: floats, colours and textures with their offset and scale. Nothing
// is drawn; the game writes properties and reads them back. Materials loaded from one path are
// shared (a change shows on every renderer using it); a renderer's own copy comes from
// Renderer::material(). Main thread only.
//
// Authored as resources/<path>.mat.json, or inline in a field:
//   {"shader": "Particles/Additive", "floats": {"_Cutoff": 0.5},
//    "colors": {"_TintColor": [r, g, b, a]},
//    "textures": {"_MainTex": {"texture": "Skins/ak_gold", "offset": [0, 0], "scale": [1, 1]}}}
class Material {
public:
  explicit Material(std::string name = "", std::string shader = "");

  // Shared per content folder; empty (and an error line) when missing or malformed.
  static std::shared_ptr<Material> load(const std::string& path);
  // Empties the cache; the install and every test reset call it.
  static void resetStatics();
  // Empty with the reason in `error` when `v` is not a material description.
  static std::shared_ptr<Material> fromValue(const Value& v, const std::string& name,
                                             std::string* error);
  // A copy named "<name> (Instance)".
  std::shared_ptr<Material> instance() const;

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  const std::string& shader() const { return m_shader; }
  void setShader(std::string shader) { m_shader = std::move(shader); }

  bool hasProperty(std::string_view name) const;
  std::vector<std::string> propertyNames() const;

  void setFloat(std::string_view name, float value);
  // 0 when the property is missing or not a float.
  float getFloat(std::string_view name) const;
  void setColor(std::string_view name, glm::vec4 color);
  // Opaque white when missing.
  glm::vec4 getColor(std::string_view name) const;
  void setTexture(std::string_view name, TextureRef texture);
  TextureRef getTexture(std::string_view name) const;
  void setTextureOffset(std::string_view name, glm::vec2 offset);
  glm::vec2 getTextureOffset(std::string_view name) const;
  void setTextureScale(std::string_view name, glm::vec2 scale);
  glm::vec2 getTextureScale(std::string_view name) const;

  // "_Color" and "_MainTex".
  glm::vec4 color() const { return getColor("_Color"); }
  void setColor(glm::vec4 c) { setColor("_Color", c); }
  TextureRef mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(TextureRef t) { setTexture("_MainTex", std::move(t)); }

  static constexpr const char* kSuffix = ".mat.json";

private:
  enum class Kind { Float, Color, Texture };
  struct Property {
    Kind kind = Kind::Float;
    float number = 0;
    glm::vec4 color{1.0f};
    TextureRef texture;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };
  Property* find(std::string_view name, Kind kind);
  const Property* find(std::string_view name, Kind kind) const;
  Property& slot(std::string_view name, Kind kind);

  std::string m_name;
  std::string m_shader;
  std::map<std::string, Property, std::less<>> m_properties;
};

using MaterialRef = std::shared_ptr<Material>;

// A resource path (the shared material) or an inline material object.
template <> struct FieldCodec<MaterialRef> {
  static void read(MaterialRef& out, const Value& v, LoadContext& ctx);
};

} // namespace engine

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// Sprite sizes of one atlas, read from the authored descriptor
// "resources/<name>.atlas.json": {"sprites": {"box5": [64, 64], "map1": [300, 180]}}.
// Loaded once per content folder and kept until the next test reset. Main thread only.
class Atlas {
public:
  // Empty (and an error line) when there is no such descriptor or it is malformed.
  static std::shared_ptr<const Atlas> load(const std::string& name);
  // Empties the cache; the install and every test reset call it.
  static void resetStatics();

  const std::string& name() const { return m_name; }
  std::optional<glm::ivec2> spriteSize(const std::string& sprite) const;
  bool has(const std::string& sprite) const { return m_sprites.count(sprite) != 0; }
  const std::map<std::string, glm::ivec2>& sprites() const { return m_sprites; }

private:
  std::string m_name;
  std::map<std::string, glm::ivec2> m_sprites;
};

} // namespace engine

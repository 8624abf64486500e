#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The names of the active clickable widgets of every UI layer, without repeats, in target order
// (as ScriptRunner::clickableNames answers), for a reader that looks ten times a second. The
// layers are asked for their clickable objects at every look; the names are built again only
// when those objects or the world's structure version (which a rename moves) differ from the
// last look's, so a look at an unchanged screen builds no string. Main thread only.
class ClickableNames {
public:
  // Valid until the next look.
  const std::vector<std::string>& look();

private:
  uint64_t m_structure = ~uint64_t{0};
  std::vector<GameObject*> m_objects; // of the last look, repeats kept
  std::vector<GameObject*> m_looked;  // scratch for the look being made
  std::vector<std::string> m_names;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// Active objects by name, for a reader that asks for the same few names many times a second
// (the autopilot's look at the screen). A name is an object's name, or the end of its path
// where a name is not unique ("ClipCount/GunClip": the object named GunClip whose path ends so);
// the answer is the first active object of the world's order that it names. The index is made
// again only when the world's structure version moves (an object made, destroyed, (de)activated,
// reparented or renamed), so a steady frame builds no string and walks no object list. The
// index points into the world's objects and names; main thread only.
class ActiveNames {
public:
  GameObject* find(std::string_view name);

private:
  void refresh();
  GameObject* lookUp(std::string_view name) const;
  // Sorted by the name's hash (whole numbers sort quicker than names), then world order.
  struct Entry {
    size_t hash;
    uint32_t order; // place in the world's order, first wins among equal names
    std::string_view name;
    GameObject* object;
  };
  uint64_t m_structure = ~uint64_t{0};
  std::vector<Entry> m_byName;
  // The answers to the names asked, each valid for the structure version it was found at; kept
  // across versions so that a name asked again costs no allocation.
  struct Answer {
    uint64_t structure;
    GameObject* object;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Answer, Hash, std::equal_to<>> m_answers;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <string_view>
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
  struct Entry {
    std::string_view name;
    uint32_t order; // place in the world's order, first wins among equal names
    GameObject* object;
  };
  uint64_t m_structure = ~uint64_t{0};
  std::vector<Entry> m_byName;
};

} // namespace engine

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
  // Where the text of the object `find` gives is kept: the first UI layer's in
  // Input::handlers() order that has one for it (PointerHandler::textSourceOf), else null. The
  // answer's component is found again only when the structure version moves, so a label read
  // every frame costs no component lookup; the text read through it is always the current one.
  // Input::addHandler and removeHandler empty the index, as a new layer may answer first.
  const std::string* text(std::string_view name);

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
    uint32_t nameAt; // the name, in m_answerNames
    uint32_t nameSize;
    uint64_t structure;
    GameObject* object;
    uint64_t textStructure;
    const std::string* text;
    // The answer asked for right after this one last time: a reader asking the same names in
    // the same order each frame finds each by one comparison, without hashing.
    size_t next;
  };
  Answer& answer(std::string_view name);
  std::string_view nameOf(const Answer& answer) const;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> m_answerIndex;
  std::vector<Answer> m_answers;
  // The names asked, end to end: a look compares its name with the expected one here, in a few
  // bytes kept together, rather than behind each name's own allocation.
  std::string m_answerNames;
  size_t m_last = 0; // the answer given last, into m_answers
};

} // namespace engine

/*
 * Answers name questions from two caches: a table of objects sorted by name hash, and one kept
 * answer for each name asked. find and text both go through answer(), which first refreshes the
 * table and then searches it only if the kept answer was found at another structure version. The
 * table's names are views into the objects, so nothing may read it before that refresh.
 */
#include "engine/input/active_names.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// True when `name` is the object's whole path or its end after a slash, compared from the back
// along the parent chain without building the path.
bool pathEndsWith(const GameObject& o, std::string_view name) {
  // Counts the characters of `name` still to match. For "B/Gun" it goes from 5 to 2 at the object
  // Gun, then to 1 past the slash. A parent "B" brings it to 0 and matches; a parent "XB" also
  // does, but is refused because 'X' stands before the matched part.
  size_t end = name.size();
  for (const GameObject* g = &o; g; g = g->parent()) {
    const std::string& part = g->name();
    const size_t take = std::min(part.size(), end);
    if (name.compare(end - take, take, std::string_view(part).substr(part.size() - take)) != 0)
      return false;
    end -= take;
    // All of `name` matched: it must start the path or follow a slash.
    if (end == 0) return take == part.size() || part[part.size() - take - 1] == '/';
    if (!g->parent() || name[end - 1] != '/') return false;
    --end;
  }
  return false;
}

} // namespace

void ActiveNames::refresh() {
  World& world = World::get();
  const uint64_t structure = world.lookups().structureVersion();
  if (structure == m_structure) return;
  m_structure = structure;
  m_byName.clear();
  uint32_t order = 0;
  for (GameObject* o : world.objects())
    m_byName.push_back({std::hash<std::string_view>{}(o->name()), order++, o->name(), o});
  // The order breaks ties, so lookUp can return its first match and still give the earliest
  // object.
  std::sort(m_byName.begin(), m_byName.end(), [](const Entry& a, const Entry& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.order < b.order;
  });
}

ActiveNames::Answer& ActiveNames::answer(std::string_view name) {
  refresh();
  size_t at = m_last < m_answers.size() ? m_answers[m_last].next : m_answers.size();
  if (at >= m_answers.size() || nameOf(m_answers[at]) != name) {
    auto it = m_answerIndex.find(name);
    if (it == m_answerIndex.end()) {
      it = m_answerIndex.emplace(std::string(name), m_answers.size()).first;
      // An offset rather than a view, as m_answerNames may move when it grows.
      const auto nameAt = static_cast<uint32_t>(m_answerNames.size());
      m_answerNames += name;
      // The inverted version can't equal the current one, so object and text both start out stale.
      m_answers.push_back({nameAt, static_cast<uint32_t>(name.size()), ~m_structure, nullptr,
                           ~m_structure, nullptr, 0});
    }
    at = it->second;
  }
  // Links the previous answer to this one, so the same sequence of names next time skips the hash
  // lookup.
  if (m_last < m_answers.size()) m_answers[m_last].next = at;
  m_last = at;
  Answer& found = m_answers[at];
  // A null result is kept too: a missing name is not searched for again until the structure moves.
  if (found.structure != m_structure) {
    found.structure = m_structure;
    found.object = lookUp(name);
  }
  return found;
}

std::string_view ActiveNames::nameOf(const Answer& a) const {
  return std::string_view(m_answerNames).substr(a.nameAt, a.nameSize);
}

GameObject* ActiveNames::find(std::string_view name) {
  return answer(name).object;
}

const std::string* ActiveNames::text(std::string_view name) {
  Answer& found = answer(name);
  if (found.textStructure != m_structure) {
    found.textStructure = m_structure;
    found.text = nullptr;
    if (found.object)
      for (PointerHandler* h : Input::handlers())
        if ((found.text = h->textSourceOf(*found.object))) break;
  }
  return found.text;
}

GameObject* ActiveNames::lookUp(std::string_view name) const {
  const size_t slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const size_t hash = std::hash<std::string_view>{}(last);
  auto it = std::lower_bound(m_byName.begin(), m_byName.end(), hash,
                             [](const Entry& e, size_t h) { return e.hash < h; });
  // Different names can share a hash, so the name itself is compared as well; a name with slashes
  // must also match up the parent chain.
  for (; it != m_byName.end() && it->hash == hash; ++it)
    if (it->name == last && (slash == std::string_view::npos || pathEndsWith(*it->object, name)))
      return it->object;
  return nullptr;
}

} // namespace engine

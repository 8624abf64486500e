#include "engine/input/active_names.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// True when `name` is the object's whole path or its end after a slash, compared from the back
// along the parent chain without building the path.
bool pathEndsWith(const GameObject& o, std::string_view name) {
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
  for (GameObject* o : world.objects()) m_byName.push_back({o->name(), order++, o});
  std::sort(m_byName.begin(), m_byName.end(), [](const Entry& a, const Entry& b) {
    return a.name != b.name ? a.name < b.name : a.order < b.order;
  });
}

GameObject* ActiveNames::find(std::string_view name) {
  refresh();
  const size_t slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  auto it = std::lower_bound(m_byName.begin(), m_byName.end(), last,
                             [](const Entry& e, std::string_view n) { return e.name < n; });
  for (; it != m_byName.end() && it->name == last; ++it)
    if (slash == std::string_view::npos || pathEndsWith(*it->object, name)) return it->object;
  return nullptr;
}

} // namespace engine

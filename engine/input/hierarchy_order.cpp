/*
 * Turns an object's place in the hierarchy into a list of indices that compares in draw order.
 */
#include "engine/input/hierarchy_order.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

HierarchyOrder::HierarchyOrder() {
  size_t i = 0;
  for (GameObject* o : World::get().objects())
    if (!o->parent()) m_rootIndex[o] = i++;
}

std::vector<size_t> HierarchyOrder::pathOf(const GameObject& object) const {
  std::vector<size_t> rev;
  const GameObject* top = &object;
  for (const GameObject* g = &object; g->parent(); g = g->parent()) {
    rev.push_back(static_cast<size_t>(g->siblingIndex()));
    top = g->parent();
  }
  auto it = m_rootIndex.find(top);
  rev.push_back(it == m_rootIndex.end() ? 0 : it->second);
  // Gathered from the object upwards, so reversed: sibling index 2 under the second root gives {1,
  // 2}.
  return {rev.rbegin(), rev.rend()};
}

} // namespace engine

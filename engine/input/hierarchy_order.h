#pragma once

#include <algorithm>
#include <map>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;

// Where objects stand in the hierarchy's draw order: a root's place among the world's roots, then
// the sibling index at each level down, so a later path draws on top. The roots are read once,
// when the order is made; make one per query. Main thread only.
class HierarchyOrder {
public:
  HierarchyOrder();

  std::vector<size_t> pathOf(const GameObject& object) const;

  // The items topmost first: the higher layer first (whatever `layerOf` gives, compared with <),
  // then the later path; equal items keep their order. Each item names its `gameObject()`.
  template <typename T, typename LayerOf>
  static std::vector<T*> topmostFirst(const std::vector<T*>& items, LayerOf layerOf);

private:
  std::map<const GameObject*, size_t> m_rootIndex;
};

template <typename T, typename LayerOf>
std::vector<T*> HierarchyOrder::topmostFirst(const std::vector<T*>& items, LayerOf layerOf) {
  struct Keyed {
    std::invoke_result_t<LayerOf&, T&> layer;
    std::vector<size_t> path;
    T* item;
  };
  HierarchyOrder order;
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (T* item : items) keyed.push_back({layerOf(*item), order.pathOf(*item->gameObject()), item});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::tie(b.layer, b.path) < std::tie(a.layer, a.path);
  });
  std::vector<T*> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(k.item);
  return out;
}

} // namespace engine

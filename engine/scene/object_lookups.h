#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/type_slot.h"

namespace engine {

// Lookups over the world's active, not destroyed objects, in file then creation order. The
// object list belongs to the world; this reads it. Main thread only.
//
// Type lookups (findFirst, findAll) run many times a frame over a world that rarely changes:
// each keeps its last answer until the structure version moves. Every change that can alter an
// answer (an object made, destroyed or (de)activated, a component added or destroyed) calls
// structureChanged().
//
// Tag lookups keep, per tag, the objects carrying it in list order, whatever their state: that
// list changes only when an object joins or leaves the list or changes its tag
// (membershipChanged()), not when one (de)activates, so activity is read at each ask.
class ObjectLookups {
public:
  using ObjectList = std::vector<std::unique_ptr<GameObject>>;
  explicit ObjectLookups(const ObjectList& objects) : m_objects(objects) {}
  ObjectLookups(const ObjectLookups&) = delete;
  ObjectLookups& operator=(const ObjectLookups&) = delete;

  GameObject* findByName(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T> T* findFirst() const;
  template <class T> std::vector<T*> findAll() const;
  // The first T that `pred` accepts, without copying the list (asked many times a frame).
  template <class T, class Pred> T* findFirstWhere(Pred pred) const;

  void structureChanged() { ++m_structureVersion; }
  // An object joined or left the list, or changed its tag.
  void membershipChanged() { ++m_membershipVersion; }
  // Moves whenever an object or component comes, goes, (de)activates or changes parent or
  // sibling place, so a component can keep the peers it looks up every frame until then.
  uint64_t structureVersion() const { return m_structureVersion; }
  // Test reset: drops every kept answer.
  void forgetCached() {
    m_typeLookups.clear();
    m_tagLookups.clear();
  }

private:
  struct TypeLookup {
    uint64_t version = ~uint64_t{0};
    std::vector<void*> items;
  };
  struct TagLookup {
    uint64_t version = ~uint64_t{0};
    std::vector<GameObject*> objects;
  };
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
  };
  template <class T> const std::vector<void*>& componentsOf() const;
  const std::vector<GameObject*>& taggedWith(std::string_view tag) const;

  const ObjectList& m_objects;
  mutable std::vector<TypeLookup> m_typeLookups; // by type slot
  mutable std::unordered_map<std::string, TagLookup, TagHash, std::equal_to<>> m_tagLookups;
  uint64_t m_structureVersion = 0;
  uint64_t m_membershipVersion = 0;
};

template <class T> const std::vector<void*>& ObjectLookups::componentsOf() const {
  const size_t slot = typeSlot<T>();
  if (slot >= m_typeLookups.size()) m_typeLookups.resize(slot + 1);
  TypeLookup& lookup = m_typeLookups[slot];
  if (lookup.version != m_structureVersion) {
    lookup.items.clear();
    for (auto& o : m_objects)
      if (!o->isDestroyed() && o->activeInHierarchy())
        for (T* t : o->getAll<T>()) lookup.items.push_back(t);
    lookup.version = m_structureVersion;
  }
  return lookup.items;
}

template <class T> T* ObjectLookups::findFirst() const {
  const std::vector<void*>& items = componentsOf<T>();
  return items.empty() ? nullptr : static_cast<T*>(items.front());
}

template <class T, class Pred> T* ObjectLookups::findFirstWhere(Pred pred) const {
  for (void* t : componentsOf<T>())
    if (pred(*static_cast<T*>(t))) return static_cast<T*>(t);
  return nullptr;
}

template <class T> std::vector<T*> ObjectLookups::findAll() const {
  const std::vector<void*>& items = componentsOf<T>();
  std::vector<T*> out;
  out.reserve(items.size());
  for (void* t : items) out.push_back(static_cast<T*>(t));
  return out;
}

} // namespace engine

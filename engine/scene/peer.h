#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// A component of some object that another component reads every frame, kept between frames:
// looked up again only when the world's structure version moves (a component or object came,
// went, (de)activated or moved in the hierarchy) or when the object asked about changes, so a
// steady frame pays a comparison instead of a lookup. The answer is always what
// `object->get<T>()` would give at that moment. Main thread only.
template <class T> class Peer {
public:
  T* on(const GameObject* object) {
    const uint64_t structure = World::get().lookups().structureVersion();
    if (structure != m_structure || object != m_object) {
      m_structure = structure;
      m_object = object;
      m_peer = object ? object->template get<T>() : nullptr;
    }
    return m_peer;
  }
  T* on(const Ref<GameObject>& ref) { return on(ref.get()); }

private:
  uint64_t m_structure = ~uint64_t{0};
  const GameObject* m_object = nullptr;
  T* m_peer = nullptr;
};

// Every component of a type on some object, kept the same way: what `object->getAll<T>()`
// would give, in attachment order, without building a list each frame.
template <class T> class PeerList {
public:
  const std::vector<T*>& on(const GameObject* object) {
    const uint64_t structure = World::get().lookups().structureVersion();
    if (structure != m_structure || object != m_object) {
      m_structure = structure;
      m_object = object;
      m_peers.clear();
      if (object)
        for (auto& c : object->components())
          if (!c->isDestroyed())
            if (T* t = componentCast<T>(*c)) m_peers.push_back(t);
    }
    return m_peers;
  }
  const std::vector<T*>& on(const Ref<GameObject>& ref) { return on(ref.get()); }

private:
  uint64_t m_structure = ~uint64_t{0};
  const GameObject* m_object = nullptr;
  std::vector<T*> m_peers;
};

} // namespace engine

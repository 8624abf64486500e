#include "engine/scene/object_lookups.h"

namespace engine {

GameObject* ObjectLookups::findByName(std::string_view name) const {
  for (auto& o : m_objects)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* ObjectLookups::findWithTag(std::string_view tag) const {
  for (auto& o : m_objects)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> ObjectLookups::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

} // namespace engine

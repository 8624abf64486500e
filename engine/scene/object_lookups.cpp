/*
 * Finds objects by name or tag, handing out only active, undestroyed ones. Name searches scan the
 * world's list each time, while both tag searches filter a per-tag list that taggedWith rebuilds
 * only after the membership version moves.
 */
#include "engine/scene/object_lookups.h"

namespace engine {

GameObject* ObjectLookups::findByName(std::string_view name) const {
  for (auto& o : m_objects)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

const std::vector<GameObject*>& ObjectLookups::taggedWith(std::string_view tag) const {
  auto it = m_tagLookups.find(tag);
  // A new entry starts with version ~0, which differs from the current membership version, so the
  // check below fills it on first use.
  if (it == m_tagLookups.end()) it = m_tagLookups.emplace(std::string(tag), TagLookup{}).first;
  TagLookup& lookup = it->second;
  if (lookup.version != m_membershipVersion) {
    lookup.objects.clear();
    for (auto& o : m_objects)
      if (o->tag() == tag) lookup.objects.push_back(o.get());
    lookup.version = m_membershipVersion;
  }
  return lookup.objects;
}

GameObject* ObjectLookups::findWithTag(std::string_view tag) const {
  for (GameObject* o : taggedWith(tag))
    if (!o->isDestroyed() && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> ObjectLookups::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : taggedWith(tag))
    if (!o->isDestroyed() && o->activeInHierarchy()) out.push_back(o);
  return out;
}

} // namespace engine

/*
 * Gathers the layers' clickable objects into a scratch list and compares it with the last look's
 * before building names.
 */
#include "engine/input/clickable_names.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

const std::vector<std::string>& ClickableNames::look() {
  m_looked.clear();
  for (PointerHandler* h : Input::handlers()) h->collectClickable(m_looked);
  const uint64_t structure = World::get().lookups().structureVersion();
  if (structure == m_structure && m_looked == m_objects) return m_names;
  m_structure = structure;
  // Swapping keeps both buffers for reuse. Pointers from an old look are only compared, never
  // followed, so they may outlive their objects.
  m_objects.swap(m_looked);
  m_names.clear();
  for (GameObject* o : m_objects)
    if (std::find(m_names.begin(), m_names.end(), o->name()) == m_names.end())
      m_names.push_back(o->name());
  return m_names;
}

} // namespace engine

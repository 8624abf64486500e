/*
 * Hands out consecutive numbers from 0, one for each call.
 */
#include "engine/scene/type_slot.h"

namespace engine {

size_t nextTypeSlot() {
  static size_t next = 0;
  return next++;
}

} // namespace engine

#pragma once

#include <cstddef>

namespace engine {

size_t nextTypeSlot();

// A small number per type, handed out at the type's first use, so that a per-type answer kept in
// a vector (type lookups, the world's systems) is found by index instead of comparing type names.
template <class T> size_t typeSlot() {
  static const size_t slot = nextTypeSlot();
  return slot;
}

} // namespace engine

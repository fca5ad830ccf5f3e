/*
 * Numbers component classes from 0 upwards, atomically, so that no two share a slot.
 */
#include "engine/ComponentIndex.h"

#include <atomic>

namespace engine {

std::size_t ComponentIndexBase::nextSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace engine

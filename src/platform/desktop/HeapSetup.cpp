#include "platform/desktop/HeapSetup.h"

#include <malloc.h>

namespace platform {

void setUpHeap() {
  // Fixed thresholds: glibc would otherwise raise them to the size of each
  // large block freed, keeping the next such block (and its pages) in the heap.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 20);
}

}  // namespace platform

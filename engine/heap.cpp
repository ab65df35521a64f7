#include "engine/heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace eng {

void keepHeapSmall() {
#if defined(__GLIBC__)
  // A fixed threshold: glibc would otherwise raise it to the size of each big block freed, after which
  // such blocks come from the main heap and its top can no longer shrink.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024);
  mallopt(M_ARENA_MAX, 1);  // the audio and window threads allocate little: no heap of their own each
#endif
}

void returnFreedHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace eng

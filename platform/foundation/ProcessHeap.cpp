#include "platform/foundation/ProcessHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace foundation {

void ProcessHeap::shareAcrossThreads() {
#if defined(__GLIBC__)
    // The main thread's arena is the first; with at most one, every thread uses it. Its small
    // allocations still come from each thread's own cache, without the heap's lock.
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace foundation

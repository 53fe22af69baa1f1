#include "platform/foundation/ProcessHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace foundation {

namespace {

#if defined(__GLIBC__)
/// Blocks from this size up are mapped on their own: twice the library's starting threshold.
/// Smaller blocks are many and short-lived, and mapping each would cost a system call.
constexpr int largeBlockBytes = 256 * 1024;
#endif

} // namespace

void ProcessHeap::setUp() {
#if defined(__GLIBC__)
    // The main thread's arena is the first; with at most one, every thread uses it. Its small
    // allocations still come from each thread's own cache, without the heap's lock.
    mallopt(M_ARENA_MAX, 1);
    // Once set, the library no longer moves it (nor the threshold for trimming the heap).
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

} // namespace foundation

#include "engine/core/MemoryUse.h"

#include <cstddef>  // brings in the C library's own macros (__GLIBC__)

#if defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#include <malloc.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

MemoryUse memoryUse() {
    MemoryUse m;
#if defined(__EMSCRIPTEN__)
    const struct mallinfo info = mallinfo();
    m.inUseBytes = static_cast<double>(info.uordblks);
    m.heldBytes = static_cast<double>(emscripten_get_heap_size());
#elif defined(__GLIBC__)
    // Large blocks are mapped apart from the arena, and count on both sides.
    const struct mallinfo2 info = mallinfo2();
    m.inUseBytes = static_cast<double>(info.uordblks + info.hblkhd);
    m.heldBytes = static_cast<double>(info.arena + info.hblkhd);
#endif
    return m;
}

}  // namespace engine

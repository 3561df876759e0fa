#include "engine/base/heap_stats.h"

#include <malloc.h>

namespace engine {

HeapStats ReadHeapStats() {
    const struct mallinfo2 info = mallinfo2();
    const std::uint64_t reserved = info.arena + info.hblkhd;
    // A replaced allocator leaves glibc's arena untouched: nothing it says would be about this program.
    if (reserved == 0 && info.uordblks == 0) {
        return {};
    }
    return {.reserved = reserved,
            .allocated = info.uordblks + info.hblkhd,
            .unused = info.fordblks,
            .used = info.uordblks};
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Asks the memory for the cache lines of `size` bytes at `data` without waiting for them, for a loop that
/// reads them a little later: a request costs an instruction, where a read that misses stalls for the whole
/// trip. A prefetch never faults, so any address is harmless, and nothing is changed.
template <bool kForWriting = false>
inline void PrefetchLines(const void* data, std::size_t size) {
    constexpr std::uintptr_t kLine = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(data) & ~(kLine - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(data) + size;
    for (std::uintptr_t line = first; line < end; line += kLine) {
        __builtin_prefetch(reinterpret_cast<const void*>(line), kForWriting ? 1 : 0);
    }
}

}  // namespace engine

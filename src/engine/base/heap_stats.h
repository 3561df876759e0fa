#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// What the C allocator reports of the process's heap, in bytes. A figure that the allocator in use does not
/// report is none; a build whose allocator is replaced, as under the address sanitizer, reports none at all.
struct HeapStats {
    /// Taken from the system: the main arena and the blocks mapped on their own.
    std::optional<std::uint64_t> reserved;
    /// Handed out to the program, mapped blocks included.
    std::optional<std::uint64_t> allocated;
    /// Free within what was taken.
    std::optional<std::uint64_t> unused;
    /// Handed out from the arenas, mapped blocks excluded.
    std::optional<std::uint64_t> used;
};

HeapStats ReadHeapStats();

}  // namespace engine

#pragma once

#include <cstdint>

namespace support {

/// Counts the calls of operator new on the main thread while it lives. The program's operator new is
/// replaced for that; LuaJIT's heap and plain malloc are not counted.
/// With TOLVANE_TRACE_ALLOCATIONS set, each counted call writes its stack to stderr.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::int64_t Count() const;
};

}  // namespace support

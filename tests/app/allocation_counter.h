#pragma once

#include <cstdint>

namespace support {

/// Counts the calls of operator new on the main thread while it lives. The program's operator new is
/// replaced for that; LuaJIT's heap and plain malloc are not counted.
/// The first eight counted calls write their stacks to stderr, so that a failing count says where the
/// allocations came from.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::int64_t Count() const;
};

}  // namespace support

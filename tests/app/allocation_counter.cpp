/*
 * Counts the heap allocations made through operator new on one thread while an AllocationCounter
 * lives. The global operators are replaced for the whole program: each form of new goes through
 * Allocate(), which counts and traces when the thread's flag is set, and each form of delete ends
 * in free(). The counter object holds no state; it switches the flag and resets the count, so a
 * thread can use just one at a time.
 */
#include "allocation_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace support {
namespace {

constexpr int kTraceDepth = 24;
/// The first few say where an idle frame went wrong; the count goes on past them.
constexpr std::int64_t kTraceLimit = 8;

// Per thread, so allocations of other threads neither add to the count nor need a lock.
thread_local bool t_counting = false;
thread_local std::int64_t t_count = 0;

void Trace() {
    // Not counted, and no allocation of its own reaches here.
    t_counting = false;
    void* frames[kTraceDepth];
    // Writes into a fixed array on the stack and returns how many frames it filled, at most
    // kTraceDepth.
    const int depth = backtrace(frames, kTraceDepth);
    constexpr char kSeparator[] = "-- allocation\n";
    // Goes straight to the file descriptor, since a stream might allocate; the - 1 leaves out the
    // terminating zero.
    [[maybe_unused]] const auto written = write(STDERR_FILENO, kSeparator, sizeof kSeparator - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    // Setting true is right without saving the old value, because Allocate() calls this only while
    // counting.
    t_counting = true;
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (t_counting) {
        // Counted before the memory is obtained, so a request that fails counts too. Allocations 1
        // to 8 are traced, from the ninth on they are just counted.
        ++t_count;
        if (t_count <= kTraceLimit) {
            Trace();
        }
    }
    // malloc(0) may return null, which would be taken for a failure below, while operator new must
    // return a valid pointer for size 0.
    size = size ? size : 1;
    // malloc already satisfies alignments up to max_align_t, and the default 0 takes that way as
    // well. Beyond it the size is rounded up to a multiple of the alignment, as aligned_alloc
    // expects: 100 bytes at 64 become 128.
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                       : std::malloc(size);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

AllocationCounter::AllocationCounter() {
    // Reset before the flag goes up, so the count starts with the first allocation after this
    // constructor.
    t_count = 0;
    t_counting = true;
}

AllocationCounter::~AllocationCounter() {
    t_counting = false;
}

// Reads the calling thread's count, so it must be asked on the thread that made the counter.
std::int64_t AllocationCounter::Count() const {
    return t_count;
}

}  // namespace support

void* operator new(std::size_t size) {
    return support::Allocate(size);
}

void* operator new[](std::size_t size) {
    return support::Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    return support::Allocate(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return support::Allocate(size, static_cast<std::size_t>(alignment));
}

// The nothrow forms report failure as null, so the exception from Allocate() is caught here;
// leaving a noexcept function it would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return support::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return support::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return support::Allocate(size, static_cast<std::size_t>(alignment));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return support::Allocate(size, static_cast<std::size_t>(alignment));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The many forms of delete can share one body, because free() takes memory from malloc and from
// aligned_alloc alike and ignores null; size and alignment are not needed.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

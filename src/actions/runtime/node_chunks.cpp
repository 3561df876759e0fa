#include "actions/runtime/node_chunks.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include <sanitizer/asan_interface.h>

#include "engine/base/error.h"

namespace ActionSystem {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{16} << 10;
/// A request above this gets a block of its own, so that one long list leaves no chunk mostly unused.
constexpr std::size_t kLargestShared = kChunkBytes / 4;
/// The sanitizer marks room in steps of eight bytes: keeping to them leaves no neighbour half marked.
constexpr std::size_t kGrain = 8;
/// Chunks lie on multiples of their size, so the trees that one tree file builds, one after the other,
/// would lie at the same places in every chunk, and their nodes would all fall in the same few sets of
/// every cache. Each chunk starts handing out room a number of cache lines in, which moves on from one
/// chunk to the next: up to kColours - 1 lines, by a step that visits every number below kColours.
constexpr std::size_t kLine = 64;
constexpr std::size_t kColours = 16;
constexpr std::size_t kColourStep = 7;

/// At the start of every chunk. Chunks are aligned to their size, so any room finds its chunk's header.
struct alignas(std::max_align_t) Chunk {
    /// From the start of the chunk, the header included.
    std::size_t used = sizeof(Chunk);
    /// Pieces taken and not given back.
    std::size_t taken = 0;
    std::size_t bytes = kChunkBytes;
};

/// Where Take hands out room. It outlives every node, since it needs no destructor.
constinit Chunk* g_current = nullptr;
/// The lines that the next shared chunk leaves unused at its start.
constinit std::size_t g_colour = 0;

std::size_t RoundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

char* StartOf(Chunk* chunk) {
    return reinterpret_cast<char*>(chunk);
}

Chunk* NewChunk(std::size_t bytes) {
    void* memory = ::operator new(bytes, std::align_val_t{kChunkBytes});
    Chunk* chunk = new (memory) Chunk{.bytes = bytes};
    ASAN_POISON_MEMORY_REGION(StartOf(chunk) + sizeof(Chunk), bytes - sizeof(Chunk));
    return chunk;
}

void FreeChunk(Chunk* chunk) {
    const std::size_t bytes = chunk->bytes;
    ASAN_UNPOISON_MEMORY_REGION(chunk, bytes);
    ::operator delete(static_cast<void*>(chunk), bytes, std::align_val_t{kChunkBytes});
}

char* TakeFrom(Chunk* chunk, std::size_t offset, std::size_t bytes) {
    // A slip in the sums above would otherwise write over whatever the heap keeps after the chunk.
    if (offset + bytes > chunk->bytes) [[unlikely]] {
        throw engine::Error("{0} bytes at {1} do not fit a node chunk of {2}", bytes, offset, chunk->bytes);
    }
    chunk->used = offset + bytes;
    ++chunk->taken;
    char* room = StartOf(chunk) + offset;
    ASAN_UNPOISON_MEMORY_REGION(room, bytes);
    return room;
}

}  // namespace

void* NodeChunks::Take(std::size_t bytes, std::size_t alignment) {
    bytes = RoundUp(std::max<std::size_t>(bytes, 1), kGrain);
    alignment = std::max(alignment, kGrain);
    if (bytes > kLargestShared) {
        const std::size_t offset = RoundUp(sizeof(Chunk), alignment);
        return TakeFrom(NewChunk(RoundUp(offset + bytes, kChunkBytes)), offset, bytes);
    }
    std::size_t offset = g_current ? RoundUp(g_current->used, alignment) : kChunkBytes;
    if (offset + bytes > kChunkBytes) {
        Chunk* full = g_current;
        g_current = NewChunk(kChunkBytes);
        g_current->used = RoundUp(sizeof(Chunk), kLine) + g_colour * kLine;
        g_colour = (g_colour + kColourStep) % kColours;
        if (full && full->taken == 0) {
            FreeChunk(full);
        }
        offset = RoundUp(g_current->used, alignment);
    }
    return TakeFrom(g_current, offset, bytes);
}

void NodeChunks::Give(void* memory, std::size_t bytes) {
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(memory) & ~(kChunkBytes - 1));
    ASAN_POISON_MEMORY_REGION(memory, RoundUp(std::max<std::size_t>(bytes, 1), kGrain));
    if (--chunk->taken == 0 && chunk != g_current) {
        FreeChunk(chunk);
    }
}

void NodeChunks::StartNewChunk() {
    Chunk* current = std::exchange(g_current, nullptr);
    if (current && current->taken == 0) {
        FreeChunk(current);
    }
}

}  // namespace ActionSystem

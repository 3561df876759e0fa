#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/handle.h"

namespace ActionSystem {

/// Room for nodes and for the lists they walk in every update, handed out one after the other from chunks
/// of 16 KiB: the nodes of a tree built in one go lie together, in the order of its walk, rather than
/// wherever the heap had a hole. A chunk goes back to the system once a newer one has taken over and all
/// that it gave out is given back. Main thread only, as the trees are.
class NodeChunks {
public:
    static void* Take(std::size_t bytes, std::size_t alignment);
    /// `memory` came from Take.
    static void Give(void* memory, std::size_t bytes);
    /// The next room comes from a new chunk. The current one goes back once all that it gave out is back.
    static void StartNewChunk();
};

/// Takes its room from NodeChunks; all of them are alike.
template <class T>
class NodeAllocator {
public:
    using value_type = T;

    NodeAllocator() = default;
    template <class U>
    NodeAllocator(const NodeAllocator<U>& /*other*/) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(NodeChunks::Take(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* memory, std::size_t count) { NodeChunks::Give(memory, count * sizeof(T)); }

    template <class U>
    friend bool operator==(const NodeAllocator& /*a*/, const NodeAllocator<U>& /*b*/) {
        return true;
    }
};

/// A new node, its shared count beside it in the current chunk.
template <class T>
engine::Shared<T> MakeNode() {
    return std::allocate_shared<T>(NodeAllocator<T>());
}

}  // namespace ActionSystem

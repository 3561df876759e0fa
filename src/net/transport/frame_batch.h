#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/base/bytes.h"

namespace NetWorkUnit {

/// Received frames, header and body each, back to back in one buffer: the form in which messages cross
/// from the receiving thread to the main thread. Cleared batches keep their room, so steady traffic
/// allocates nothing.
class FrameBatch {
public:
    FrameBatch() = default;
    FrameBatch(FrameBatch&& other) noexcept
        : m_bytes(std::move(other.m_bytes)),
          m_ends(std::move(other.m_ends)),
          m_count(std::exchange(other.m_count, 0)) {}
    FrameBatch& operator=(FrameBatch&& other) noexcept {
        m_bytes = std::move(other.m_bytes);
        m_ends = std::move(other.m_ends);
        m_count = std::exchange(other.m_count, 0);
        return *this;
    }

    void Add(engine::ByteView frame);
    void Clear() { m_count = 0; }

    bool IsEmpty() const { return m_count == 0; }
    std::size_t Count() const { return m_count; }
    /// Valid until the batch changes.
    engine::ByteView Frame(std::size_t index) const {
        return {m_bytes.Data() + m_ends.Data()[index], m_ends.Data()[index + 1] - m_ends.Data()[index]};
    }
    /// The frames' bytes, and where each ends after the 0 where the first begins: frame i lies between
    /// entries i and i + 1 of Ends(). Valid until the batch changes.
    const std::uint8_t* Bytes() const { return m_bytes.Data(); }
    const std::uint32_t* Ends() const { return m_ends.Data(); }
    /// What the batch holds on to, in bytes.
    std::size_t Memory() const { return m_bytes.Capacity() + m_ends.Capacity() * sizeof(std::uint32_t); }

private:
    // The parser reads the stream straight into a batch and cuts the frames where they lie.
    friend class FrameParser;

    /// Items whose growth leaves the new ones uninitialised, since they are written before they are read.
    template <class T>
    class Store {
    public:
        Store() = default;
        Store(Store&& other) noexcept
            : m_items(std::move(other.m_items)), m_capacity(std::exchange(other.m_capacity, 0)) {}
        Store& operator=(Store&& other) noexcept {
            m_items = std::move(other.m_items);
            m_capacity = std::exchange(other.m_capacity, 0);
            return *this;
        }

        T* Data() { return m_items.get(); }
        const T* Data() const { return m_items.get(); }
        std::size_t Capacity() const { return m_capacity; }
        /// Makes room for `size` items, keeping the first `kept`.
        void Reserve(std::size_t size, std::size_t kept);

    private:
        std::unique_ptr<T[]> m_items;
        std::size_t m_capacity = 0;
    };

    /// The bytes that the frames take.
    std::size_t Size() const { return m_count == 0 ? 0 : m_ends.Data()[m_count]; }
    /// Room behind the frames for `size` bytes. Valid until the batch changes.
    std::uint8_t* Room(std::size_t size);
    /// Room for the ends of `count` more frames.
    std::uint32_t* EndsRoom(std::size_t count);

    Store<std::uint8_t> m_bytes;
    /// Where each frame ends, after the 0 where the first begins: frame i lies between entries i and i + 1.
    Store<std::uint32_t> m_ends;
    std::size_t m_count = 0;
};

}  // namespace NetWorkUnit

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace GameLogic {

/// Values by entity handle in one array. A handle's entry lies at its home place or after it, where the
/// entries that lie farther from their own homes come first: a look-up reads one or two cache lines,
/// follows no pointer, and ends at the first free place or at an entry nearer its home than the handle
/// would be to its own, since the handle would have taken that place.
///
/// Servers hand handles out in sequence and send their entities' news mostly in that order, so a handle's
/// low bits give its place and consecutive handles lie side by side: a batch of messages walks the array
/// forwards, which the processor fetches ahead of the walk. The high bits, above a block of some arrays'
/// worth of handles, move the block to a place of its own, spread over the array by a multiplication, so
/// that handles that differ only there (a kind or a server in the high bits) keep apart.
/// Not ordered. Adding and removing move values, and so invalidate pointers.
///
/// A value that goes, by Remove, Set or Clear, is destroyed after the map has changed, so its destructor
/// finds the map as it is afterwards.
template <class T>
class HandleMap {
public:
    T* Find(std::int64_t handle) {
        const std::size_t at = PositionOf(handle);
        return at == kAbsent ? nullptr : &m_slots[at].value;
    }
    const T* Find(std::int64_t handle) const { return const_cast<HandleMap*>(this)->Find(handle); }
    bool Contains(std::int64_t handle) const { return PositionOf(handle) != kAbsent; }

    /// False, and nothing changes, when the handle has a value already.
    bool Add(std::int64_t handle, T value) {
        if (Contains(handle)) {
            return false;
        }
        Insert(handle, std::move(value));
        return true;
    }

    /// In place of the value that the handle has, if any.
    void Set(std::int64_t handle, T value) {
        if (T* const found = Find(handle)) {
            [[maybe_unused]] const T replaced = std::exchange(*found, std::move(value));
            return;
        }
        Insert(handle, std::move(value));
    }

    /// False when the handle has no value.
    bool Remove(std::int64_t handle) {
        std::size_t hole = PositionOf(handle);
        if (hole == kAbsent) {
            return false;
        }
        [[maybe_unused]] const T removed = std::move(m_slots[hole].value);
        // The entries after it that lie past their homes each move one place back.
        for (std::size_t at = Next(hole); m_slots[at].distance > 1; hole = at, at = Next(at)) {
            m_slots[hole].handle = m_slots[at].handle;
            m_slots[hole].distance = m_slots[at].distance - 1;
            m_slots[hole].value = std::move(m_slots[at].value);
        }
        m_slots[hole] = Slot();
        --m_size;
        return true;
    }

    void Clear() {
        const std::vector<Slot> removed = std::exchange(m_slots, {});
        m_size = 0;
        m_mask = 0;
    }

    std::size_t Size() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }

private:
    struct Slot {
        std::int64_t handle = 0;
        /// One more than the places from the entry's home to here; 0 for a free place.
        std::uint32_t distance = 0;
        T value{};
    };

    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    static constexpr std::size_t kFirstCapacity = 16;
    /// Fibonacci hashing, which spreads blocks of handles that follow each other over the whole array.
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
    /// A block holds 2^kBlockBits arrays' worth of consecutive handles, so that a sequence seldom crosses
    /// from one block to the next, whose place is elsewhere.
    static constexpr int kBlockBits = 6;

    std::size_t Next(std::size_t at) const { return (at + 1) & m_mask; }
    std::size_t HomeOf(std::int64_t handle) const {
        const auto bits = static_cast<std::uint64_t>(handle);
        const std::uint64_t block_place = ((bits >> (m_bits + kBlockBits)) * kSpread) >> m_shift;
        return static_cast<std::size_t>((bits + block_place) & m_mask);
    }

    [[gnu::always_inline]] std::size_t PositionOf(std::int64_t handle) const {
        if (m_slots.empty()) [[unlikely]] {
            return kAbsent;
        }
        std::size_t at = HomeOf(handle);
        for (std::uint32_t distance = 1;; ++distance, at = Next(at)) {
            const Slot& slot = m_slots[at];
            if (slot.handle == handle && slot.distance != 0) [[likely]] {
                return at;
            }
            if (slot.distance < distance) {
                return kAbsent;
            }
        }
    }

    /// For a handle that has no value: at most half the places are taken, so that runs stay short. On its
    /// way from its home the entry takes the place of any that lies nearer its own, which goes on in turn.
    void Insert(std::int64_t handle, T value) {
        if (2 * (m_size + 1) > m_slots.size()) {
            Grow();
        }
        Slot moving{.handle = handle, .distance = 1, .value = std::move(value)};
        for (std::size_t at = HomeOf(handle);; at = Next(at), ++moving.distance) {
            Slot& slot = m_slots[at];
            if (slot.distance == 0) {
                slot = std::move(moving);
                ++m_size;
                return;
            }
            if (slot.distance < moving.distance) {
                std::swap(slot, moving);
            }
        }
    }

    void Grow() {
        std::vector<Slot> earlier(m_slots.empty() ? kFirstCapacity : 2 * m_slots.size());
        std::swap(earlier, m_slots);
        m_mask = m_slots.size() - 1;
        m_bits = std::countr_zero(m_slots.size());
        m_shift = 64 - m_bits;
        m_size = 0;
        for (Slot& slot : earlier) {
            if (slot.distance != 0) {
                Insert(slot.handle, std::move(slot.value));
            }
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    /// The places less one: a power of two less one once there are any.
    std::size_t m_mask = 0;
    /// The bits of a position, and 64 less them.
    int m_bits = 0;
    int m_shift = 64;
};

}  // namespace GameLogic

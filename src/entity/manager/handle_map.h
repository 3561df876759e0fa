#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace GameLogic {

/// Values by entity handle in one array, each at the first free place from its handle's hash on: a
/// look-up reads one or two cache lines and follows no pointer, as a message handler that finds an entity
/// for every message needs. Not ordered. Adding and removing move values, and so invalidate pointers.
///
/// A value that goes, by Remove, Set or Clear, is destroyed after the map has changed, so its destructor
/// finds the map as it is afterwards.
template <class T>
class HandleMap {
public:
    T* Find(std::int64_t handle) {
        if (m_slots.empty()) [[unlikely]] {
            return nullptr;
        }
        for (std::size_t at = HomeOf(handle);; at = Next(at)) {
            Slot& slot = m_slots[at];
            if (slot.handle == handle && slot.used) [[likely]] {
                return &slot.value;
            }
            if (!slot.used) {
                return nullptr;
            }
        }
    }
    const T* Find(std::int64_t handle) const { return const_cast<HandleMap*>(this)->Find(handle); }
    bool Contains(std::int64_t handle) const { return Find(handle) != nullptr; }

    /// False, and nothing changes, when the handle has a value already.
    bool Add(std::int64_t handle, T value) {
        if (Find(handle)) {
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
        // Each later entry of the run moves into the hole unless that would put it before its home.
        for (std::size_t at = Next(hole); m_slots[at].used; at = Next(at)) {
            const std::size_t home = HomeOf(m_slots[at].handle);
            if (((at - home) & m_mask) >= ((at - hole) & m_mask)) {
                m_slots[hole].handle = m_slots[at].handle;
                m_slots[hole].value = std::move(m_slots[at].value);
                hole = at;
            }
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
        bool used = false;
        T value{};
    };

    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    static constexpr std::size_t kFirstCapacity = 16;
    /// Fibonacci hashing: consecutive handles, as a server hands them out, spread over the whole array.
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;

    std::size_t Next(std::size_t at) const { return (at + 1) & m_mask; }
    std::size_t HomeOf(std::int64_t handle) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(handle) * kSpread) >> m_shift);
    }

    std::size_t PositionOf(std::int64_t handle) const {
        if (m_slots.empty()) [[unlikely]] {
            return kAbsent;
        }
        for (std::size_t at = HomeOf(handle);; at = Next(at)) {
            const Slot& slot = m_slots[at];
            if (!slot.used) {
                return kAbsent;
            }
            if (slot.handle == handle) {
                return at;
            }
        }
    }

    /// For a handle that has no value: at most half the places are taken, so that runs stay short.
    void Insert(std::int64_t handle, T value) {
        if (2 * (m_size + 1) > m_slots.size()) {
            Grow();
        }
        std::size_t at = HomeOf(handle);
        while (m_slots[at].used) {
            at = Next(at);
        }
        m_slots[at].handle = handle;
        m_slots[at].used = true;
        m_slots[at].value = std::move(value);
        ++m_size;
    }

    void Grow() {
        std::vector<Slot> earlier(m_slots.empty() ? kFirstCapacity : 2 * m_slots.size());
        std::swap(earlier, m_slots);
        m_mask = m_slots.size() - 1;
        m_shift = 64;
        for (std::size_t capacity = m_slots.size(); capacity > 1; capacity /= 2) {
            --m_shift;
        }
        m_size = 0;
        for (Slot& slot : earlier) {
            if (slot.used) {
                Insert(slot.handle, std::move(slot.value));
            }
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    /// The places less one: a power of two less one once there are any.
    std::size_t m_mask = 0;
    /// 64 less the bits of a position.
    int m_shift = 64;
};

}  // namespace GameLogic

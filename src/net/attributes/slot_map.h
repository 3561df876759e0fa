#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace NetWorkUnit {

/// An attribute record's values under their indices, walked in the order first stored. A server slot, the
/// index that changes travel under, finds its value through a table of its own and so touches one line of
/// the table and the value; the client's keys, fewer and read less often, are searched among themselves.
/// Adding a value invalidates walks and pointers.
template <class T>
class SlotMap {
public:
    using Entry = std::pair<int, T>;

    T* Find(int key) {
        const std::size_t position = PositionOf(key);
        return position == kAbsent ? nullptr : &m_entries[position].second;
    }
    const T* Find(int key) const { return const_cast<SlotMap*>(this)->Find(key); }
    bool Contains(int key) const { return PositionOf(key) != kAbsent; }

    /// A key that is present keeps its place.
    T& Set(int key, T value) {
        if (T* const found = Find(key)) {
            *found = std::move(value);
            return *found;
        }
        const std::size_t position = m_entries.size();
        if (IsSlot(key) && position < kTablePositions) {
            m_slot_places[static_cast<std::size_t>(key)] = static_cast<Place>(position + 1);
        } else {
            const auto later = std::ranges::lower_bound(m_keys, key, {}, &KeyPosition::first);
            m_keys.insert(later, {key, position});
        }
        return m_entries.emplace_back(key, std::move(value)).second;
    }

    void Clear() {
        m_entries.clear();
        m_keys.clear();
        m_slot_places.fill(0);
    }

    std::size_t Size() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }

    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

private:
    /// A slot's position plus one, 0 for none.
    using Place = std::uint16_t;
    using KeyPosition = std::pair<int, std::size_t>;

    static constexpr int kSlots = 256;
    static constexpr std::size_t kAbsent = std::numeric_limits<std::size_t>::max();
    /// The positions that the table can hold: a slot first stored behind them goes with the other keys.
    static constexpr std::size_t kTablePositions = std::numeric_limits<Place>::max();

    static bool IsSlot(int key) { return key >= 0 && key < kSlots; }

    std::size_t PositionOf(int key) const {
        if (IsSlot(key)) {
            const Place place = m_slot_places[static_cast<std::size_t>(key)];
            if (place != 0) {
                return place - std::size_t{1};
            }
            if (m_entries.size() <= kTablePositions) {
                return kAbsent;
            }
        }
        const auto found = std::ranges::lower_bound(m_keys, key, {}, &KeyPosition::first);
        return found != m_keys.end() && found->first == key ? found->second : kAbsent;
    }

    // The entries, then the table: a slot's lookup reads the two from the map's first lines.
    std::vector<Entry> m_entries;
    std::array<Place, kSlots> m_slot_places{};
    /// The keys that are not in the table, in their order, with their positions.
    std::vector<KeyPosition> m_keys;
};

}  // namespace NetWorkUnit

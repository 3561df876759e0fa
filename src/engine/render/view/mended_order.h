#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Where a key that the last sort had went in the new list, when it went out of it.
constexpr std::uint32_t kGoneFromList = ~std::uint32_t{0};

/// Sorts a view's keys starting from the order that the same view's keys took the frame before.
///
/// A view's list barely changes from one frame to the next: the same drawables, at distances that move a
/// little. So the keys are first laid out in the last frame's order, found through where each went in the
/// list, and that order is mended by an insertion sort, which costs about one comparison a key while few keys
/// change places. Once the mending has moved keys more than a few times the list's length, the last order was
/// not near enough and the keys are sorted afresh.
///
/// `Key` may be made empty, has an `index`, its place in the list, and an `operator<` that is a strict total
/// order (no two keys compare equal): the sorted list is then the one order there is, however it was reached.
template <class Key>
class MendedOrder {
public:
    /// How many moves per key the mending may make before it gives up for a full sort.
    static constexpr std::size_t kMovesPerKey = 4;

    /// Sorts `keys`, which hold indices 0 to size - 1 in that order, and keeps their order for the next call.
    /// `moved_to` gives for each index of the last call's keys its index now, or kGoneFromList; empty, each
    /// index is taken to name the same key as before.
    void Sort(std::vector<Key>& keys, std::span<const std::uint32_t> moved_to = {}) {
        const std::size_t size = keys.size();
        m_laid.resize(size);
        std::size_t laid = 0;
        // The last order of the keys still there, then the others in their own order.
        m_placed.assign(size, 0);
        for (const std::uint32_t last : m_last) {
            const std::uint32_t index = moved_to.empty()         ? last
                                        : last < moved_to.size() ? moved_to[last]
                                                                 : kGoneFromList;
            if (index < size && !m_placed[index]) {
                m_placed[index] = 1;
                m_laid[laid++] = keys[index];
            }
        }
        for (std::size_t index = 0; index < size; ++index) {
            if (!m_placed[index]) {
                m_laid[laid++] = keys[index];
            }
        }
        if (!Mend(m_laid, kMovesPerKey * size)) {
            std::sort(m_laid.begin(), m_laid.end());
            ++m_full_sorts;
        }
        keys.swap(m_laid);
        m_last.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            m_last[i] = static_cast<std::uint32_t>(keys[i].index);
        }
    }

    /// How many calls gave up the mending for a full sort.
    std::size_t FullSorts() const { return m_full_sorts; }

private:
    /// An insertion sort that stops once it has moved keys `budget` times, leaving them unsorted.
    static bool Mend(std::vector<Key>& keys, std::size_t budget) {
        std::size_t moves = 0;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (!(keys[i] < keys[i - 1])) {
                continue;
            }
            Key key = keys[i];
            std::size_t at = i;
            do {
                keys[at] = keys[at - 1];
                --at;
            } while (at > 0 && key < keys[at - 1]);
            keys[at] = key;
            moves += i - at;
            if (moves > budget) {
                return false;
            }
        }
        return true;
    }

    /// The indices of the last call's keys, in their sorted order.
    std::vector<std::uint32_t> m_last;
    /// Where the keys are laid out in the last order and mended.
    std::vector<Key> m_laid;
    /// Whether each key has been laid out.
    std::vector<std::uint8_t> m_placed;
    std::size_t m_full_sorts = 0;
};

}  // namespace engine

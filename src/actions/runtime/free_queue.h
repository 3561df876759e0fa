#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace ActionSystem {

/// First in, first out, and it keeps its room: once it has held its most, it allocates no more.
template <class T>
class FreeQueue {
public:
    void Push(T item) { m_items.push_back(std::move(item)); }

    /// The oldest; T's default when there is none.
    T Pop() {
        if (m_head == m_items.size()) {
            return T{};
        }
        T item = std::move(m_items[m_head++]);
        if (m_head == m_items.size()) {
            m_items.clear();
            m_head = 0;
        }
        return item;
    }

    std::size_t Size() const { return m_items.size() - m_head; }
    bool Empty() const { return Size() == 0; }

    /// Oldest first.
    auto begin() const { return m_items.begin() + static_cast<std::ptrdiff_t>(m_head); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
    std::size_t m_head = 0;
};

}  // namespace ActionSystem

#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/base/error.h"

namespace engine {

/// A hash map that is walked in the order of insertion. Adding an entry invalidates walks but keeps
/// references to the entries; removing one invalidates both, and takes linear time. A map that has never
/// held an entry allocates nothing, nor does a copy or a move of an empty one.
template <class Key, class T>
class OrderedMap {
public:
    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) : m_entries(other.IsEmpty() ? std::nullopt : other.m_entries) {}
    OrderedMap(OrderedMap&& other) : m_entries(std::move(other.m_entries)) { other.m_entries.reset(); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            if (other.IsEmpty()) {
                Clear();
            } else {
                m_entries = other.m_entries;
            }
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) {
        if (this != &other) {
            m_entries = std::move(other.m_entries);
            other.m_entries.reset();
        }
        return *this;
    }
    ~OrderedMap() = default;

    T* Find(const Key& key) {
        if (!m_entries) {
            return nullptr;
        }
        auto entry = m_entries->find(key);
        return entry == m_entries->end() ? nullptr : &entry.value();
    }
    const T* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return m_entries && m_entries->contains(key); }

    /// Raises KeyError for a missing key.
    T& At(const Key& key) {
        T* value = Find(key);
        if (!value) {
            throw KeyError("there is no key '{0}'", key);
        }
        return *value;
    }
    const T& At(const Key& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    /// Raises KeyError for a key that is present.
    T& Add(const Key& key, T value) {
        if (Contains(key)) {
            throw KeyError("the key '{0}' has been added before", key);
        }
        return Set(key, std::move(value));
    }

    /// A key that is present keeps its place.
    T& Set(const Key& key, T value) {
        return Entries().insert_or_assign(key, std::move(value)).first.value();
    }
    T& FindOrAdd(const Key& key) { return Entries()[key]; }

    bool Remove(const Key& key) { return m_entries && m_entries->erase(key) != 0; }
    /// Keeps the room, for the entries that come next.
    void Clear() {
        if (m_entries) {
            m_entries->clear();
        }
    }
    /// Makes room for that many entries in all, so that adding them rehashes nothing.
    void Reserve(std::size_t count) {
        if (count > 0) {
            Entries().reserve(count);
        }
    }

    std::size_t Size() const { return m_entries ? m_entries->size() : 0; }
    bool IsEmpty() const { return Size() == 0; }

    /// A snapshot, for walks that change the map.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(Size());
        for (const auto& entry : *this) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    /// A map that never held an entry walks from one null iterator to another, which compare equal.
    auto begin() const { return m_entries ? m_entries->cbegin() : Iterator(); }
    auto end() const { return m_entries ? m_entries->cend() : Iterator(); }

private:
    using Table = tsl::ordered_map<Key, T>;
    using Iterator = typename Table::const_iterator;

    /// Made with the first entry: the table's entries are a deque, which allocates its first block as it is
    /// made, and most maps of a creature stay empty for its whole life.
    Table& Entries() { return m_entries ? *m_entries : m_entries.emplace(); }

    std::optional<Table> m_entries;
};

}  // namespace engine

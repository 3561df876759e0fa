#pragma once

#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/base/error.h"

namespace engine {

/// A hash map that is walked in the order of insertion. Adding or removing an entry invalidates walks and
/// pointers, and removing takes linear time.
template <class Key, class T>
class OrderedMap {
public:
    T* Find(const Key& key) {
        auto entry = m_entries.find(key);
        return entry == m_entries.end() ? nullptr : &entry.value();
    }
    const T* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return m_entries.contains(key); }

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
        return m_entries.insert_or_assign(key, std::move(value)).first.value();
    }
    T& FindOrAdd(const Key& key) { return m_entries[key]; }

    bool Remove(const Key& key) { return m_entries.erase(key) != 0; }
    void Clear() { m_entries.clear(); }
    /// Makes room for that many entries in all, so that adding them rehashes nothing.
    void Reserve(std::size_t count) { m_entries.reserve(count); }

    std::size_t Size() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }

    /// A snapshot, for walks that change the map.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(Size());
        for (const auto& entry : m_entries) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    tsl::ordered_map<Key, T> m_entries;
};

}  // namespace engine

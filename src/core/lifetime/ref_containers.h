#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/lifetime/ref_object.h"
#include "engine/base/ordered_map.h"

// Containers that hold one count on each RefObject in them. An object is out of the container by the time it
// is released, so its DeleteSelf may use the container. Destroying a container releases nothing.

namespace GameCore {

/// A bad index raises IndexError.
template <class T>
class RefList : public engine::Object {
public:
    using Item = engine::Shared<T>;

    RefList() = default;
    RefList(RefList&&) = default;

    int Count() const { return static_cast<int>(m_items.size()); }
    Item operator[](int index) const { return engine::At(m_items, index); }
    const std::vector<Item>& Items() const { return m_items; }
    bool Contains(const Item& item) const { return std::ranges::find(m_items, item) != m_items.end(); }

    /// The only way to store an empty item.
    void Set(int index, Item item) {
        Item& slot = engine::At(m_items, index);
        if (item) {
            item->Retain();
        }
        ReleaseItem(std::exchange(slot, std::move(item)));
    }

    void Add(Item item) { Insert(Count(), std::move(item)); }

    void Insert(int index, Item item) {
        if (index < 0 || index > Count()) {
            engine::ThrowBadIndex(index, m_items.size());
        }
        item->Retain();
        m_items.insert(m_items.begin() + index, std::move(item));
    }

    void TryAdd(Item item) {
        if (!Contains(item)) {
            Add(std::move(item));
        }
    }

    /// Appends.
    void CopyFrom(std::vector<Item> items) {
        for (Item& item : items) {
            Add(std::move(item));
        }
    }
    void CopyFrom(const RefList& other) { CopyFrom(other.m_items); }

    void RemoveAt(int index) {
        const Item item = (*this)[index];
        m_items.erase(m_items.begin() + index);
        ReleaseItem(item);
    }

    /// Every occurrence.
    void Remove(Item item) {
        for (auto count = std::erase(m_items, item); count > 0; --count) {
            ReleaseItem(item);
        }
    }

    void Clear() {
        for (const Item& item : std::exchange(m_items, {})) {
            ReleaseItem(item);
        }
    }

private:
    static void ReleaseItem(const Item& item) {
        if (item) {
            item->Release();
        }
    }

    std::vector<Item> m_items;
};

/// Walked in the order of insertion.
template <class Key, class T>
class RefDictionary {
public:
    using Item = engine::Shared<T>;

    RefDictionary() = default;
    RefDictionary(RefDictionary&&) = default;

    int Count() const { return static_cast<int>(m_items.Size()); }
    /// Raises KeyError for a missing key.
    Item operator[](const Key& key) const { return m_items.At(key); }
    /// Empty for a missing key.
    Item TryGetValue(const Key& key) const { return ContainsKey(key) ? m_items.At(key) : nullptr; }
    bool ContainsKey(const Key& key) const { return m_items.Contains(key); }
    bool ContainsValue(const Item& item) const {
        return std::any_of(begin(), end(), [&](const auto& entry) { return entry.second == item; });
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void Set(const Key& key, Item item) {
        if (item) {
            item->Retain();
        }
        if (const Item replaced = std::exchange(m_items.FindOrAdd(key), std::move(item))) {
            replaced->Release();
        }
    }

    /// Raises KeyError for a key that is present.
    void Add(const Key& key, Item item) {
        T& object = *item;
        m_items.Add(key, std::move(item));
        object.Retain();
    }

    bool Remove(const Key& key) {
        const Item item = TryGetValue(key);
        const bool removed = m_items.Remove(key);
        if (item) {
            item->Release();
        }
        return removed;
    }

    void Clear() {
        for (const auto& [key, item] : std::exchange(m_items, {})) {
            if (item) {
                item->Release();
            }
        }
    }

private:
    engine::OrderedMap<Key, Item> m_items;
};

}  // namespace GameCore

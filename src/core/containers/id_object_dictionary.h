#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"

namespace GameCore {

class IDObject {
public:
    virtual ~IDObject() = default;
    virtual const std::string& id() const = 0;
};

/// A list of IDObjects with distinct ids, which is searched from its start.
template <class T>
class IDObjectDictionary {
public:
    using Item = engine::Shared<T>;

    /// False, and nothing added, for an id that is present.
    bool AddItem(Item item) {
        if (ContainsKey(item->id())) {
            return false;
        }
        m_items.push_back(std::move(item));
        return true;
    }

    bool ContainsKey(std::string_view id) const { return Find(id) != m_items.end(); }

    /// Empty for an unknown id.
    Item GetItem(std::string_view id) const {
        const auto found = Find(id);
        return found == m_items.end() ? nullptr : *found;
    }

    /// Gives what it removed.
    Item RemoveKey(std::string_view id) {
        Item item = GetItem(id);
        std::erase(m_items, item);
        return item;
    }

    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    /// In the order of adding.
    const std::vector<Item>& Items() const { return m_items; }

private:
    auto Find(std::string_view id) const {
        return std::ranges::find_if(m_items, [id](const Item& item) { return item->id() == id; });
    }

    std::vector<Item> m_items;
};

}  // namespace GameCore

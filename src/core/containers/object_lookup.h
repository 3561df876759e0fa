#pragma once

#include <unordered_map>

#include "engine/base/handle.h"

namespace GameCore {

/// An engine::Object that can be found by a number.
class IObjectLookupItem {
public:
    virtual ~IObjectLookupItem() = default;

    /// 0 while it is not registered.
    int objectLookupID() const { return m_lookup_id; }

private:
    friend class ObjectLookup;

    int m_lookup_id = 0;
};

/// Objects by an id that is given once in the process, whichever lookup gives it.
class ObjectLookup {
public:
    /// Gives the item a new id. One that it had leads nowhere afterwards.
    void OnAwake(IObjectLookupItem& item);
    void OnDestroy(IObjectLookupItem& item);

    /// Empty for an unknown id.
    engine::Handle<IObjectLookupItem> Get(int id) const;
    int Count() const { return static_cast<int>(m_items.size()); }

private:
    static inline int s_last_id = 0;

    std::unordered_map<int, engine::Handle<IObjectLookupItem>> m_items;
};

}  // namespace GameCore

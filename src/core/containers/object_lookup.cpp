#include "core/containers/object_lookup.h"

#include <utility>

namespace GameCore {

void ObjectLookup::OnAwake(IObjectLookupItem& item) {
    OnDestroy(item);
    item.m_lookup_id = ++s_last_id;
    m_items.emplace(item.m_lookup_id, &item);
}

void ObjectLookup::OnDestroy(IObjectLookupItem& item) {
    m_items.erase(std::exchange(item.m_lookup_id, 0));
}

engine::Handle<IObjectLookupItem> ObjectLookup::Get(int id) const {
    const auto entry = m_items.find(id);
    return entry == m_items.end() ? nullptr : entry->second;
}

}  // namespace GameCore

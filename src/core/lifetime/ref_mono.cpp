#include "core/lifetime/ref_mono.h"

#include <algorithm>
#include <utility>

#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(RefMono, engine::Component);

void RefMono::Release() {
    if (--m_referenced_count == 0) {
        DeleteSelf();
    }
}

void RefMonoList::Add(engine::Handle<RefMono> item) {
    item->Retain();
    m_items.push_back(item);
}

bool RefMonoList::Remove(engine::Handle<RefMono> item) {
    const auto found = std::ranges::find(m_items, item);
    if (found == m_items.end()) {
        return false;
    }
    m_items.erase(found);
    if (item) {
        item->Release();
    }
    return true;
}

void RefMonoList::Clear() {
    for (const engine::Handle<RefMono>& item : std::exchange(m_items, {})) {
        if (item) {
            item->Release();
        }
    }
}

}  // namespace GameCore

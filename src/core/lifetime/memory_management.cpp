#include "core/lifetime/memory_management.h"

#include <algorithm>

#include "core/loop/manager_root.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(MemoryManagement, engine::Component);

engine::Handle<MemoryManagement> MemoryManagement::Create() {
    if (!Instance()) {
        ManagerRoot::GetRoot()->AddComponent<MemoryManagement>();
    }
    return Instance();
}

void MemoryManagement::DelayRelease(engine::Shared<IRef> object, float delay) {
    engine::Require(object);
    const engine::Handle<engine::Node> root = ManagerRoot::GetRoot();
    if (!Instance() && ManagerRoot::WasCreated() && (!root || root->IsDestroyed())) {
        // The process is shutting down, and no frame will come to release it in.
        object->Release();
        return;
    }
    Create()->m_pending.push_back({engine::Time::Unscaled() + delay, std::move(object)});
}

void MemoryManagement::ReleaseAll() {
    while (!m_pending.empty()) {
        CarryOut(m_pending.begin());
    }
}

void MemoryManagement::LateStep() {
    const float now = engine::Time::Unscaled();
    const auto due =
        std::ranges::find_if(m_pending, [now](const PendingRelease& entry) { return entry.due_time <= now; });
    if (due != m_pending.end()) {
        CarryOut(due);
    }
}

void MemoryManagement::CarryOut(const PendingReleases::iterator& entry) {
    // Out of the list first: a release that raises or re-enters must not happen twice.
    const engine::Shared<IRef> object = std::move(entry->object);
    m_pending.erase(entry);
    object->Release();
}

}  // namespace GameCore

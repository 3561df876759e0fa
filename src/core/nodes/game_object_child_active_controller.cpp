#include "core/nodes/game_object_child_active_controller.h"

namespace GameCore {

void GameObjectChildActiveController::ActiveChild(bool active) {
    m_remembered.clear();
    for (const engine::Handle<engine::Node>& child : m_root->Children()) {
        if (child) {
            m_remembered.push_back({child, child->ActiveSelf()});
            child->SetActive(active);
        }
    }
}

void GameObjectChildActiveController::RestoreChild() {
    // A copy, since activating runs hooks that may come back here.
    for (const auto& [child, active] : std::vector(m_remembered)) {
        if (child && child->Parent() == m_root) {
            child->SetActive(active);
        }
    }
}

}  // namespace GameCore

#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace GameCore {

/// Shows or hides all direct children of a node for a while.
class GameObjectChildActiveController {
public:
    explicit GameObjectChildActiveController(engine::Handle<engine::Node> root) : m_root(root) {}

    /// Remembers each child's own flag, and forgets what it remembered before.
    void ActiveChild(bool active);
    /// Skips the children that have been destroyed or moved elsewhere.
    void RestoreChild();

private:
    struct ChildState {
        engine::Handle<engine::Node> child;
        bool active = false;
    };

    engine::Handle<engine::Node> m_root;
    std::vector<ChildState> m_remembered;
};

}  // namespace GameCore

#pragma once

#include "engine/scene/component.h"

namespace GameCore {

/// Marks "#ManagerRoot", the node that carries the process-wide managers and outlives every scene.
class ManagerRoot : public engine::Component {
public:
    static engine::Handle<ManagerRoot> Create();
    /// Empty before Create and after the shutdown.
    static engine::Handle<engine::Node> GetRoot();
    /// Stays true after the shutdown.
    static bool WasCreated();
};

}  // namespace GameCore

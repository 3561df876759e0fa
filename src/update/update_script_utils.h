#pragma once

#include "core/lifetime/shared_singleton_behaviour.h"

namespace UpdateSystem {

/// Sits on the update driver's node, and lets the scripts take over and close the loading screen.
class UpdateScriptUtils : public GameCore::SharedSingletonBehaviour<UpdateScriptUtils> {
public:
    static void CloseUILoading();
    /// Has the loading phase show its progress in a window that the scripts made.
    void BindUILoading(engine::Handle<engine::Component> window);
};

}  // namespace UpdateSystem

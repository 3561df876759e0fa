#pragma once

#include "engine/scene/frame/routine.h"

namespace ActionSystem {

/// Loads every action file of "actions.ab" at start-up. A file that cannot be read is logged and left out;
/// the others load all the same.
class ActionDataSourceLoader {
public:
    static constexpr const char* kBundleName = "actions.ab";

    /// Builds the variable name tables and starts the load. Called once.
    static bool Init();
    /// True once every file has been filed, or the bundle has failed to load.
    static bool IsLoadedFinish();
    /// For a routine to wait on after Init.
    static engine::Wait Request();
};

}  // namespace ActionSystem

#pragma once

#include <string>

#include "engine/behavior/tree_asset.h"
#include "engine/scene/frame/routine.h"

namespace Loaders {

struct ExternalBehaviorTreeInfo {
    engine::Shared<engine::BehaviorTreeAsset> ebt;
};

/// The behaviour trees of "behavior.ab" by name, loaded once for the whole run. Other assets of the bundle
/// are left out.
class ExternalBehaviorTreeManager {
public:
    /// A second load replaces the trees when it has finished.
    static void Init();
    static bool IsLoadedFinish();
    /// For a routine to wait on after Init. It also ends when the load has failed.
    static engine::Wait Request();

    /// None for an unknown name, and until the load has finished.
    static engine::Shared<ExternalBehaviorTreeInfo> GetExternalBehaviorTree(const std::string& name);
};

}  // namespace Loaders

#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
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
    using Trees = engine::OrderedMap<std::string, engine::Shared<ExternalBehaviorTreeInfo>>;

    /// A second load replaces the trees when it has finished.
    static void Init();
    static bool IsLoadedFinish();
    /// For a routine to wait on after Init. It also ends when the load has failed.
    static engine::Wait Request();

    /// None for an unknown name, and until the load has finished.
    static engine::Shared<ExternalBehaviorTreeInfo> GetExternalBehaviorTree(const std::string& name);

    /// A list of tree names, each with an empty entry. None for an empty file. Raises for a truncated file,
    /// and for a name that it lists twice.
    static std::optional<Trees> Read(const std::string& path);
    /// The names of the trees, in their order.
    static void Write(const Trees& trees, const std::string& path);
};

}  // namespace Loaders

#pragma once

#include <string>

#include "engine/scene/component.h"

namespace PoolSystem {

/// Lists what the spawn pool on the same node holds, for debugging.
class SpawnPoolInfo : public engine::Component {
public:
    struct Stats {
        /// The instances in use.
        int Created = 0;
    };

    static Stats EditorGetStats(const SpawnPoolInfo& info);
    /// The template keys, one a line.
    static std::string EditorGetPrefab(const SpawnPoolInfo& info);
    // Each key, and below it the names of its instances.
    static std::string EditorGetActive(const SpawnPoolInfo& info);
    static std::string EditorGetInActive(const SpawnPoolInfo& info);
};

}  // namespace PoolSystem

#pragma once

#include <cstdint>
#include <vector>

#include "creatures/effect_body.h"
#include "entity/creature/creature_ptr.h"
#include "resources/pools/pooled_asset.h"

namespace engine {
class Transform;
}

namespace ConfigData {
struct dropobject_outfit_config;
}

namespace GameLogic {

/// A drop that only the client shows, taken from a template pool: it lies for a moment, flies to its target
/// and goes back to its pool. It can never be picked up.
class ClientDropObject : public PoolSystem::PooledAsset {
public:
    static void Describe(engine::Type<ClientDropObject>& type);

    /// Every client drop spawned and not yet despawned, in the order spawned.
    static std::vector<engine::Handle<ClientDropObject>>& sAliveClientDropObjects();

    /// Lets `effectID` fly from the transform to the creature, with `hitEffectID` (0: none) where it lands.
    /// Nothing flies to a target that has gone or stands nearer than the option's minimum distance.
    static void ProjectTracer(const CreaturePtr& soptr, const engine::Transform& transform,
                              const std::vector<std::int32_t>& EffectMovement, int effectID, int hitEffectID);

    /// The looks row of a money kind, which the row ids keep negated; none for a kind that no id can name.
    static const ConfigData::dropobject_outfit_config* MoneyOutfit(std::int32_t kind);

    /// `type` is the money kind, used when `itemId` is 0.
    void Spawn(std::int32_t type, std::int32_t count, const CreaturePtr& target, float x, float z,
               std::int32_t itemId);
    void Despawn() override;

    /// Seconds that the drop lies before it flies.
    float TraceDelay = 1;

private:
    engine::Routine DelayProject();

    CreaturePtr mTarget;
    EffectBody mSOBody;
    const ConfigData::dropobject_outfit_config* mConfig = nullptr;
    engine::RoutineHandle m_project;
};

}  // namespace GameLogic

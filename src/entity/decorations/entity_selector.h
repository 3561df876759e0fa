#pragma once

#include "engine/base/delegate.h"
#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "entity/creature/creature_ptr.h"

namespace GameEffects {
class SingletonEffectController;
}

namespace GameLogic {

class Creature;

/// The marker under the main player's current target. It follows the target late in each frame, turned with
/// the map camera, and hides itself the frame after the target is gone or recycled.
class EntitySelector : public engine::Component {
public:
    static void Describe(engine::Type<EntitySelector>& type);

    /// Switches the marker on and wakes its effect.
    void SetTarget(const CreaturePtr& target);
    /// The next late step hides the marker.
    void ClearTarget() { TargetPtr = CreaturePtr::emptyptr; }
    bool IsTarget(const Creature& creature) const;

    /// Degrees added to the camera's yaw.
    float AngleOffset = 0;
    engine::Vector3 PositionOffset{0, 0, 0};
    /// Tilts the marker to the ground under the target.
    bool m_DetectGroundNormal = false;
    engine::Handle<GameEffects::SingletonEffectController> TargetEffect;
    CreaturePtr TargetPtr;
    /// Kept for the scripts; nothing raises it.
    engine::Action OnLostTarget;

protected:
    void DidWake() override;
    void LateStep() override;
};

}  // namespace GameLogic

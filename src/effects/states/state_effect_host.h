#pragma once

#include <cstdint>

#include "config/rows/looks/shader_rows.h"
#include "effects/movement/effect_move_target.h"
#include "engine/math/vector.h"

namespace ActorSystem {
class Actor;
}

namespace engine {
class Transform;
}

namespace GameEffects {

class StateEffectManager;

/// What the state effects ask of the creature that wears them. The creature fills it in; the model itself is
/// reached through the actor's own calls.
class IStateEffectHost {
public:
    virtual ~IStateEffectHost() = default;

    /// False once the creature is destroyed: a state is not started on it then.
    virtual bool IsHostAlive() const = 0;
    /// Null without a model.
    virtual ActorSystem::Actor* StateActor() const = 0;
    virtual bool IsStateVisible() const = 0;
    /// The entity type, as the entity table numbers it (1 is a monster).
    virtual std::int32_t StateEntityType() const = 0;
    virtual std::int32_t StateLookupID() const = 0;
    virtual std::uint8_t StateEffectLODLevel() const = 0;
    /// The state-effect manager of the creature, which states such as the mask call back into.
    virtual StateEffectManager& StateEffects() = 0;

    // Placement.
    virtual engine::Transform& HostTransform() const = 0;
    /// Null without a body.
    virtual engine::Transform* HostBodyTransform() const = 0;
    /// The local scale the creature was made with.
    virtual engine::Vector3 HostBaseLocalScale() const = 0;
    /// For effects that ride on the creature; valid for this life of it only.
    virtual EffectMoveTarget HostMoveTarget() const = 0;

    // The visibility module's shader state.
    /// Whether fades and dissolves may change the model's alpha.
    virtual bool SupportAlphaModifier() const = 0;
    virtual void SetSupportAlphaModifier(bool value) = 0;
    /// The row that body-part changes apply again, or null.
    virtual const ConfigData::shaderconfig* RuntimeShader() const = 0;
    /// Remembers the row (null for none) and takes its alpha flag, true for none.
    virtual void InitRuntimeShader(const ConfigData::shaderconfig* row) = 0;

    // Body and commands.
    virtual std::int32_t HostBodyID() const = 0;
    virtual void HostChangeBody(std::int32_t bodyID) = 0;
    /// The generic command with no callbacks.
    virtual void HostCommandAny(int id, int param) = 0;

    // Animation.
    /// A negative id plays nothing.
    virtual void HostRunAnimator(int animationID, bool leaveState, float speed) = 0;
    /// -1 without a model.
    virtual int HostCurrentAnimationID() const = 0;
    virtual int HostCurrentAnimationPose() const = 0;
    virtual void HostSetAnimationPose(int pose, bool trigger) = 0;
    virtual void HostReplaceAnimationID(int keyID, int valueID) = 0;
    virtual void HostRemoveAnimationID(int keyID) = 0;
    virtual bool HostIsMoving() const = 0;

    // Looks.
    /// On every material switcher under the model.
    virtual void HostSwitchMaterial(int id) = 0;
    virtual void HostRestoreMaterial() = 0;
    /// The over-head icon, with no time limit.
    virtual void HostStartEmot(int iconIndex) = 0;
    virtual void HostEndEmot(int iconIndex) = 0;
};

}  // namespace GameEffects

#pragma once

#include <memory>
#include <vector>

#include "core/nodes/small_components.h"
#include "effects/movement/effect_move_target.h"
#include "engine/base/delegate.h"
#include "engine/math/vector.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"

namespace GameEffects {

struct EffectBallisticsConfig;

/// The kinds of movement an effect can have. The value is what a movement reports as its ActionType.
enum class EffectMoveType {
    eEffectMoveNone = 0,
    eEffectMoveBase = 1,
    eEffectMove2PointsPath = 2,
    eEffectMove2PointsPathTrace = 3,
    eEffectMove3PointsPath = 4,
    eEffectMove3PointsPathTrace = 5,
    eEffectMoveAttach = 6,
    eEffectMove2PointsDirection = 7,
    eEffectMovePath = 8,
    eEffectMovePathAttach = 9,
    eEffectMoveLineRenderer = 10,
};

/// The phase of a running movement.
enum class MoveStep {
    eNone = 0,
    /// The scripted motion.
    eTween = 1,
    /// Homing on the target.
    eTrace = 2,
    eDelay = 3,
    eAttach = 4,
};

/// Integer parameters are in hundredths and thousandths.
struct EffectMoveConfig {
    static constexpr float METER_TO_CMETER = 100;
    static constexpr float CMETER_TO_METER = 0.01f;
    static constexpr float SEC_TO_MSEC = 1000;
    static constexpr float MSEC_TO_SEC = 0.001f;
    static constexpr float DEFAULT_RANGE = 1;
};

/// An ease code of the parameter lists and the ballistics files. Codes that name no curve ease like OutQuad.
inline engine::Ease EaseOf(int code) {
    return static_cast<engine::Ease>(code);
}

/// The base of the components that move an effect object. A movement places and moves the effect, and when
/// its motion ends it stops and reports where through the collision callback (it reached its target) or the
/// timeout callback (it ran out of path or lost its target). A callback left unset destroys the effect.
///
/// The caller sets a movement up (parameters, positions, speed, place in a volley, target or curve), then its
/// own callbacks, and then calls `Run`; nothing moves before. A movement is disabled while it does not run.
///
/// Each kind that an effect object may be given registers how it is made, in its own file:
///
///     static const bool kRegistered = EffectMoveBase::RegisterKind(
///         EffectMoveType::eEffectMoveAttach, &EffectMoveBase::Make<EffectMoveAttach>);
class EffectMoveBase : public GameCore::GameComponent {
public:
    /// Takes the position where the movement ended.
    using OnCollision = engine::Delegate<void(engine::Vector3)>;
    using Maker = engine::Handle<EffectMoveBase> (*)(engine::Node& node);

    /// A new component: the default ending, and disabled until it runs.
    void AwakeGameComponent() override;
    /// The same component handed out again: the default ending.
    void EnableGameComponent() override;
    /// The effect lets go of it: disabled, without target or callbacks.
    void DisableGameComponent() override;

    virtual bool HasCollisionEvent() const { return false; }
    virtual bool IsTracing() const { return false; }
    virtual EffectMoveType ActionType() const { return EffectMoveType::eEffectMoveBase; }
    virtual bool HasTimeoutEvent() const { return true; }

    /// Entry 0 of the list is the kind; the kind reads the rest, never past the end.
    virtual void SetParams(const std::vector<int>& /*params*/) {}
    /// An invalid target changes nothing.
    virtual void SetTracing(const EffectMoveTarget& target);
    virtual void SetPositions(engine::Vector3 /*start*/, engine::Vector3 /*end*/) {}
    /// Places member `index` of a volley of `count` effects.
    virtual void AcceptGroup(int /*index*/, int /*count*/) {}
    virtual void Run() {}
    virtual void Stop();
    /// Turns the effect along its travel since the last call, when it faces its travel.
    virtual void UpdateRotation();
    virtual void RunInit();
    /// Takes the curve set; here only the facing of its path `index`, when it has one.
    virtual void Accept(std::shared_ptr<const EffectBallisticsConfig> config, int index);
    /// Only a line between two creatures uses it.
    virtual void SetParing(const EffectMoveTarget& /*target*/, const EffectMoveTarget& /*source*/) {}

    /// World units a second.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    bool SupportRotation() const { return IsRotated; }
    void SetSupportRotation(bool rotated) { IsRotated = rotated; }
    const OnCollision& onCollision() const { return mOnCollision; }
    void SetOnCollision(OnCollision callback) { mOnCollision = std::move(callback); }
    const OnCollision& onTimeout() const { return mOnTimeout; }
    void SetOnTimeout(OnCollision callback) { mOnTimeout = std::move(callback); }
    MoveStep Step() const { return mStep; }
    const EffectMoveTarget& Target() const { return mTarget; }

    /// Replaces what the kind had. Returns true, for use in a static initialiser.
    static bool RegisterKind(EffectMoveType type, Maker make);
    /// A new movement of the kind on the node, or empty when the kind is not made for effect objects.
    static engine::Handle<EffectMoveBase> Create(EffectMoveType type, engine::Node& node);

    template <std::derived_from<EffectMoveBase> T>
    static engine::Handle<EffectMoveBase> Make(engine::Node& node) {
        return node.AddComponent<T>();
    }

protected:
    void DidDisable() override;
    void WillDestroy() override;

    /// Stops, then reports `position` through the timeout or the collision callback; without that callback
    /// the effect is destroyed.
    void EndOfAction(engine::Vector3 position, bool timeout);
    /// One frame of homing on the target, or on the last point it was seen at once it is gone.
    void UpdateTrace(float delta);
    /// Kills the tweens of the effect's transform without completing them.
    void KillTweens();

    std::shared_ptr<const EffectBallisticsConfig> mConfig;
    EffectMoveTarget mTarget;
    MoveStep mStep = MoveStep::eNone;
    bool IsRotated = false;
    /// The last direction of travel, not normalised.
    engine::Vector3 mDir{0};
    engine::Vector3 LastPosition{0};
    OnCollision mOnCollision;
    OnCollision mOnTimeout;
    /// Where homing flies to.
    engine::Vector3 mTracePosition{0};

private:
    void RegisterDefaultEnding();
    void DestroyCarrier(engine::Vector3 position);

    float m_speed = 1;
};

}  // namespace GameEffects

#pragma once

#include <cstdint>

#include "engine/base/delegate.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "entity/objects/scene_object.h"

/// The moving scene object. Its members live in movable_scene_object.cpp.

namespace SceneMap {
class APath;
}

namespace GameLogic {

/// A scene object that moves and turns: a move speed with one change listener, a wanted facing that it turns
/// toward late in each frame, tweened moves, jumps and sinks, and ground following while it moves. Facing
/// angles are degrees of yaw: 0 looks along +z, 90 along +x.
class MovableSceneObject : public SceneObject {
public:
    /// Metres per second.
    using MoveSpeedChangeCallback = engine::Delegate<void(float speed)>;

    static void Describe(engine::Type<MovableSceneObject>& type);

    bool StateIsMoving() const override { return IsMoving(); }
    /// A move, the late step after it and the blob shadow all ask at the point the move reached: the grid
    /// is asked once.
    bool GridHeight(float x, float z, float& y) const override;
    virtual bool IsMoving() const { return mIsMoving; }
    virtual void SetIsMoving(bool value) {
        mIsMoving = value;
        if (value) {
            WakeLateStep();
        }
    }

    /// Metres per second; tells the listener.
    float MoveSpeed() const { return mMoveSpeed; }
    void SetMoveSpeed(float value);
    /// The speed at which the walk animation plays at rate 1.
    float DefaultMoveSpeed() const { return _mDefaultMoveSpeed; }
    void SetDefaultMoveSpeed(float value) { _mDefaultMoveSpeed = value; }
    /// Degrees per second.
    float TurnSpeed() const { return mTurnSpeed; }
    void SetTurnSpeed(float value) { mTurnSpeed = value; }
    /// Ignored while the height is locked.
    void SetOnGround(bool flag);
    /// Replaces the one listener; an empty one removes it.
    void SetMoveSpeedChangeCallback(MoveSpeedChangeCallback callback) {
        mMoveSpeedChangeCallback = std::move(callback);
    }
    /// Asks the server to turn the main player.
    void Req_Turn(std::uint16_t dir);

    // Facing. Without SupportDIR these change nothing and still answer true. z is the world z.
    bool FaceToXZNow(float x, float z);
    /// At once when `turnSpeed` is 0 or less.
    bool FaceToXZ(float x, float z, float turnSpeed);
    /// `reverse` faces away from the point; `offset` degrees are added.
    bool FaceToXZNowWithOffset(float x, float z, float offset, bool reverse);
    bool FaceToXZWithOffset(float x, float z, float turnSpeed, float offset, bool reverse);
    /// False when no entity has the handle.
    bool FaceToEntity(std::int64_t handle, float turnSpeed);
    bool FaceToEntityNow(std::int64_t handle);
    /// Sets the wanted facing and the turn speed; answers the seconds the turn takes. The difference is not
    /// wrapped: 350 to 10 reports 340 degrees although the turn takes the short way.
    float TurnTo(float targetAngle, float turnSpeed);
    /// At once with `now`, else at the current turn speed.
    void ChangeDir(std::int32_t dir, bool now) override;

    // Tweens: at most one move, jump or sink runs; starting one stops the one before.
    /// Metres per second.
    virtual void StartMoveTween(engine::Vector3 target, engine::Ease easeFunc, float moveSpeed,
                                bool isOnGround);
    /// Sinks by `SinkValue` metres at `SinkSpeed` metres per second, and locks the height.
    void StartSink(float SinkValue, engine::Ease easeFunc, float SinkSpeed);
    /// Starts nothing when the target is where the object stands.
    void StartJumpTween(engine::Vector3 target, float JumpPower, std::int32_t JumpTimes,
                        engine::Ease easeFunc, float moveSpeed, bool forceGround);
    /// Nothing without a tween; with `snapToTarget` puts the object on a target farther than the loose
    /// epsilon.
    void EndMoveTween(bool snapToTarget);
    /// Also clears the moving state when no tween runs.
    void StopMovement();
    bool HasMoveTween() const { return m_keepsMoveTween && static_cast<bool>(mMoveTweener); }
    /// The running move, jump or sink, dead when there is none: HasMoveTween holds exactly while it lives.
    /// The object kills it before it lets it go or starts another, and when its life ends; a tween that
    /// completes is let go within its completion, just before it dies.
    const engine::Tween& MoveTween() const { return mMoveTweener; }
    /// Centimetres per second.
    void OnMoveSpeedChange(std::int32_t new_value, std::int32_t old_value) override;

    /// Unlocks the height; the creature layer does it on recycle.
    void UnlockPosY() { mIsPosYLocked = false; }
    bool IsPosYLocked() const { return mIsPosYLocked; }

    /// Read by the client walk tasks; only a template sets it.
    engine::Shared<SceneMap::APath> mWaypath;
    // What the late step and a stop read of every creature starts here, in a few bytes side by side.
    /// The object may turn.
    bool SupportDIR = true;
    /// The late step turns the object gradually toward the wanted facing.
    bool SupportDIRAnimation = true;

    /// Turns toward the wanted facing, and follows the ground while moving. An object that stands still
    /// facing the wanted way rests from the pass until it moves, is turned, or is given another facing or
    /// transform. Public, so that the pass can tell a kind that keeps this step from one that overrides it.
    void LateStep() override;
    /// For a caller that sets SupportDIRAnimation again once the object has started.
    void WakeLateStep() { WakeFor(engine::Pass::Late); }

protected:
    /// Kills a running tween first.
    void OnDestroy() override;

    /// Kills the running move, jump or sink, and ends it as if it had completed.
    void StopRunningTween();
    /// Makes `tween` the one move, which HasMoveTween, EndMoveTween and the trees see, for a kind that moves
    /// in its own way; its completion must call OnMoveTweenComplete.
    void KeepMoveTween(engine::Tween tween, engine::Vector3 target);
    /// Lets the move go without stopping it.
    void ForgetMoveTween() { SetMoveTween({}); }
    /// Lets the move go, stands still and follows the ground again.
    virtual void OnMoveTweenComplete();

private:
    /// The one place that changes mMoveTweener, so that m_keepsMoveTween follows it.
    void SetMoveTween(engine::Tween tween) {
        mMoveTweener = std::move(tween);
        m_keepsMoveTween = static_cast<bool>(mMoveTweener);
    }
    void OnSinkComplete();
    /// Whether the facing, in whole degrees, was found to be the wanted one for the very rotation and wanted
    /// facing that the object has now. The creatures that stand still are asked every frame.
    bool FacingStillHeld() const;
    /// Works out from the rotation whether the facing is the wanted one, and remembers the answer.
    bool FindFacing();
    /// Unless the facing is found to be the wanted one, turns toward it by a frame's worth of the turn speed.
    void TurnTowardTargetDir();

    bool mIsMoving = false;
    bool mIsPosYLocked = false;
    /// Whether the facing was last found to be the wanted one, and the wanted facing and local rotation that
    /// it was found for.
    bool mFacingHeld = false;
    float mFacingHeldDir = 0;
    engine::Quaternion mFacingHeldRotation;
    /// The grid's last answer to GridHeight: where it was asked, of which heights and what it said. Asked
    /// again at another point or once the grid's heights change (another HeightsVersion). The first value
    /// is what any grid of version 0, which has no cells, answers.
    struct GroundAnswer {
        float x = 0;
        float z = 0;
        std::uint32_t heights_version = 0;
        float height = 0;
        bool grounded = false;
    };
    mutable GroundAnswer mGroundAnswer;
    engine::Tween mMoveTweener;

    float _mDefaultMoveSpeed = 5;
    float mMoveSpeed = 2;
    MoveSpeedChangeCallback mMoveSpeedChangeCallback;
    engine::Vector3 mMoveTweenTarget{0, 0, 0};
    float mTurnSpeed = 500;
};

}  // namespace GameLogic

/*
 * Turns a scene object, moves it by tweens and keeps it on the ground. Turning calls store a
 * wanted yaw and a speed; LateStep then turns the node frame by frame, and lets the object rest
 * from the late pass once it stands still and faces the right way. The Start methods end the
 * running tween before they make a new one, so mMoveTweener holds one movement at a time. The
 * moving and on-ground flags tell LateStep whether to follow the terrain, so they must be set and
 * cleared together with the tween.
 */
#include "entity/objects/movable_scene_object.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "entity/commands/movement_commands.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "scene/grid/grid_map.h"

namespace GameLogic {

namespace {

/// The yaw from `from` toward `to` on the ground plane, in (-180, 180].
float YawToward(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 d = engine::Normalized(engine::Vector3(to.x - from.x, 0, to.z - from.z));
    // Yaw is measured from +z toward +x: a target straight along +z gives 0, one along +x gives
    // 90.
    return std::atan2(d.x, d.z) * engine::kRadiansToDegrees;
}

engine::Quaternion Yaw(float degrees) {
    return engine::FromEuler({0, degrees, 0});
}

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Stricter than ==, as remembered inputs need: 0 and -0 differ, while a NaN matches its own bits
// and does not force a new lookup each time.
bool SameBits(float a, float b) {
    return Bits(a) == Bits(b);
}

bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b) {
    // Without a branch for each part, which the compiler can make one vector compare.
    return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z)) |
            (Bits(a.w) ^ Bits(b.w))) == 0;
}

}  // namespace

REGISTER_CLASS(MovableSceneObject, SceneObject);

void MovableSceneObject::Describe(engine::Type<MovableSceneObject>& type) {
    type.Field("SupportDIR", &MovableSceneObject::SupportDIR)
        .Field("SupportDIRAnimation", &MovableSceneObject::SupportDIRAnimation)
        .Field("_mDefaultMoveSpeed", &MovableSceneObject::_mDefaultMoveSpeed)
        .Field("mMoveSpeed", &MovableSceneObject::mMoveSpeed)
        .Field("mTurnSpeed", &MovableSceneObject::mTurnSpeed);
}

void MovableSceneObject::SetMoveSpeed(float value) {
    mMoveSpeed = value;
    mMoveSpeedChangeCallback.CallIfSet(value);
}

void MovableSceneObject::SetOnGround(bool flag) {
    // StartSink locks the height. From then on the SetOnGround(true) calls that end a movement
    // have no effect on a sunk body.
    if (!mIsPosYLocked) {
        mIsOnGround = flag;
    }
}

void MovableSceneObject::Req_Turn(std::uint16_t dir) {
    // With no command handler installed the request is dropped.
    if (IMovementCommands* commands = IMovementCommands::Installed()) {
        commands->Turn(dir);
    }
}

bool MovableSceneObject::FaceToXZNow(float x, float z) {
    return FaceToXZNowWithOffset(x, z, 0, false);
}

bool MovableSceneObject::FaceToXZ(float x, float z, float turnSpeed) {
    return FaceToXZWithOffset(x, z, turnSpeed, 0, false);
}

bool MovableSceneObject::FaceToXZNowWithOffset(float x, float z, float offset, bool reverse) {
    // True is also the answer for an object that does not support facing; nothing is turned then.
    if (!SupportDIR) {
        return true;
    }
    const engine::Vector3 position = GetPosition3D();
    const engine::Vector3 point{x, 0, z};
    // `reverse` swaps the two ends, which makes the object face away from the point. The offset,
    // in degrees, is added after that.
    const float angle = (reverse ? YawToward(point, position) : YawToward(position, point)) + offset;
    // The wanted yaw is set along with the rotation; otherwise LateStep would turn the object back
    // to the old one.
    SetTargetDir(angle);
    ThisTransform().SetLocalRotation(Yaw(angle));
    return true;
}

bool MovableSceneObject::FaceToXZWithOffset(float x, float z, float turnSpeed, float offset, bool reverse) {
    // A speed of zero or less means at once, and keeps such a speed out of the division in TurnTo.
    if (turnSpeed <= 0) {
        return FaceToXZNowWithOffset(x, z, offset, reverse);
    }
    const engine::Vector3 position = GetPosition3D();
    const engine::Vector3 point{x, 0, z};
    TurnTo((reverse ? YawToward(point, position) : YawToward(position, point)) + offset, turnSpeed);
    return true;
}

namespace {

/// The registered creature of the handle, or null.
const GameLogic::Creature* RegisteredCreature(std::int64_t handle) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    return manager ? manager->Entities().Find(handle) : nullptr;
}

}  // namespace

bool MovableSceneObject::FaceToEntity(std::int64_t handle, float turnSpeed) {
    const Creature* creature = RegisteredCreature(handle);
    // False means that no registered creature has the handle, or that there is no manager. True
    // only says that the turn was requested, not that it is finished.
    if (!creature) {
        return false;
    }
    const engine::Vector3 position = creature->GetPosition3D();
    return FaceToXZ(position.x, position.z, turnSpeed);
}

bool MovableSceneObject::FaceToEntityNow(std::int64_t handle) {
    const Creature* creature = RegisteredCreature(handle);
    if (!creature) {
        return false;
    }
    const engine::Vector3 position = creature->GetPosition3D();
    return FaceToXZNow(position.x, position.z);
}

// Only stores the wish; LateStep does the turning. The answer is the expected time in seconds:
// from 0 to 90 degrees at a speed of 180 it is 0.5.
float MovableSceneObject::TurnTo(float targetAngle, float turnSpeed) {
    const float current = ThisTransform().EulerAngles().y;
    if (SupportDIR) {
        SetTargetDir(targetAngle);
        mTurnSpeed = turnSpeed;
    }
    const float difference = std::abs(targetAngle - current);
    // No turn takes no time, whatever the speed: 0 / 0 would hand a NaN to whoever waits on the answer.
    return difference == 0 ? 0 : difference / turnSpeed;
}

void MovableSceneObject::ChangeDir(std::int32_t dir, bool now) {
    if (!SupportDIR) {
        return;
    }
    SetTargetDir(static_cast<float>(dir));
    if (now) {
        ThisTransform().SetLocalRotation(Yaw(static_cast<float>(dir)));
    } else {
        TurnTo(static_cast<float>(dir), mTurnSpeed);
    }
}

inline bool MovableSceneObject::FacingStillHeld() const {
    // The facing is read back from the rotation alone, so the same bits give the same answer.
    return mFacingHeld && SameBits(mFacingHeldDir, TargetDir()) &&
           SameBits(mFacingHeldRotation, ThisTransform().LocalRotation());
}

bool MovableSceneObject::FindFacing() {
    // Whole degrees are compared: 90.2 and 90.9 both count as 90 and need no turn. The exact
    // inputs are remembered below for FacingStillHeld.
    mFacingHeld = engine::Truncate(TargetDir()) == engine::Truncate(Dir());
    mFacingHeldDir = TargetDir();
    mFacingHeldRotation = ThisTransform().LocalRotation();
    return mFacingHeld;
}

void MovableSceneObject::TurnTowardTargetDir() {
    if (FindFacing()) {
        return;
    }
    engine::Transform& transform = ThisTransform();
    // Turns by the speed times the frame time at most: 180 degrees a second over 0.02 seconds
    // gives 3.6 degrees.
    transform.SetLocalRotation(engine::RotateTowards(transform.LocalRotation(), Yaw(TargetDir()),
                                                     mTurnSpeed * engine::Time::Delta()));
}

bool MovableSceneObject::GridHeight(float x, float z, float& y) const {
    const AStarPathFinder::GridMap& grid = AStarPathFinder::GridMap::Instance();
    GroundAnswer& kept = mGroundAnswer;
    // The grid is asked again only for another point or after its heights changed. A miss is
    // remembered too, and then `y` is left untouched.
    if (!SameBits(kept.x, x) || !SameBits(kept.z, z) || kept.heights_version != grid.HeightsVersion()) {
        float height = 0;
        const bool grounded = grid.DetectGround(x, z, height);
        kept = {
            .x = x, .z = z, .heights_version = grid.HeightsVersion(), .height = height, .grounded = grounded};
    }
    if (kept.grounded) {
        y = kept.height;
    }
    return kept.grounded;
}

void MovableSceneObject::LateStep() {
    // Most creatures stand facing the wanted way: for them this is one look at what was remembered.
    if (SupportDIRAnimation && !FacingStillHeld()) {
        TurnTowardTargetDir();
    }
    // An object in motion but off the ground keeps the height its tween gives it.
    if (mIsMoving && mIsOnGround) {
        DetectGround();
    }
    // The transform must be the node's own and no bone, whose turns it would not hear.
    if (!mIsMoving && (!SupportDIRAnimation || FacingStillHeld()) && HearsOwnTurns()) {
        RestFrom<MovableSceneObject>(engine::Pass::Late);
    }
}

void MovableSceneObject::StopRunningTween() {
    if (!mMoveTweener) {
        return;
    }
    mMoveTweener.Kill();
    // Run by hand so that a stopped movement leaves the same flags as a finished one. The object
    // stays where it is.
    OnMoveTweenComplete();
}

void MovableSceneObject::OnMoveTweenComplete() {
    SetMoveTween({});
    SetIsMoving(false);
    SetOnGround(true);
}

void MovableSceneObject::KeepMoveTween(engine::Tween tween, engine::Vector3 target) {
    mMoveTweenTarget = target;
    SetMoveTween(std::move(tween));
}

void MovableSceneObject::OnSinkComplete() {
    // Unlike OnMoveTweenComplete, this leaves the on-ground flag alone, so the body stays sunk.
    SetMoveTween({});
    SetIsMoving(false);
}

void MovableSceneObject::StartMoveTween(engine::Vector3 target, engine::Ease easeFunc, float moveSpeed,
                                        bool isOnGround) {
    // This must come first: it ends by clearing the moving flag and asking for the ground, which
    // would undo the flags set below.
    StopRunningTween();
    mMoveTweenTarget = target;
    // The tween is speed based, so `moveSpeed` is in units per second and the duration follows
    // from the distance.
    SetMoveTween(engine::Tweens::Move(ThisTransform(), engine::Space::Local, target, moveSpeed)
                     .SetSpeedBased()
                     .SetEase(easeFunc)
                     .OnComplete(engine::Action(this, &MovableSceneObject::OnMoveTweenComplete)));
    SetOnGround(isOnGround);
    SetIsMoving(true);
}

void MovableSceneObject::StartSink(float SinkValue, engine::Ease easeFunc, float SinkSpeed) {
    StopRunningTween();
    engine::Transform& transform = ThisTransform();
    SetMoveTween(engine::Tweens::MoveAxis(transform, engine::Space::Local, engine::Axis::Y,
                                          transform.Position().y - SinkValue, SinkSpeed)
                     .SetSpeedBased()
                     .SetEase(easeFunc)
                     .OnComplete(engine::Action(this, &MovableSceneObject::OnSinkComplete)));
    // Written directly, because SetOnGround refuses once an earlier sink has locked the height.
    // Were it still true, LateStep would follow the ground during the sink.
    mIsOnGround = false;
    mIsPosYLocked = true;
    SetIsMoving(true);
}

void MovableSceneObject::StartJumpTween(engine::Vector3 target, float JumpPower, std::int32_t JumpTimes,
                                        engine::Ease easeFunc, float moveSpeed, bool forceGround) {
    StopRunningTween();
    mMoveTweenTarget = target;
    // Six units at speed 3 take 2 seconds. The earlier tween has been stopped by now, even if no
    // jump follows.
    const float duration = glm::distance(GetPosition3D(), target) / moveSpeed;
    // Written as "not more than" so that a NaN (no distance at no speed) starts nothing either.
    if (!(duration > std::numeric_limits<float>::denorm_min())) {
        return;
    }
    if (forceGround) {
        SetOnGround(true);
        // The landing height comes from the ground below the target's x and z instead of the
        // caller's y.
        DetectGround(target.x, target.z, target.y);
    }
    SetMoveTween(engine::Tweens::Jump(ThisTransform(), target, JumpPower, JumpTimes, duration)
                     .SetEase(easeFunc)
                     .OnComplete(engine::Action(this, &MovableSceneObject::OnMoveTweenComplete)));
    SetIsMoving(true);
}

void MovableSceneObject::EndMoveTween(bool snapToTarget) {
    if (!mMoveTweener) {
        return;
    }
    mMoveTweener.Kill();
    // Height is left out of the comparison, so a gap that is only vertical does not cause a snap;
    // after a snap DetectGround settles the height.
    if (snapToTarget &&
        engine::SquaredLength(engine::Flattened(GetPosition3D()) - engine::Flattened(mMoveTweenTarget)) >
            ConfigData::EntityDefines::EPSILON_SQR_LOOSE) {
        ThisTransform().SetPosition(mMoveTweenTarget);
        DetectGround();
    }
    OnMoveTweenComplete();
}

void MovableSceneObject::StopMovement() {
    EndMoveTween(false);
    // EndMoveTween returns early when no tween is running, so the flags are set here for movement
    // that has none.
    SetIsMoving(false);
    SetOnGround(true);
}

void MovableSceneObject::OnMoveSpeedChange(std::int32_t new_value, std::int32_t /*old_value*/) {
    // The value arrives in hundredths: 350 becomes a speed of 3.5.
    SetMoveSpeed(static_cast<float>(new_value) * 0.01f);
}

void MovableSceneObject::OnDestroy() {
    if (mMoveTweener) {
        // The tween drives this object's transform and calls back into it, so it is killed before
        // the base class tears down. No completion step runs here.
        mMoveTweener.Kill();
        SetMoveTween({});
    }
    SceneObject::OnDestroy();
}

}  // namespace GameLogic

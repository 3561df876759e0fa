/*
 * Holds what all effect movements share: a table of makers by kind, the callbacks for how a
 * movement ends, facing along the travel, and homing. A movement gets its default ending on
 * AwakeGameComponent or EnableGameComponent, is switched on by RunInit, and finishes through
 * EndOfAction, which stops it before reporting. DisableGameComponent clears target and callbacks,
 * so a reused component has to be enabled again before it is set up.
 */
#include "effects/effect_move_base.h"

#include <array>

#include "effects/effect_object_base.h"
#include "effects/movement/effect_ballistics_config.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace GameEffects {
namespace {

constexpr std::size_t kKindCount = static_cast<std::size_t>(EffectMoveType::eEffectMoveLineRenderer) + 1;
/// How close homing must come to a point that no collider stands for.
constexpr float kTraceArrival = 1.0f;

// Reached through a function because kinds register from static initialisers in other files, whose
// order among files is not fixed.
std::array<EffectMoveBase::Maker, kKindCount>& Makers() {
    return engine::Immortal<std::array<EffectMoveBase::Maker, kKindCount>>();
}

// Gives kKindCount for anything out of range. A negative value such as -1 turns into a huge
// unsigned number and so fails the same test.
std::size_t IndexOf(EffectMoveType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kKindCount ? index : kKindCount;
}

}  // namespace

REGISTER_CLASS(EffectMoveBase, GameCore::GameComponent);

bool EffectMoveBase::RegisterKind(EffectMoveType type, Maker make) {
    const std::size_t index = IndexOf(type);
    if (index == kKindCount) {
        throw engine::Error("EffectMoveBase: no movement kind {0}", static_cast<int>(type));
    }
    Makers()[index] = make;
    return true;
}

engine::Handle<EffectMoveBase> EffectMoveBase::Create(EffectMoveType type, engine::Node& node) {
    const std::size_t index = IndexOf(type);
    if (index == kKindCount || !Makers()[index]) {
        return nullptr;
    }
    return Makers()[index](node);
}

void EffectMoveBase::AwakeGameComponent() {
    SetEnabled(false);
    RegisterDefaultEnding();
}

void EffectMoveBase::EnableGameComponent() {
    RegisterDefaultEnding();
}

void EffectMoveBase::DisableGameComponent() {
    SetEnabled(false);
    mTarget = nullptr;
    mOnCollision = nullptr;
    mOnTimeout = nullptr;
}

void EffectMoveBase::RegisterDefaultEnding() {
    // Both endings destroy the effect until the caller sets its own callbacks, so those must be
    // set after this has run.
    mOnCollision = {this, &EffectMoveBase::DestroyCarrier};
    mOnTimeout = mOnCollision;
}

void EffectMoveBase::DestroyCarrier(engine::Vector3 /*position*/) {
    if (const auto effect = GetNode().GetComponent<EffectObjectBase>()) {
        effect->DestroyEffect();
    }
}

void EffectMoveBase::SetTracing(const EffectMoveTarget& target) {
    if (!IsValid(target)) {
        return;
    }
    mTarget = target;
    // Without a collider the creature itself is the point to head for.
    mTracePosition = target->HasHitCollider() ? target->HitMassCenter() : target->TargetPosition();
}

// Has to come before a kind starts its own tweens, since it kills every tween on the transform,
// new ones included.
void EffectMoveBase::RunInit() {
    mStep = MoveStep::eTween;
    SetEnabled(true);
    KillTweens();
}

void EffectMoveBase::Stop() {
    mStep = MoveStep::eNone;
    SetEnabled(false);
}

void EffectMoveBase::DidDisable() {
    KillTweens();
}

void EffectMoveBase::WillDestroy() {
    KillTweens();
}

void EffectMoveBase::KillTweens() {
    // Tweens act on the transform and not on this component, so switching the component off would
    // not by itself halt them.
    engine::Tweens::Kill(&GetTransform());
}

void EffectMoveBase::Accept(std::shared_ptr<const EffectBallisticsConfig> config, int index) {
    if (config && index >= 0 && static_cast<std::size_t>(index) < config->Paths.size()) {
        IsRotated = config->Paths[static_cast<std::size_t>(index)].IsRotated;
    }
}

void EffectMoveBase::UpdateRotation() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    if (IsRotated) {
        mDir = position - LastPosition;
        // An effect that has not moved keeps its rotation, as a zero vector has no direction to
        // normalise. A step of (3, 0, 4) faces (0.6, 0, 0.8).
        if (mDir != engine::Vector3(0)) {
            transform.SetRotation(engine::LookRotation(engine::Normalized(mDir), engine::kUp));
        }
    }
    // Kept up even when not rotating, so that facing switched on later measures only the latest
    // step.
    LastPosition = position;
}

void EffectMoveBase::EndOfAction(engine::Vector3 position, bool timeout) {
    // Stopping comes first, or it would undo a new run started by the callback.
    Stop();
    // A copy: the callback may set up and run this movement again, or replace its callbacks.
    const OnCollision callback = timeout ? mOnTimeout : mOnCollision;
    if (callback) {
        callback(position);
    } else if (const auto effect = GetNode().GetComponent<EffectObjectBase>()) {
        effect->DestroyEffect();
    }
}

void EffectMoveBase::UpdateTrace(float delta) {
    engine::Transform& transform = GetTransform();
    // The point is refreshed only while the target is valid and has a collider; otherwise homing
    // goes on to the last point stored.
    const bool on_target = IsValid(mTarget) && mTarget->HasHitCollider();
    if (on_target) {
        mTracePosition = mTarget->HitMassCenter();
    }
    const engine::Vector3 position =
        engine::MoveTowards(transform.Position(), mTracePosition, m_speed * delta);
    transform.SetPosition(position);
    const float left = glm::length(mTracePosition - position);
    // At speed 10 and a delta of 0.02 the step is 0.2. From 1.1 away from a bare point, 0.9 is
    // left, which is under kTraceArrival, so the movement ends.
    if (on_target ? mTarget->InHitMassRadius(left) : left < kTraceArrival) {
        EndOfAction(position, false);
    }
}

}  // namespace GameEffects

/*
 * Keeps an effect on its target by copying the target's position, and its rotation if asked, in
 * each late step. SetTracing supplies the target and switches the component on, and LateStep
 * follows it until it is no longer valid.
 */
#include "effects/movement/effect_move_attach.h"

#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameEffects {
namespace {

constexpr std::size_t kFollowRotation = 1;

[[maybe_unused]] const bool kRegistered =
    EffectMoveBase::RegisterKind(EffectMoveType::eEffectMoveAttach, &EffectMoveBase::Make<EffectMoveAttach>);

}  // namespace

REGISTER_CLASS(EffectMoveAttach, EffectMoveBase);

void EffectMoveAttach::SetParams(const std::vector<int>& params) {
    if (params.size() > kFollowRotation) {
        IsRotated = params[kFollowRotation] != 0;
    }
}

void EffectMoveAttach::SetTracing(const EffectMoveTarget& target) {
    // The base call comes first, and an invalid target leaves the enabled state as it was.
    EffectMoveBase::SetTracing(target);
    if (IsValid(target)) {
        SetEnabled(true);
    }
}

void EffectMoveAttach::SetPositions(engine::Vector3 /*start*/, engine::Vector3 end) {
    GetTransform().SetPosition(end);
}

void EffectMoveAttach::LateStep() {
    // Without a target the effect neither moves nor ends; it stays where SetPositions put it.
    if (!mTarget) {
        return;
    }
    engine::Transform& transform = GetTransform();
    if (!mTarget->IsTargetValid()) {
        // The effect ends at the last place it followed to, since the target is not asked for a
        // position any more.
        EndOfAction(transform.Position(), true);
        return;
    }
    transform.SetPosition(mTarget->TargetPosition());
    if (IsRotated) {
        transform.SetRotation(mTarget->TargetRotation());
    }
}

}  // namespace GameEffects

/*
 * Keeps an effect on a creature by recomputing its place from the creature's position and rotation
 * in each step. Accept reads the offset and picks one of four ways to follow, Run places the
 * effect without position smoothing, and LateStep repeats the same work with the set's smoothing.
 * Both go through Follow, which also ends the movement once the target is no longer valid.
 */
#include "effects/movement/effect_move_path_attach.h"

#include "effects/movement/effect_ballistics_config.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameEffects {
namespace {

constexpr std::size_t kFollowRotation = 1;
constexpr float kKeepSmoothing = -1;

[[maybe_unused]] const bool kRegistered = EffectMoveBase::RegisterKind(
    EffectMoveType::eEffectMovePathAttach, &EffectMoveBase::Make<EffectMovePathAttach>);

}  // namespace

REGISTER_CLASS(EffectMovePathAttach, EffectMoveBase);

void EffectMovePathAttach::SetParams(const std::vector<int>& params) {
    if (params.size() > kFollowRotation) {
        IsRotated = params[kFollowRotation] != 0;
    }
}

// This kind reads the set's lengths in its own way: ZMaxLength is a smoothing time here and
// ZMinLength a turning speed, whereas the flying path takes ZMinLength as a distance.
float EffectMovePathAttach::translationDelay() const {
    return mConfig ? mConfig->ZMaxLength : 0;
}

float EffectMovePathAttach::rotationDelay() const {
    return mConfig ? mConfig->ZMinLength : 0;
}

void EffectMovePathAttach::Accept(std::shared_ptr<const EffectBallisticsConfig> config, int index) {
    if (!config || config->Paths.empty()) {
        return;
    }
    const auto count = static_cast<int>(config->Paths.size());
    if (index < 0 || index >= count) {
        index = engine::Random::Range(0, count);
    }
    mConfig = std::move(config);
    const EffectBallisticsPath& path = mConfig->Paths[static_cast<std::size_t>(index)];
    IsRotated = path.IsRotated;
    // Only the first point counts; the rest of the path is not used by this kind.
    mOffset = path.Points.empty() ? engine::Vector3(0) : path.Points.front();
    if (path.EaseFunc == 0) {
        AttachType = eAttachType::eBase;
        return;
    }
    // SmoothDamp carries this velocity from step to step, so a value left from an earlier use
    // would push the new one.
    mDampVelcity = engine::Vector3(0);
    // With an ease other than 0, a rotated path with ZMaxLength 0.2 and ZMinLength 180 gives
    // eDampAll. Setting ZMinLength to 0 gives eDampTranslate, setting only ZMaxLength to 0 gives
    // eDampRotation, and both at 0 give eBase.
    const bool turns = IsRotated && mConfig->ZMinLength > 0;
    if (mConfig->ZMaxLength > 0) {
        AttachType = turns ? eAttachType::eDampAll : eAttachType::eDampTranslate;
    } else {
        AttachType = turns ? eAttachType::eDampRotation : eAttachType::eBase;
    }
}

void EffectMovePathAttach::Run() {
    RunInit();
    Follow(engine::Time::Delta(), 0);
}

void EffectMovePathAttach::LateStep() {
    Follow(engine::Time::Delta(), kKeepSmoothing);
}

void EffectMovePathAttach::Follow(float delta, float smooth_time) {
    engine::Transform& transform = GetTransform();
    // Validity is asked first because the target's other answers count only while its life lasts.
    // The effect ends where it last stood.
    if (!IsValid(mTarget)) {
        EndOfAction(transform.Position(), true);
        return;
    }
    const engine::Vector3 position = mTarget->TargetPosition();
    const engine::Quaternion rotation = mTarget->TargetRotation();
    // For an offset of (0, 0, 2) and a creature turned 90 degrees about y, the goal lies 2 along x
    // when rotated and 2 along z when not.
    const engine::Vector3 goal = IsRotated ? position + rotation * mOffset : position + mOffset;
    const auto turn = [&] {
        if (IsRotated) {
            // Caps the turn for this step: 180 degrees a second and a delta of 0.02 allow 3.6
            // degrees.
            transform.SetRotation(
                engine::RotateTowards(transform.Rotation(), rotation, rotationDelay() * delta));
        }
    };
    const auto damp = [&] {
        const float seconds = smooth_time < 0 ? translationDelay() : smooth_time;
        if (seconds <= 0) {
            mDampVelcity = engine::Vector3(0);
            transform.SetPosition(goal);
        } else {
            transform.SetPosition(
                engine::SmoothDamp(transform.Position(), goal, mDampVelcity, seconds, delta));
        }
    };
    switch (AttachType) {
        case eAttachType::eDampAll:
            turn();
            damp();
            break;
        case eAttachType::eDampTranslate:
            if (IsRotated) {
                // The rotation is copied whole, because this type also covers a turning speed of
                // 0, at which a capped turn would never move.
                transform.SetRotation(rotation);
            }
            damp();
            break;
        case eAttachType::eDampRotation:
            turn();
            // This type never turns the offset.
            transform.SetPosition(position + mOffset);
            break;
        case eAttachType::eBase:
        default:
            if (IsRotated) {
                transform.SetRotation(rotation);
            }
            transform.SetPosition(goal);
            break;
    }
}

}  // namespace GameEffects

/*
 * Moves an effect along a placed path in up to two phases: a tween through the points, then, with
 * a valid target, homing that is steered frame by frame. Accept turns the chosen curve into points
 * between the positions set before it, Run starts the tween and works out when homing begins, and
 * FrameStep watches the clock and switches over. The tracing flag decides both whether that switch
 * happens and how the end is reported.
 */
#include "effects/movement/effect_move_path.h"

#include "effects/movement/effect_ballistics_config.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace GameEffects {
namespace {

constexpr float kDefaultTraceT = 0.5f;
constexpr int kCurvedPath = 1;

[[maybe_unused]] const bool kRegistered =
    EffectMoveBase::RegisterKind(EffectMoveType::eEffectMovePath, &EffectMoveBase::Make<EffectMovePath>);

}  // namespace

REGISTER_CLASS(EffectMovePath, EffectMoveBase);

void EffectMovePath::DisableGameComponent() {
    EffectMoveBase::DisableGameComponent();
    // Its target is forgotten, and the next set-up may bring no curve set; clear keeps the storage.
    mTracing = false;
    mConfig = nullptr;
    mPath.clear();
}

void EffectMovePath::SetTracing(const EffectMoveTarget& target) {
    mTracing = IsValid(target);
    if (mTracing) {
        EffectMoveBase::SetTracing(target);
    }
}

void EffectMovePath::SetPositions(engine::Vector3 start, engine::Vector3 end) {
    mStartPosition = start;
    mEndPosition = end;
}

void EffectMovePath::Accept(std::shared_ptr<const EffectBallisticsConfig> config, int index) {
    // An empty set changes nothing, so Run finds no points and uses the two positions instead.
    if (!config || config->Paths.empty()) {
        return;
    }
    const auto count = static_cast<int>(config->Paths.size());
    if (index < 0 || index >= count) {
        index = engine::Random::Range(0, count);
    }
    const EffectBallisticsPath& path = config->Paths[static_cast<std::size_t>(index)];
    // `path` refers into the set, which stays alive because mConfig takes over the ownership.
    mConfig = std::move(config);
    PlaceBallisticsPath(path, mStartPosition, mEndPosition, mPath, mForward);
    IsRotated = path.IsRotated;
    RunMoveAction(path.EaseFunc, path.PathType, path.TraceT);
}

void EffectMovePath::RunMoveAction(int ease, int path_type, float trace) {
    mEaseFunc = ease;
    mPathType = path_type;
    mTraceT = trace;
}

void EffectMovePath::RunInit() {
    EffectMoveBase::RunInit();
    mTimePassed = 0;
}

void EffectMovePath::Run() {
    RunInit();
    if (mPath.empty()) {
        mPath = {mStartPosition, mEndPosition};
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 first = mPath.front();
    const engine::Vector3 last = mPath.back();
    transform.SetPosition(first);
    transform.SetRotation(engine::Quaternion(1, 0, 0, 0));
    LastPosition = first;
    const float shortest = mConfig ? mConfig->ZMinLength : 0;
    engine::Tween tween;
    // Ends that lie closer than ZMinLength skip the points between them. With a ZMinLength of 4, a
    // path whose ends are 3 apart is flown as a straight line.
    if (mPath.size() <= 2 || glm::length(last - first) < shortest) {
        tween = engine::Tweens::Move(transform, engine::Space::World, last, Speed());
    } else {
        const engine::PathShape shape =
            mPathType == kCurvedPath ? engine::PathShape::Curved : engine::PathShape::Straight;
        // The first point is left out because the transform already stands on it.
        tween = engine::Tweens::MoveThrough(transform, engine::Space::World,
                                            std::vector<engine::Vector3>(mPath.begin() + 1, mPath.end()),
                                            Speed(), shape);
    }
    tween.SetSpeedBased()
        .SetEase(EaseOf(mEaseFunc))
        .OnComplete(engine::Action(this, &EffectMovePath::OnArrived));
    if (mTracing) {
        if (mTraceT <= 0) {
            mTraceT = kDefaultTraceT;
        }
        // Uses the straight distance, not the length of the curve: 10 units at speed 5 with a
        // share of 0.5 give 10 * 0.5 / 5 = 1 second before homing. Without a speed the wait is 0,
        // which also avoids the division.
        mRealTraceT = Speed() > 0 ? glm::length(last - first) * mTraceT / Speed() : 0;
    }
}

void EffectMovePath::OnArrived() {
    // The second argument marks a timeout. A tween that completes before homing took over still
    // counts as a hit when there is a target.
    EndOfAction(GetTransform().Position(), !mTracing);
}

void EffectMovePath::FrameStep() {
    if (mStep == MoveStep::eTrace) {
        UpdateRotation();
        UpdateTrace(engine::Time::Delta());
        return;
    }
    if (mStep != MoveStep::eTween) {
        return;
    }
    UpdateRotation();
    if (mTracing) {
        mTimePassed += engine::Time::Delta();
        if (mTimePassed > mRealTraceT) {
            // The tween must go, or it would keep moving the transform against the homing. The
            // first homing step comes in the next frame.
            mStep = MoveStep::eTrace;
            KillTweens();
        }
    }
}

}  // namespace GameEffects

/*
 * Flies an effect over a raised middle point with a path tween, and in the homing kind lets go of
 * that tween part way to chase the target. The calls build on each other: SetParams gives the
 * middle point's height and place, SetPositions computes the three points from them, AcceptGroup
 * shifts the middle one for a volley, and Run starts the tween. Changing that order loses the
 * shift or uses old parameters.
 */
#include "effects/movement/effect_move_3points_path.h"

#include <numbers>
#include <string>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace GameEffects {
namespace {

enum Entry : std::size_t {
    kSpeed = 1,
    kEase,
    kFacing,
    kPathType,
    kMidHigh,
    kMidT,
    kTraceT,
    kHorizontalSplit,
    kVerticalSplit
};

// A size of 7 means entries 0 to 6 are there, so everything up to `kMidT` is given and the homing
// share may be missing.
constexpr std::size_t kLeastTraceEntries = kTraceT;

[[maybe_unused]] const bool kRegistered =
    EffectMoveBase::RegisterKind(EffectMoveType::eEffectMove3PointsPath,
                                 &EffectMoveBase::Make<EffectMove3PointsPath>) &&
    EffectMoveBase::RegisterKind(EffectMoveType::eEffectMove3PointsPathTrace,
                                 &EffectMoveBase::Make<EffectMove3PointsPathTrace>);

float Hundredths(int value) {
    return static_cast<float>(value) * EffectMoveConfig::CMETER_TO_METER;
}

// Joins the values with commas for the log, such as 1,20,3; an empty list gives an empty text.
std::string TextOf(const std::vector<int>& params) {
    std::string text;
    for (const int value : params) {
        text += (text.empty() ? "" : ",") + std::to_string(value);
    }
    return text;
}

}  // namespace

REGISTER_CLASS(EffectMove3PointsPath, EffectMoveBase);
REGISTER_CLASS(EffectMove3PointsPathTrace, EffectMove3PointsPath);

void EffectMove3PointsPath::SetParams(const std::vector<int>& params) {
    // A short list keeps what it does not reach.
    const auto has = [&](Entry entry) { return params.size() > entry; };
    if (has(kSpeed)) {
        SetSpeed(Hundredths(params[kSpeed]));
    }
    if (has(kEase)) {
        EaseFunc = params[kEase];
    }
    if (has(kFacing)) {
        IsRotated = params[kFacing] != 0;
    }
    if (has(kPathType)) {
        mPathType = params[kPathType];
    }
    if (has(kMidHigh)) {
        MidHigh = Hundredths(params[kMidHigh]);
    }
    if (has(kMidT)) {
        MidT = Hundredths(params[kMidT]);
    }
}

void EffectMove3PointsPath::SetPositions(engine::Vector3 start, engine::Vector3 end) {
    Path[0] = start;
    // From (0, 0, 0) to (10, 0, 0) the defaults give (5, 2, 0). The point is computed afresh,
    // which drops a shift made by an earlier AcceptGroup.
    Path[1] = engine::Lerp(start, end, MidT) + engine::kUp * MidHigh;
    Path[2] = end;
}

void EffectMove3PointsPath::Run() {
    RunInit();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(Path[0]);
    transform.SetRotation(engine::Quaternion(1, 0, 0, 0));
    LastPosition = Path[0];
    // Any value other than 1 flies in straight segments.
    const engine::PathShape shape = mPathType == 1 ? engine::PathShape::Curved : engine::PathShape::Straight;
    engine::Tweens::MoveThrough(transform, engine::Space::World, {Path[1], Path[2]}, Speed(), shape)
        .SetSpeedBased()
        .SetEase(EaseOf(EaseFunc))
        .OnComplete(engine::Action(this, &EffectMove3PointsPath::OnArrived));
}

void EffectMove3PointsPath::OnArrived() {
    EndOfAction(Path[2], true);
}

void EffectMove3PointsPath::FrameStep() {
    if (mStep != MoveStep::eNone) {
        UpdateRotation();
    }
}

void EffectMove3PointsPathTrace::SetParams(const std::vector<int>& params) {
    // Unlike the plain flight, a list that is too short is refused whole and all earlier values
    // stay.
    if (params.size() < kLeastTraceEntries) {
        engine::LogError("trace SetParams error {0} {1}", params.size(), TextOf(params));
        return;
    }
    EffectMove3PointsPath::SetParams(params);
    // Without the entry the share goes back to negative, so that a value from an earlier list does
    // not linger and Run takes `MidT`.
    TraceT = params.size() > kTraceT ? Hundredths(params[kTraceT]) : -1;
    if (params.size() > kVerticalSplit) {
        HorizontalSplit = Hundredths(params[kHorizontalSplit]);
        VerticalSplit = Hundredths(params[kVerticalSplit]);
    }
}

void EffectMove3PointsPathTrace::AcceptGroup(int index, int count) {
    // A single member keeps the plain middle point; the division below needs at least two.
    if (count < 2) {
        return;
    }
    const engine::Vector3 along = engine::Normalized(Path[2] - Path[0]);
    // Not normalised again: a sloping line spreads less.
    const engine::Vector3 side = glm::cross(engine::kUp, engine::Vector3(along.x, 0, along.z));
    const float t = static_cast<float>(index) / static_cast<float>(count - 1);
    // With 3 members and both splits at 2, w is 3: the members shift by -3, 0 and 3 and rise by 0,
    // 2 and 0.
    const float w = static_cast<float>(count) * HorizontalSplit * 0.5f;
    Path[1] += side * std::lerp(-w, w, t);
    Path[1] += engine::kUp * std::sin(t * std::numbers::pi_v<float>) * VerticalSplit;
}

void EffectMove3PointsPathTrace::Run() {
    EffectMove3PointsPath::Run();
    TimePassed = 0;
    if (TraceT < 0) {
        TraceT = MidT;
    }
    // The time is that of the straight line, not of the longer bent path: 20 units at speed 10
    // with a share of 0.5 give 1 second. A speed of 0 gives 0, so homing begins with the first
    // time step.
    RealTraceT = Speed() > 0 ? glm::length(Path[2] - Path[0]) * TraceT / Speed() : 0;
}

// Reached when the path is done before homing begins. The false chooses the collision callback,
// where the plain flight passes true for the timeout.
void EffectMove3PointsPathTrace::OnArrived() {
    EndOfAction(GetTransform().Position(), false);
}

void EffectMove3PointsPathTrace::FrameStep() {
    if (mStep == MoveStep::eNone) {
        return;
    }
    UpdateRotation();
    if (mStep == MoveStep::eTrace) {
        UpdateTrace(engine::Time::Delta());
        return;
    }
    TimePassed += engine::Time::Delta();
    if (TimePassed > RealTraceT) {
        mStep = MoveStep::eTrace;
        // The path tween has to end here, or it would pull against UpdateTrace and could still
        // call OnArrived. Homing itself moves the effect from the next frame on.
        KillTweens();
    }
}

}  // namespace GameEffects

#pragma once

#include <cstdint>

#include "actions/runtime/action.h"
#include "engine/base/handle.h"

namespace ActionSystem {

class DOCreatureFlow;

/// Knocks the creature up as a hit does, by less the heavier it is, and runs until it lands. A creature
/// too heavy for a lift of a quarter metre is not lifted, and the node succeeds.
class AddFlowForceAction final : public ActionOf<ActionType::AddFlowForce> {
public:
    /// Metres: a lighter lift starts nothing.
    static constexpr float kLeastHeight = 0.25f;
    /// The weight at which nothing lifts.
    static constexpr int kMaxWeight = 100;

    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override;
    void OnRecycle() override;

    /// Slot 0: seconds of rise and fall together.
    float JumpTime() const { return GetSharedVariable<float>(0); }

    float JumpHeight = 1.5f;
    float LandingY = 0.2f;
    std::int32_t UpEase = 0;
    std::int32_t DownEase = 0;
    float UpTimePercent = 0;
    std::int32_t FlowAnimationID = 0;
    std::int32_t LandAnimationID = 0;

    /// None when this run lifted nothing.
    engine::Handle<DOCreatureFlow> mDOCreatureFlow;
};

}  // namespace ActionSystem

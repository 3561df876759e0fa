#pragma once

#include <cstdint>

#include "actions/runtime/action.h"
#include "engine/math/vector.h"

namespace GameLogic {
class Train;
}

namespace ActionSystem {

/// The screen of a travel: with `isShowHUD` the name plates that it masked come back, else they are masked
/// and the mask kept; then the touch-blocking overlay goes on or off by `isNotJokstrick`.
void OpenJumpScreen(bool isShowHUD, bool isNotJokstrick);

/// Slides the story's letterbox bars in; succeeds without waiting for them.
class StoryStartAction final : public ActionOf<ActionType::StoryStart> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    /// Seconds.
    float duration = 0.5f;
    /// Only while the main player is teleported, as a travel.
    bool isJump = false;
    bool isShowBlack = false;
};

/// Slides the bars out, and gives the normal interface back once they are out when asked.
class StoryEndAction final : public ActionOf<ActionType::StoryEnd> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    float duration = 0.5f;
    bool isShowNormalGUI = true;
};

/// The screen of a travel: name plates hidden or given back, and the touch-blocking overlay on or off.
class JumpOpenAction final : public ActionOf<ActionType::JumpOpen> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    bool isShowHUD = true;
    /// Shows the overlay and hides the sky backdrop.
    bool isNotJokstrick = true;
};

/// Puts the creature on a train of the map's station in slot 3 and runs until the ride is over. When the
/// runner completes, a ride still going is broken off and the screen and camera are given back.
class OnTrainAction final : public ActionOf<ActionType::OnTrain> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override;
    void OnActionRunnerComplete() override;

    /// Slots 0 and 1 are carried in files and read by no step.
    engine::Vector3 TargetPoint() const { return GetSharedVariable<engine::Vector3>(0); }
    std::int32_t Direction() const { return GetSharedVariable<std::int32_t>(1); }
    std::int32_t TrainID() const { return GetSharedVariable<std::int32_t>(2); }
    std::int32_t TrainStationID() const { return GetSharedVariable<std::int32_t>(3); }

    /// Read, and applied by no step: the ride ends with the restore values.
    float CameraFollowSpeedRatio = 1;
    bool CameraLookAtGroundOnly = false;
    float RestoreCameraFollowSpeedRatio = 1;
    bool RestoreCameraLookAtGroundOnly = false;

    /// Whether a train was boarded in this run.
    bool mHasTrain = false;
    /// The copy of the train that was boarded; destroyed when the runner completes.
    engine::Handle<GameLogic::Train> mTrain;
};

}  // namespace ActionSystem

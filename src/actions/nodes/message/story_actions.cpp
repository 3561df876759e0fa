/*
 * Story nodes start bars, overlays and train rides by calling the installed IStoryScreen, and do
 * nothing to the screen while none is installed. Bars and jump screens are fire-and-forget:
 * OnStart makes the call and the node succeeds at once. The train node instead boards in OnStart,
 * polls the ride in OnUpdate and cleans up in OnActionRunnerComplete. Name plates masked by
 * OpenJumpScreen are given back through the mask value stored in the screen, which the train
 * cleanup also uses.
 */
#include "actions/nodes/message/story_actions.h"

#include "actions/files/action_data.h"
#include "actions/nodes/message/story_screen.h"
#include "actions/runtime/action_pool.h"
#include "core/development_log.h"
#include "creatures/trains/train.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "scene/loading/map_manager.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"

namespace ActionSystem {

REGISTER_ACTION(StoryStartAction);
REGISTER_ACTION(StoryEndAction);
REGISTER_ACTION(JumpOpenAction);
REGISTER_ACTION(OnTrainAction);

namespace {

void UnmaskJumpLayers(IStoryScreen& screen) {
    if (const engine::Handle<CSGUI::CSGUIManager> gui = CSGUI::CSGUIManager::Instance()) {
        // The mask comes from the screen and not from this node, so one node can undo what another
        // node masked.
        gui->UnMaskWindow(screen.JumpUIMaskValue());
    }
}

}  // namespace

void StoryStartAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    duration = record.ReadFloat(0.5f);
    isJump = record.ReadBool();
    isShowBlack = record.ReadBool();
}

void StoryStartAction::OnStart() {
    if (IStoryScreen* screen = IStoryScreen::Get()) {
        screen->StartBlackSide(duration, isJump, isShowBlack);
    }
}

void StoryEndAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    duration = record.ReadFloat(0.5f);
    isShowNormalGUI = record.ReadBool(true);
}

void StoryEndAction::OnStart() {
    if (IStoryScreen* screen = IStoryScreen::Get()) {
        screen->EndBlackSide(duration, isShowNormalGUI);
    }
}

void JumpOpenAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    isShowHUD = record.ReadBool(true);
    isNotJokstrick = record.ReadBool(true);
}

void JumpOpenAction::OnStart() {
    OpenJumpScreen(isShowHUD, isNotJokstrick);
}

void OpenJumpScreen(bool isShowHUD, bool isNotJokstrick) {
    IStoryScreen* screen = IStoryScreen::Get();
    if (!screen) {
        return;
    }
    if (isShowHUD) {
        UnmaskJumpLayers(*screen);
    } else if (const engine::Handle<CSGUI::CSGUIManager> gui = CSGUI::CSGUIManager::Instance()) {
        // MaskWindow's result has to be stored, because UnmaskJumpLayers later passes that value
        // to UnMaskWindow to bring the layers back.
        screen->SetJumpUIMaskValue(gui->MaskWindow({CSGUI::GUIWindowType::HUDName}));
    }
    screen->StartBlockUI(isNotJokstrick);
}

void OnTrainAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    CameraFollowSpeedRatio = record.ReadFloat(1);
    CameraLookAtGroundOnly = record.ReadBool();
}

void OnTrainAction::OnStart() {
    // Cleared before the lookups, so every early return below leaves OnUpdate reporting Failure
    // and not the outcome of an earlier run.
    mHasTrain = false;
    const engine::Handle<SceneMap::MapManager> map = SceneMap::MapManager::Instance();
    if (!map || !map->GetTrainsServerCenter()) {
        GameCore::LogInDevelopment(engine::LogLevel::Error, "No Configure TrainServerCenter ");
        return;
    }
    const engine::Handle<GameLogic::TrainsServerCenter> centre =
        map->GetTrainsServerCenter().As<GameLogic::TrainsServerCenter>();
    // The cast may yield no centre; that case falls through to the same error as an unknown
    // station.
    const engine::Handle<GameLogic::TrainStation> station =
        centre ? centre->FindTrainStation(TrainStationID()) : nullptr;
    if (!station) {
        GameCore::LogInDevelopment(engine::LogLevel::Error, "No TrainStation {0} found", TrainStationID());
        return;
    }
    const engine::Handle<GameLogic::Train> train = station->BuyTicket(TrainID());
    if (!train) {
        GameCore::LogInDevelopment(engine::LogLevel::Error, "No Train {0} found", TrainID());
        return;
    }
    mTrain = train;
    // Kept apart from mTrain because the train can vanish when its ride ends. The flag then still
    // tells a finished ride, which succeeds, from one that never began, which fails.
    mHasTrain = true;
    if (IStoryScreen* screen = IStoryScreen::Get()) {
        screen->SetTrain(train);
    }
    // Without a rider the train is still held and handed to the screen, and completion still
    // destroys it.
    if (const engine::Handle<GameLogic::Creature> rider = Creature().Object()) {
        train->GetOn(rider);
    }
}

ActionStatus OnTrainAction::OnUpdate() {
    if (!mHasTrain) {
        return ActionStatus::Failure;
    }
    // A train that is gone counts as a finished ride.
    return mTrain && mTrain->IsRunning() ? ActionStatus::Running : ActionStatus::Success;
}

void OnTrainAction::OnActionRunnerComplete() {
    IStoryScreen* screen = IStoryScreen::Get();
    // With no train boarded, no ride can give back the name plates that a jump screen hid, so it
    // is done here. A boarded train that has already stopped gets no unmasking from this method.
    if (!mHasTrain && screen) {
        UnmaskJumpLayers(*screen);
    }
    if (screen) {
        // The overlay is taken down on every path, so touches are not left blocked after the run.
        screen->StartBlockUI(false);
    }
    if (const engine::Handle<GameLogic::Train> train = mTrain) {
        if (train->IsRunning()) {
            GameCore::LogInDevelopment(engine::LogLevel::Error,
                                       "Train is interrupet ,but Train is Runing {0}", train->TrainID);
            // The rider gets off before the train's node is destroyed below.
            train->GetOff();
            if (screen) {
                UnmaskJumpLayers(*screen);
            }
        }
        // The ride may have taken the copy with it.
        if (mTrain) {
            engine::DestroyNow(engine::Handle<engine::Node>(mTrain->GetNode()));
        }
    }
    // Both fields are reset together, so a late OnUpdate would report Failure and a second
    // completion finds no train to destroy.
    mTrain = nullptr;
    mHasTrain = false;
    if (screen) {
        screen->SetMapCameraFollow(RestoreCameraFollowSpeedRatio, RestoreCameraLookAtGroundOnly);
    }
}

}  // namespace ActionSystem

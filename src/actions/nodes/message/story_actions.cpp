#include "actions/nodes/message/story_actions.h"

#include "actions/files/action_data.h"
#include "actions/nodes/message/story_screen.h"
#include "actions/runtime/action_pool.h"
#include "core/development_log.h"
#include "engine/base/log.h"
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
    IStoryScreen* screen = IStoryScreen::Get();
    if (!screen) {
        return;
    }
    if (isShowHUD) {
        UnmaskJumpLayers(*screen);
    } else if (const engine::Handle<CSGUI::CSGUIManager> gui = CSGUI::CSGUIManager::Instance()) {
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
    mHasTrain = false;
    const engine::Handle<SceneMap::MapManager> map = SceneMap::MapManager::Instance();
    if (!map || !map->GetTrainsServerCenter()) {
        GameCore::LogInDevelopment(engine::LogLevel::Error, "No Configure TrainServerCenter ");
        return;
    }
    // TODO(creatures): the station is the train centre's first of id TrainStationID(), without one
    // "No TrainStation {0} found" in development builds; BuyTicket(TrainID()) copies one of its trains of
    // that id, or else of id -1, without one "No Train {0} found" in development builds; with a train,
    // StorySystem SetTrain and Train.GetOn(creature), kept as mTrain. Until the trains exist none is boarded.
}

ActionStatus OnTrainAction::OnUpdate() {
    if (!mHasTrain) {
        return ActionStatus::Failure;
    }
    // TODO(creatures): Running while the boarded train runs
    return ActionStatus::Success;
}

void OnTrainAction::OnActionRunnerComplete() {
    IStoryScreen* screen = IStoryScreen::Get();
    if (!mHasTrain && screen) {
        UnmaskJumpLayers(*screen);
    }
    if (screen) {
        screen->StartBlockUI(false);
    }
    // TODO(creatures): a boarded train that still runs logs, in development builds, the error
    // "Train is interrupet ,but Train is Runing {0}" with its id, takes the creature off (Train.GetOff) and
    // unmasks the jump layers; the train's copy is then destroyed at once
    mHasTrain = false;
    if (screen) {
        screen->SetMapCameraFollow(RestoreCameraFollowSpeedRatio, RestoreCameraLookAtGroundOnly);
    }
}

}  // namespace ActionSystem

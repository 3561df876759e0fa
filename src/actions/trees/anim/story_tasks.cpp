/*
 * Passes story-screen, travel-screen and trigger-object requests from a behaviour tree on to
 * ActionSystem, with each task's fields as the arguments.
 */
#include "actions/trees/anim/story_tasks.h"

#include "actions/nodes/message/scene_lookup_actions.h"
#include "actions/nodes/message/story_actions.h"
#include "actions/nodes/message/story_screen.h"

namespace TreeTasks {

REGISTER_TASK(StoryStart);
REGISTER_TASK(StoryEnd);
REGISTER_TASK(JumpOpen);
REGISTER_TASK(ActiveTriggeredObj);
REGISTER_TASK(DeactiveTriggeredObj);

void StoryStart::OnStart() {
    // With no story screen at hand the request is dropped, and since OnStart returns nothing the
    // tree gets no sign of it.
    if (ActionSystem::IStoryScreen* screen = ActionSystem::IStoryScreen::Get()) {
        screen->StartBlackSide(duration, isJump, isShowBlack);
    }
}

void StoryEnd::OnStart() {
    if (ActionSystem::IStoryScreen* screen = ActionSystem::IStoryScreen::Get()) {
        screen->EndBlackSide(duration, isShowNormalGUI);
    }
}

void JumpOpen::OnStart() {
    ActionSystem::OpenJumpScreen(isShowHUD, isNotJokstrick);
}

void ActiveTriggeredObj::OnStart() {
    ActionSystem::SetTriggeredObjActive(ObjIndex, true);
}

TaskStatus DeactiveTriggeredObj::OnUpdate() {
    // An index left at its default of -1 fails here, as does 0, before any object is touched.
    if (ObjIndex < 1) {
        return TaskStatus::Failure;
    }
    ActionSystem::SetTriggeredObjActive(ObjIndex, false);
    return TaskStatus::Success;
}

}  // namespace TreeTasks

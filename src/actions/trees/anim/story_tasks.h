#pragma once

#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"

// The game's tasks that open and close a story's screen: the letterbox bars, the screen of a travel and the
// map's trigger objects.

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;

/// Slides the letterbox bars in over `duration` seconds; succeeds without waiting for them.
class StoryStart final : public engine::ActionTask {
public:
    static void Describe(TaskType<StoryStart>& type) {
        type.Field("duration", &StoryStart::duration)
            .Field("isJump", &StoryStart::isJump)
            .Field("isShowBlack", &StoryStart::isShowBlack);
    }

    void OnStart() override;

    float duration = 0.5f;
    /// Only while the main player is teleported, as a travel.
    bool isJump = false;
    bool isShowBlack = false;
};

/// Slides the bars out, and with `isShowNormalGUI` gives the normal screen back once they are out.
class StoryEnd final : public engine::ActionTask {
public:
    static void Describe(TaskType<StoryEnd>& type) {
        type.Field("duration", &StoryEnd::duration).Field("isShowNormalGUI", &StoryEnd::isShowNormalGUI);
    }

    void OnStart() override;

    float duration = 0.5f;
    bool isShowNormalGUI = true;
};

/// The screen of a travel: name plates hidden or given back, and the touch-blocking overlay on or off.
class JumpOpen final : public engine::ActionTask {
public:
    static void Describe(TaskType<JumpOpen>& type) {
        type.Field("isShowHUD", &JumpOpen::isShowHUD).Field("isNotJokstrick", &JumpOpen::isNotJokstrick);
    }

    void OnStart() override;

    bool isShowHUD = false;
    bool isNotJokstrick = true;
};

/// Shows the map's trigger object of an index of 1 or more.
class ActiveTriggeredObj final : public engine::ActionTask {
public:
    static void Describe(TaskType<ActiveTriggeredObj>& type) {
        type.Field("ObjIndex", &ActiveTriggeredObj::ObjIndex);
    }

    void OnStart() override;

    int ObjIndex = -1;
};

/// Hides the map's trigger object at each update; fails for an index below 1.
class DeactiveTriggeredObj final : public engine::ActionTask {
public:
    static void Describe(TaskType<DeactiveTriggeredObj>& type) {
        type.Field("ObjIndex", &DeactiveTriggeredObj::ObjIndex);
    }

    TaskStatus OnUpdate() override;

    int ObjIndex = -1;
};

}  // namespace TreeTasks

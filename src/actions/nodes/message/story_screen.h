#pragma once

#include "engine/base/handle.h"

namespace GameLogic {
class Train;
}

namespace ActionSystem {

/// What the story and train nodes ask of the story system and the map camera. Both lie above the action
/// engine, which fills this in when it starts; until then the nodes leave the screen as it is.
class IStoryScreen {
public:
    virtual ~IStoryScreen() = default;

    /// Slides the letterbox bars in over `duration` seconds; a jump does so only while the main player is
    /// teleported, and shows the bars only with `isShowBlack`.
    virtual void StartBlackSide(float duration, bool isJump, bool isShowBlack) = 0;
    virtual void EndBlackSide(float duration, bool isShowNormalGUI) = 0;
    /// The canvas that swallows touches during a jump, with the sky backdrop hidden while it shows.
    virtual void StartBlockUI(bool show) = 0;
    /// The window layers that a jump has masked.
    virtual int JumpUIMaskValue() const = 0;
    virtual void SetJumpUIMaskValue(int mask) = 0;
    virtual void SetMapCameraFollow(float followSpeedRatio, bool lookAtGroundOnly) = 0;
    /// The ride that skipping the story ends; none forgets it.
    virtual void SetTrain(engine::Handle<GameLogic::Train> train) = 0;

    /// None until it is installed.
    static IStoryScreen* Get();
    /// Keeps the pointer, which must live for the process.
    static void Install(IStoryScreen* screen);
};

}  // namespace ActionSystem

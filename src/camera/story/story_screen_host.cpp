/*
 * Lets the action trees drive the story system and the map camera through the IStoryScreen
 * interface, without knowing either. Each call is passed on to the instance of the moment, and the
 * host keeps no state.
 */
#include "actions/nodes/message/story_screen.h"
#include "camera/rig/map_camera.h"
#include "camera/story/story_system.h"

namespace GameLogic {
namespace {

/// The story system and the map camera, as the action trees' story and train nodes see them.
class StoryScreenHost final : public ActionSystem::IStoryScreen {
public:
    void StartBlackSide(float duration, bool isJump, bool isShowBlack) override {
        StorySystem::Instance().StartBlackSide(duration, isJump, isShowBlack);
    }
    void EndBlackSide(float duration, bool isShowNormalGUI) override {
        StorySystem::Instance().EndBlackSide(duration, isShowNormalGUI);
    }
    void StartBlockUI(bool show) override { StorySystem::Instance().StartBlockUI(show); }
    int JumpUIMaskValue() const override { return StorySystem::Instance().JumpUIMaskValue; }
    void SetJumpUIMaskValue(int mask) override { StorySystem::Instance().JumpUIMaskValue = mask; }
    void SetMapCameraFollow(float followSpeedRatio, bool lookAtGroundOnly) override {
        // With no map camera the two settings are dropped, not kept for a later one.
        if (const engine::Handle<MapCamera> camera = MapCamera::Instance()) {
            camera->followSpeedRatio = followSpeedRatio;
            camera->LookAtGroundOnly = lookAtGroundOnly;
        }
    }
    void SetTrain(engine::Handle<Train> train) override {
        StorySystem::Instance().SetTrain(std::move(train));
    }
};

// Runs during static initialization. The host is a function static because only its address is
// handed over, and it must outlive the lambda.
[[maybe_unused]] const bool kInstalled = [] {
    static StoryScreenHost host;
    ActionSystem::IStoryScreen::Install(&host);
    return true;
}();

}  // namespace
}  // namespace GameLogic

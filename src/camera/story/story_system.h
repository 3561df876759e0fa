#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "config/rows/camera_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"
#include "engine/base/delegate.h"
#include "engine/base/handle.h"
#include "engine/base/value.h"
#include "engine/math/vector.h"
#include "entity/creature/creature_ptr.h"
#include "entity/defines/entity_type.h"

namespace engine {
class BehaviorTree;
class Button;
class Camera;
class Node;
class Template;
class Transform;
}  // namespace engine

namespace Loaders {
template <class T>
class AssetRefLoaderGeneric;
}  // namespace Loaders

namespace CSGUI {
class TouchEvent;
}

namespace GameLogic {

class Creature;
class Train;

/// Plays the story cut-scenes of the world, and keeps the screen of the jumps between teleport points: the
/// letterbox bars with their skip button, and a canvas that swallows touches while the player flies.
class StorySystem final : public GameCore::Singleton<StorySystem> {
public:
    enum eStoryState : int { eNone = 0, eFail = 1, eRunning = 2, eSuccess = 3, eRepeat = 4, eJump = 5 };

    using OnStoryEnd = engine::Delegate<void(eStoryState)>;

    static constexpr std::string_view kStoryCanvasBundle = "ui/windows/layout/story/storycanvas.ab";
    static constexpr std::string_view kJumpCanvasBundle = "ui/windows/layout/story/jumpcanvas.ab";
    static constexpr std::string_view kSkyTexture = "ThisMapOnly/LOD2/SkyTexture";
    /// Local heights of the bars: out of the screen, and in.
    static constexpr float kBarOut = 420;
    static constexpr float kBarIn = 315;

    StorySystem();
    ~StorySystem() override;

    /// `go` is the anchor that the story's root is placed at. Refused while a story runs.
    void StoryStart(engine::Handle<engine::Node> go, int storyID, OnStoryEnd callback);
    bool IsPlayStory() const { return CurrentStoryState == eRunning; }
    bool IsPlayJump() const { return CurrentStoryState == eJump; }
    /// Hides the scene for a story, or brings it back and destroys the story's root.
    void StoryEnv(bool bStart);

    /// Shrinks every active creature of the type but the main player out of sight, and lists it to be shown
    /// again.
    void HideEntity(ConfigData::eEntityType hideType);
    /// Shrinks the creature out of sight, active or not, and lists it.
    void AddEntityToHide(const engine::Handle<Creature>& creature);
    /// Gives each listed creature the size it had when it was shrunk, active or not, and forgets them all;
    /// one that has gone or lives again from its pool is left alone.
    void ShowEnity();
    std::size_t HiddenCount() const { return needHideList.size(); }

    /// Each handle once. The effects are stopped only when the story is skipped.
    void AddEffectID(int effect_id);
    void ClearEffects();

    /// Slides the bars in over `duration` seconds. Jump mode goes on only while the player is teleported.
    void StartBlackSide(float duration, bool isJump, bool show_black);
    /// Slides the bars out; `showNormalUI` restores the normal screen once they are out.
    void EndBlackSide(float duration, bool showNormalUI);
    /// Hides the interface behind the bars, or gives it back.
    void ShowNormals(bool show);
    /// Leaves the letterbox mode at once.
    void ShowNormalGUI();
    void OnClickSkipBtn();
    /// Ends a ride that runs: the player gets off and stands at the jump's place and facing.
    void FroceEndTrain();
    /// The ride that a skip ends; none forgets it.
    void SetTrain(engine::Handle<Train> train) { mTrain = std::move(train); }
    engine::Handle<Train> CurrentTrain() const { return mTrain; }
    /// Shows or hides the canvas that swallows touches during a jump.
    void StartBlockUI(bool bShow);
    /// A direction in degrees, and a place on the ground.
    void SetJumpPositon(float direction, float x, float z);
    void SetStoryState(eStoryState state) { CurrentStoryState = state; }

    /// The story that the selected role started last, or -1.
    static int LocalCacheLastStoryID();
    /// Rewrites the user defaults.
    static void SetLocalCacheLastStoryID(int id);

    const std::set<int>& NeedDelEffectIDs() const { return mNeedDelEffectIDs; }
    /// The story's root while one plays, and its tree.
    engine::Handle<engine::Node> StoryRoot() const { return mStory; }
    engine::Handle<engine::BehaviorTree> CurrentTree() const { return mCurrentBt; }
    engine::Handle<engine::Node> BlackSide() const { return mBlackSideGo; }
    engine::Handle<engine::Node> JumpBlockUI() const { return mJumpBlockUIGo; }
    engine::Vector3 JumpPosition() const { return {toX, 0, toZ}; }
    float JumpDirection() const { return toDir; }

    eStoryState CurrentStoryState = eNone;
    int StoryID = 0;
    int JumpUIMaskValue = 0;
    bool mIsShowJumpBlockUI = false;

private:
    using CanvasLoader = Loaders::AssetRefLoaderGeneric<engine::Template>;

    /// A creature shrunk for the story, and the size it is to get back.
    struct HiddenCreature {
        CreaturePtr life;
        engine::Vector3 scale;
    };

    void OnLoadStory(const engine::Values& args, const engine::Shared<engine::Template>& prefab);
    void OnStoryMissing();
    void CreateStoryRoot(const engine::Template& prefab);
    void OnBehaviorEnd(engine::BehaviorTree& tree);
    /// Calls the caller's end callback once: a second report of the same story finds none.
    void ReportEnd(eStoryState state);
    /// What a skipped story tells the server.
    void SpecialWork(int type) const;
    /// The UI cameras as they are now: a UI root made anew brings new ones, whose masks are taken then.
    void FindUICameras();

    void OnLoadBlackSideed(const engine::Values& args, const engine::Shared<engine::Template>& prefab);
    void OnLoadBlockUIed(const engine::Values& args, const engine::Shared<engine::Template>& prefab);
    void SlideBars(float from, float to, float duration, bool restore_after);
    static void TouchClick(engine::Handle<CSGUI::TouchEvent> touch);
    /// A hidden node is not found by its path, so the sky found last is kept to be shown again.
    void SetSkyTextureActive(bool active);

    ConfigData::RawDataIntDictionary<ConfigData::movieconfig> m_cfg;
    engine::Handle<engine::Node> mStory;
    engine::Handle<engine::Node> mPoint;
    std::unique_ptr<CanvasLoader> m_modelLoader;
    std::unique_ptr<CanvasLoader> m_storycanvasLoader;
    std::unique_ptr<CanvasLoader> m_jumpcanvasLoader;
    OnStoryEnd mOnStoryEnd;
    int storyType = 0;
    std::set<int> mNeedDelEffectIDs;
    /// Each life once, the latest first.
    std::vector<HiddenCreature> needHideList;
    engine::Handle<engine::Camera> mUICamera;
    engine::Handle<engine::Camera> mUICameraBottom;
    int mUICameraCullingMask = 0;
    int mUICameraBottomCullingMask = 0;
    int currentMaskWindowValue = 0;
    engine::Handle<engine::Node> mBlackSideGo;
    engine::Handle<engine::Transform> mUpSide;
    engine::Handle<engine::Transform> mDownSide;
    engine::Handle<engine::Button> mSkipCallBack;
    float mDuration = 0.5f;
    bool isShowBlack = false;
    engine::Handle<engine::Node> BackGroundGo;
    engine::Handle<engine::Node> mJumpBlockUIGo;
    float toDir = 0;
    float toX = 0;
    float toZ = 0;
    engine::Handle<Train> mTrain;
    engine::Handle<engine::BehaviorTree> mCurrentBt;
};

}  // namespace GameLogic

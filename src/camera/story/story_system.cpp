/*
 * Plays story cutscenes: it loads a template for the player's job, clones it into the scene and
 * runs its behavior tree until the tree ends or the player skips it. StoryStart leads through the
 * loader to OnLoadStory, and OnBehaviorEnd tears the scene down and reports to the caller's
 * callback. StoryEnv switches the world between play and story, while StartBlackSide and
 * EndBlackSide do the same for the interface with two sliding bars. The same bars serve train
 * jumps, which FroceEndTrain can cut short. CurrentStoryState and the members that await a load
 * tie these paths together.
 */
#include "camera/story/story_system.h"

#include "actions/nodes/effects/effect_actions.h"
#include "actions/nodes/message/send_message_actions.h"
#include "camera/rig/map_camera.h"
#include "core/logging/player_notices.h"
#include "core/settings/user_default.h"
#include "core/text/language.h"
#include "creatures/players/player_avatar.h"
#include "creatures/trains/train.h"
#include "effects/game_effect_mgr.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/canvas/controls/button.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "resources/holders/asset_ref_loader.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"
#include "ui/widgets/pointer/touch_event.h"

namespace GameLogic {
namespace {

using engine::Handle;
using engine::Node;

// Jobs count from 1 to this number, and a story row must name exactly this many bundles.
constexpr std::size_t kJobCount = 3;
/// The type of story whose skip the server hears of.
constexpr int kReportedSkipType = 1;
/// What hiding for a story does to a creature's size.
constexpr float kHiddenScale = 0.0001f;
// The first two names are given to the clones; the paths must match nodes inside the templates. A
// path that is not found leaves its part empty: without the bars SlideBars has nothing to move,
// and without the button nobody listens for a skip.
constexpr std::string_view kStoryGUI = "Story_GUI";
constexpr std::string_view kJumpBlockGUI = "Jump_BlockGUI";
constexpr std::string_view kTopBar = "StoryCanvas/Story/BlackTop";
constexpr std::string_view kBottomBar = "StoryCanvas/Story/BlackBottom";
constexpr std::string_view kSkipButton = "StoryCanvas/Story/BlackTop/Skip";
constexpr std::string_view kJumpTouch = "JumpCanvas";
constexpr std::string_view kStoryPlayingNotice = "正在播放剧情动画，请稍等片刻再进行操作";

Handle<engine::Camera> CameraWithTag(std::string_view tag) {
    const Handle<Node> node = Node::FindWithTag(tag);
    return node ? node->GetComponent<engine::Camera>() : nullptr;
}

void ShowStoryNotice(Handle<Node> /*sender*/) {
    GameCore::PlayerNotices::SendPlayerNotify(GameCore::Language::Get(kStoryPlayingNotice));
}

/// The effects that action trees register end with the current story.
[[maybe_unused]] const bool kStoryEffectsInstalled = [] {
    // Only the hook is set during static initialization. The story system itself is first asked
    // for when an effect is registered.
    ActionSystem::ActionStoryEffects::s_addEffectID = [](std::int32_t handle) {
        StorySystem::Instance().AddEffectID(handle);
    };
    return true;
}();

}  // namespace

// The cameras may not exist yet at this point, so ShowNormals looks for them again.
StorySystem::StorySystem() {
    FindUICameras();
}

// A camera's mask is read only when the camera is newly found. Reading it on each call would
// record the 0 that ShowNormals(false) sets, and the interface would stay blank after the story.
void StorySystem::FindUICameras() {
    if (!mUICamera) {
        mUICamera = CameraWithTag("UI_Camera");
        mUICameraCullingMask = mUICamera ? mUICamera->CullingMask() : 0;
    }
    if (!mUICameraBottom) {
        mUICameraBottom = CameraWithTag("UI_Camera_Bottom");
        mUICameraBottomCullingMask = mUICameraBottom ? mUICameraBottom->CullingMask() : 0;
    }
}

StorySystem::~StorySystem() = default;

// Only starts the load: the state stays eNone until OnLoadStory has the tree ready. The callback
// is stored in a member, since the end comes in a later call.
void StorySystem::StoryStart(Handle<Node> go, int storyID, OnStoryEnd callback) {
    mPoint = go;
    if (CurrentStoryState == eRunning) {
        engine::LogError("story is playing!!");
        return;
    }
    const ConfigData::movieconfig* row = m_cfg.Get(storyID);
    needHideList.clear();
    CurrentStoryState = eNone;
    mOnStoryEnd = std::move(callback);
    const Handle<PlayerAvatar> player = PlayerAvatar::Current();
    if (player) {
        player->StopAllCommands();
    }
    if (!row || row->bundleName.size() != kJobCount) {
        engine::LogError("sconfig == null");
        return;
    }
    // The story faces the way that the player's job asks, when the row gives one for it.
    const NetWorkUnit::actor_attr* record = player ? player->attribute() : nullptr;
    // No player or no record gives job 0, which fails the range check further down.
    const int job = record ? record->job() : 0;
    // The directions are indexed from 0, so job 2 reads direction[1]. The list may be shorter than
    // the number of jobs, and a direction below 1 leaves the anchor as it faces.
    if (job >= 1 && std::cmp_less_equal(job, row->direction.size()) && go) {
        const int direction = row->direction[static_cast<std::size_t>(job - 1)];
        if (const Handle<Creature> anchor = go->GetComponent<Creature>(); anchor && direction >= 1) {
            anchor->ChangeDir(direction, true);
        }
    }
    // Kept for the skip button, which passes it to SpecialWork.
    storyType = row->type;
    StoryID = storyID;
    if (job < 1 || std::cmp_greater(job, kJobCount)) {
        // The row gives one template per job, and a player of another job has none.
        engine::LogError("story {0} has no template for job {1}", storyID, job);
        CurrentStoryState = eFail;
        ReportEnd(eFail);
        return;
    }
    if (!m_modelLoader) {
        m_modelLoader = std::make_unique<CanvasLoader>();
    }
    // An absent bundle goes to OnStoryMissing, so that the caller hears of the failure through the
    // same callback.
    m_modelLoader->LoadAsset(row->bundleName[static_cast<std::size_t>(job - 1)], "",
                             {this, &StorySystem::OnLoadStory}, {}, false, Loaders::eABLoadPriority::eMid,
                             {this, &StorySystem::OnStoryMissing});
    SetLocalCacheLastStoryID(storyID);
}

void StorySystem::OnLoadStory(const engine::Values& /*args*/,
                              const engine::Shared<engine::Template>& prefab) {
    if (!prefab) {
        OnStoryMissing();
        return;
    }
    CreateStoryRoot(*prefab);
    const Handle<engine::BehaviorTree> tree = mStory->GetComponent<engine::BehaviorTree>();
    // A template without a tree could never end by itself, so the clone just made is removed again
    // and the story fails.
    if (!tree) {
        CurrentStoryState = eFail;
        StoryEnv(false);
        ReportEnd(eFail);
        return;
    }
    StoryEnv(true);
    // The state and the listener are set before Start, so that nodes which run inside it see a
    // running story and an early end is still heard.
    CurrentStoryState = eRunning;
    mCurrentBt = tree;
    tree->ended.Add({this, &StorySystem::OnBehaviorEnd});
    tree->Start();
}

void StorySystem::OnStoryMissing() {
    CurrentStoryState = eFail;
    ReportEnd(eFail);
}

void StorySystem::CreateStoryRoot(const engine::Template& prefab) {
    mStory = engine::Clone(prefab.Root());
    engine::Transform& root = mStory->GetTransform();
    // Without a point the story plays at the origin, unturned and at its own size.
    if (!mPoint) {
        root.SetLocalPose(engine::Vector3(0), engine::Quaternion(), engine::Vector3(1));
        return;
    }
    const engine::Transform& anchor = mPoint->GetTransform();
    if (const Handle<engine::Transform> parent = anchor.Parent()) {
        root.SetParent(parent, engine::Placement::KeepLocal);
    }
    root.SetLocalPose(anchor.Position(), anchor.Rotation(), anchor.LocalScale());
}

// Reached both by a tree that runs out and by one that the skip button stops.
void StorySystem::OnBehaviorEnd(engine::BehaviorTree& tree) {
    // The listener goes first, because StoryEnv destroys the root and ends the tree once more.
    // Left in place, it would run this teardown twice.
    tree.ended.Remove({this, &StorySystem::OnBehaviorEnd});
    StoryEnv(false);
    needHideList.clear();
    // The state must leave eRunning before the callback is called, or a StoryStart from inside the
    // callback would be turned away.
    CurrentStoryState = eSuccess;
    ReportEnd(eSuccess);
    mNeedDelEffectIDs.clear();
}

// Each callback is called at most once: it is taken out of the member first, and a further report
// finds nothing to call.
void StorySystem::ReportEnd(eStoryState state) {
    // The callback may start the next story, which brings a callback of its own.
    const OnStoryEnd callback = std::exchange(mOnStoryEnd, nullptr);
    callback.CallIfSet(state);
}

// Called with true before the tree starts and with false once it is over. The map camera is off
// during the story, and monsters are hidden by size.
void StorySystem::StoryEnv(bool bStart) {
    if (const Handle<MapCamera> rig = MapCamera::Instance()) {
        rig->EnableMapCamera(!bStart);
    }
    if (mPoint) {
        mPoint->SetActive(true);
    }
    StoryID = 0;
    if (!bStart) {
        mCurrentBt = nullptr;
        // Taken first: destroying the root ends its tree, whose end comes back here.
        if (const Handle<Node> root = std::exchange(mStory, nullptr)) {
            engine::DestroyNow(root);
            // The loader is told only after the clone of its template is destroyed.
            if (m_modelLoader) {
                m_modelLoader->OnDespawn();
            }
        }
    }
    if (bStart) {
        HideEntity(ConfigData::eEntityType::TYPE_MONSTER);
    } else {
        ShowEnity();
    }
}

void StorySystem::HideEntity(ConfigData::eEntityType hideType) {
    const Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return;
    }
    // The creatures are collected first and changed afterwards, so the entity table is not worked
    // on while it is being walked.
    std::vector<Handle<Creature>> found;
    manager->Entities().ForEach([&](std::int64_t /*handle*/, const Handle<Creature>& creature) {
        // The main player is left out even when its own type is asked for.
        if (creature && creature->EntityType() == hideType &&
            creature->EntityType() != ConfigData::eEntityType::TYPE_MAIN_PLAYER) {
            found.push_back(creature);
        }
    });
    for (const Handle<Creature>& creature : found) {
        if (creature && creature->GetNode().ActiveInHierarchy()) {
            AddEntityToHide(creature);
        }
    }
}

void StorySystem::AddEntityToHide(const Handle<Creature>& creature) {
    const CreaturePtr life = engine::Require(creature).ThisWeakPtr();
    // A creature shrunk already would shrink again, and never come back to its size.
    if (std::ranges::find(needHideList, life, &HiddenCreature::life) != needHideList.end()) {
        return;
    }
    engine::Transform& transform = creature->GetTransform();
    // The scale is stored before the next line shrinks it: a creature of scale 2 is remembered as
    // 2 and shown at 0.0002.
    needHideList.insert(needHideList.begin(), {life, transform.LocalScale()});
    transform.SetLocalScale(transform.LocalScale() * kHiddenScale);
}

// Taking the whole list leaves it empty, so a second call changes nothing.
void StorySystem::ShowEnity() {
    // Culled out meanwhile or not, each gets back exactly the size it had.
    for (const HiddenCreature& hidden : std::exchange(needHideList, {})) {
        if (hidden.life.IsVaildSafe()) {
            hidden.life.Object()->GetTransform().SetLocalScale(hidden.scale);
        }
    }
}

void StorySystem::AddEffectID(int effect_id) {
    mNeedDelEffectIDs.insert(effect_id);
}

// The ids are dropped even when there is no effect manager to stop them.
void StorySystem::ClearEffects() {
    if (const auto effects = GameEffects::GameEffectMgr::Instance()) {
        for (const int handle : mNeedDelEffectIDs) {
            effects->StopEffect(handle);
        }
    }
    mNeedDelEffectIDs.clear();
}

// Hides the normal interface and slides the black bars in. A jump goes on only for a player in the
// teleported condition, and may ask for the interface to be hidden without bars.
void StorySystem::StartBlackSide(float duration, bool isJump, bool show_black) {
    isShowBlack = true;
    if (isJump) {
        const engine::Handle<GameLogic::PlayerAvatar> player = GameLogic::PlayerAvatar::Current();
        if (!player || !player->GetAbnormalCondition(GameLogic::eAbnormalConditions::eTeleported)) {
            return;
        }
        CurrentStoryState = eJump;
        isShowBlack = show_black;
    }
    // Kept in a member, since the slide may have to wait until the canvas is loaded.
    mDuration = duration;
    ShowNormals(false);
    // The canvas is loaded once; later calls switch the same clone on and slide its bars.
    if (mBlackSideGo) {
        if (isShowBlack) {
            mBlackSideGo->SetActive(true);
            SlideBars(kBarOut, kBarIn, mDuration, false);
        }
        return;
    }
    if (!m_storycanvasLoader) {
        m_storycanvasLoader = std::make_unique<CanvasLoader>();
    }
    m_storycanvasLoader->LoadAsset(std::string(kStoryCanvasBundle), "",
                                   {this, &StorySystem::OnLoadBlackSideed}, {}, false,
                                   Loaders::eABLoadPriority::eMid);
}

void StorySystem::OnLoadBlackSideed(const engine::Values& /*args*/,
                                    const engine::Shared<engine::Template>& prefab) {
    if (!prefab) {
        return;
    }
    mBlackSideGo = engine::Clone(prefab->Root(), engine::Vector3(0), engine::Quaternion());
    mBlackSideGo->SetName(std::string(kStoryGUI));
    const auto transform_of = [this](std::string_view path) -> Handle<engine::Transform> {
        const Handle<Node> node = mBlackSideGo->FindChild(path);
        return node ? Handle<engine::Transform>(node->GetTransform()) : nullptr;
    };
    mUpSide = transform_of(kTopBar);
    mDownSide = transform_of(kBottomBar);
    const Handle<Node> skip = mBlackSideGo->FindChild(kSkipButton);
    mSkipCallBack = skip ? skip->GetComponent<engine::Button>() : nullptr;
    if (mSkipCallBack) {
        mSkipCallBack->Clicked().Add({this, &StorySystem::OnClickSkipBtn});
    }
    // Asks for the wish at the end of the load, not at its start: an EndBlackSide in between has
    // set isShowBlack to false, and the new canvas then stays inactive.
    if (isShowBlack) {
        SlideBars(kBarOut, kBarIn, mDuration, false);
    } else {
        mBlackSideGo->SetActive(false);
    }
}

// The heights are those of the top bar, and the bottom bar gets them with the sign turned. With
// restore_after the normal interface comes back when the slide is over.
void StorySystem::SlideBars(float from, float to, float duration, bool restore_after) {
    if (!mUpSide || !mDownSide) {
        // No bars to wait for: what they would have restored comes back at once.
        if (restore_after) {
            ShowNormalGUI();
        }
        return;
    }
    // A slide that runs still is overtaken, not fought.
    engine::Tweens::Kill(mUpSide);
    engine::Tweens::Kill(mDownSide);
    // An exact comparison is enough, as the callers pass the constant itself. Sliding in places
    // the bars from scratch, while sliding out changes only their height.
    if (from == kBarOut) {
        mUpSide->SetLocalPosition({0, from, 0});
        mDownSide->SetLocalPosition({0, -from, 0});
    } else {
        const auto set_height = [](engine::Transform& bar, float height) {
            engine::Vector3 place = bar.LocalPosition();
            place.y = height;
            bar.SetLocalPosition(place);
        };
        set_height(*mUpSide, from);
        set_height(*mDownSide, -from);
    }
    engine::Tweens::MoveAxis(*mDownSide, engine::Space::Local, engine::Axis::Y, -to, duration);
    const engine::Tween top =
        engine::Tweens::MoveAxis(*mUpSide, engine::Space::Local, engine::Axis::Y, to, duration);
    // Only the top bar carries the completion, so ShowNormalGUI runs once for the pair.
    if (restore_after) {
        top.OnComplete({this, &StorySystem::ShowNormalGUI});
    }
}

// Without showNormalUI the bars leave but the interface stays hidden, until something else calls
// ShowNormalGUI.
void StorySystem::EndBlackSide(float duration, bool showNormalUI) {
    isShowBlack = false;
    SlideBars(kBarIn, kBarOut, duration, showNormalUI);
}

void StorySystem::ShowNormals(bool show) {
    FindUICameras();
    const Handle<CSGUI::CSGUIMaskManager> masks = CSGUI::CSGUIMaskManager::Instance();
    if (show) {
        if (mUICamera) {
            mUICamera->SetCullingMask(mUICameraCullingMask);
        }
        if (mUICameraBottom) {
            mUICameraBottom->SetCullingMask(mUICameraBottomCullingMask);
        }
        if (masks) {
            masks->UnMaskWindow(currentMaskWindowValue);
        }
        // The windows are unmasked now, so the next hiding must collect its value from nothing.
        currentMaskWindowValue = 0;
    } else {
        // ShowNormals(true) does not switch the sky texture back on; ShowNormalGUI does that after
        // calling it.
        SetSkyTextureActive(false);
        if (mUICamera) {
            mUICamera->SetCullingMask(0);
        }
        if (mUICameraBottom) {
            mUICameraBottom->SetCullingMask(0);
        }
        // A second hiding finds the windows masked already, and must not forget what the first one masked.
        if (masks) {
            currentMaskWindowValue |=
                masks->MaskWindow({CSGUI::GUIWindowType::ModelAnd3DUI, CSGUI::GUIWindowType::UISystemMsgTip});
        }
    }
    if (const Handle<CSGUI::CSGUIManager> manager = CSGUI::CSGUIManager::Instance()) {
        manager->SetUIActorActive(show);
    }
}

// The common end of stories and train jumps, reached from the slide's completion, from SlideBars
// when there are no bars, and from FroceEndTrain. It also forgets the train and the jump's target.
void StorySystem::ShowNormalGUI() {
    CurrentStoryState = eSuccess;
    isShowBlack = false;
    if (mBlackSideGo) {
        mBlackSideGo->SetActive(false);
    }
    ShowNormals(true);
    SetSkyTextureActive(true);
    mTrain = nullptr;
    toDir = 0;
    toX = 0;
    toZ = 0;
}

// One button serves two cases: with a running tree it skips the story, and without one it ends the
// train ride.
void StorySystem::OnClickSkipBtn() {
    const Handle<engine::BehaviorTree> tree = mCurrentBt;
    if (!tree) {
        FroceEndTrain();
        return;
    }
    SpecialWork(storyType);
    // Must come before Stop: the tree's end empties the set of effect ids, and nothing would be
    // left to stop.
    ClearEffects();
    // The end of the tree runs inside: the story's root is gone when this returns.
    tree->Stop(false);
    // Tested again, since the tree may have been destroyed together with its root.
    if (tree) {
        tree->SetEnabled(false);
    }
    // A slide of length 0 with the interface restored, which leads to ShowNormalGUI.
    EndBlackSide(0, true);
    if (const engine::Handle<MapCamera> camera = MapCamera::Instance()) {
        camera->ResetCameraPositionNow();
    }
    // The callback may have started the next story, whose tree stays.
    if (mCurrentBt == tree) {
        mCurrentBt = nullptr;
    }
}

void StorySystem::SpecialWork(int type) const {
    if (type == kReportedSkipType) {
        ActionSystem::SendChangeNetMessage();
    }
}

void StorySystem::FroceEndTrain() {
    // A local handle, because ShowNormalGUI clears mTrain further down.
    const engine::Handle<Train> train = mTrain;
    if (!train) {
        return;
    }
    if (!train->IsRunning()) {
        engine::LogError("FroceEndTrain error");
        return;
    }
    const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
    if (player) {
        player->StopMove(false, true);
    }
    // The player leaves the train before being placed at the jump's target.
    train->GetOff();
    if (player) {
        // Landed as a teleport lands: on the ground, and facing the jump's way unless that is negative.
        EntityManager::DOTeleportImmediate(*player, engine::Truncate<std::int32_t>(toDir), toX, toZ);
    }
    // The camera is reset after the teleport, when the player already stands at the target.
    if (const engine::Handle<MapCamera> camera = MapCamera::Instance()) {
        camera->ResetCameraPositionNow();
    }
    // Must follow the teleport: it sets toDir, toX and toZ to 0, and the player would otherwise
    // land at 0, 0.
    ShowNormalGUI();
    mTrain = nullptr;
}

void StorySystem::StartBlockUI(bool bShow) {
    SetSkyTextureActive(!bShow);
    // Remembered for OnLoadBlockUIed, so that a call which hides the screen during the load still
    // counts.
    mIsShowJumpBlockUI = bShow;
    if (mJumpBlockUIGo) {
        mJumpBlockUIGo->SetActive(bShow);
        const Handle<Node> touch = mJumpBlockUIGo->FindChild(kJumpTouch);
        // The listener is assigned, not added, so repeated calls do not pile up notices.
        TouchClick(touch ? touch->GetComponent<CSGUI::TouchEvent>() : nullptr);
        return;
    }
    if (!m_jumpcanvasLoader) {
        m_jumpcanvasLoader = std::make_unique<CanvasLoader>();
    }
    m_jumpcanvasLoader->LoadAsset(std::string(kJumpCanvasBundle), "", {this, &StorySystem::OnLoadBlockUIed},
                                  {}, false, Loaders::eABLoadPriority::eMid);
}

void StorySystem::OnLoadBlockUIed(const engine::Values& /*args*/,
                                  const engine::Shared<engine::Template>& prefab) {
    if (!prefab) {
        return;
    }
    mJumpBlockUIGo = engine::Clone(prefab->Root(), engine::Vector3(0), engine::Quaternion());
    mJumpBlockUIGo->SetName(std::string(kJumpBlockGUI));
    const Handle<Node> touch = mJumpBlockUIGo->FindChild(kJumpTouch);
    TouchClick(touch ? touch->GetComponent<CSGUI::TouchEvent>() : nullptr);
    // Applies the latest wish. The touch listener is set first, so the screen answers clicks from
    // the moment it shows.
    mJumpBlockUIGo->SetActive(mIsShowJumpBlockUI);
}

void StorySystem::TouchClick(Handle<CSGUI::TouchEvent> touch) {
    if (touch) {
        touch->OnClickListen = &ShowStoryNotice;
    }
}

// The node found last is remembered, so it can still be switched when a later search by name finds
// nothing.
void StorySystem::SetSkyTextureActive(bool active) {
    if (const Handle<Node> found = Node::Find(kSkyTexture)) {
        BackGroundGo = found;
    }
    if (BackGroundGo) {
        BackGroundGo->SetActive(active);
    }
}

// The target is used by FroceEndTrain alone and lasts until ShowNormalGUI clears it, so it must be
// set anew for each ride.
void StorySystem::SetJumpPositon(float direction, float x, float z) {
    toDir = direction;
    toX = x;
    toZ = z;
}

int StorySystem::LocalCacheLastStoryID() {
    return GameCore::UserDefault::Instance().LastStoryId();
}

void StorySystem::SetLocalCacheLastStoryID(int id) {
    GameCore::UserDefault::Instance().SetLastStoryId(id);
}

}  // namespace GameLogic

/*
 * Turns the figure and gives it skills, a buff, effects and a stage decoration. Skill, buff and
 * hang point effect requests test mLoadBodyFinish: before the body arrives they are only stored,
 * and Apply sends them on once it is there. Effects are kept as handles, one for each hang point
 * and a list for the effect root, so that they can be stopped or replaced. The stage is loaded by
 * name and placed at the figure's position, but under a parent of its own.
 */
#include <glm/gtc/quaternion.hpp>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_status.h"
#include "actor/uiscene/scene_effects.h"
#include "actor/uiscene/ui_actor_ground.h"
#include "actor/uiscene/ui_actor_player.h"
#include "actor/uiscene/ui_actor_stage.h"
#include "actor/uiview/skill_preview.h"
#include "config/models/skill_model.h"
#include "creatures/players/avatar.h"
#include "effects/effect_object_base.h"
#include "effects/game_effect_mgr.h"
#include "engine/assets/trees/template.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "net/messages/wire_structs.h"

namespace ActorSystem {

namespace {

constexpr float kMillisecond = 0.001f;

}  // namespace

void UIActorPlayer::SetRotate(engine::Vector3 rotate) {
    // A y of 30 is stored as 210. CaculateLocation writes the stored value again when a model is
    // asked for and when its body arrives.
    mRotation = {rotate.x, rotate.y + 180, rotate.z};
    GetTransform().SetLocalEulerAngles(mRotation);
}

void UIActorPlayer::SetRotateSpeed(float speed) {
    mRotateSpeed = speed;
    EnableRotate(speed != 0);
}

void UIActorPlayer::EnableRotate(bool enable) {
    if (enable) {
        RegisterRotate();
    } else {
        UnRegisterRotate();
    }
}

void UIActorPlayer::RegisterRotate() {
    // The flag keeps the callback from being added twice, as when SetRotateSpeed(3) is followed by
    // EnableRotate(true); one swipe would then turn the figure two times.
    if (!mEnableRotate) {
        mEnableRotate = true;
        engine::Gestures::On(engine::GestureKind::Swipe).Add({this, &UIActorPlayer::OnRotate});
    }
}

void UIActorPlayer::UnRegisterRotate() {
    // Reads and clears the flag in one step, so removal happens only after a matching add and
    // WillDestroy can call this whether or not swiping was on.
    if (std::exchange(mEnableRotate, false)) {
        engine::Gestures::On(engine::GestureKind::Swipe).Remove({this, &UIActorPlayer::OnRotate});
    }
}

void UIActorPlayer::OnRotate(const engine::Gesture& gesture) {
    engine::Transform& own = GetTransform();
    // A speed of 3 and a swipe of 10 along x give -30 degrees. The turn is multiplied on the
    // right, so it goes about the figure's own y axis even when the figure is tilted, and
    // mRotation is not changed by it.
    const float degrees = -(mRotateSpeed * gesture.swipe_vector.x);
    own.SetLocalRotation(own.LocalRotation() *
                         glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 1, 0)));
}

bool UIActorPlayer::PlaySkillAction(int skillID) {
    _mConfig = ConfigData::SkillModel::Instance().GetSkill(skillID);
    _mAction = SkillActionOf(_mConfig);
    if (!_mConfig || !mActor) {
        return false;
    }
    if (!PreviewSkill(*mActor, skillID, false, false)) {
        return false;
    }
    // Refreshed only after a preview has started. CheckSkillIsRunning reads the action status from
    // it, and ShowActor(false) uses it to stop the action.
    mActionManager = mActor->GetNode().GetComponent<ActionSystem::ActionManager>();
    return true;
}

void UIActorPlayer::UseSkill(int animatorID, int skillID) {
    mSkillID = skillID;
    AnimationtorID = animatorID;
    if (mLoadBodyFinish) {
        PlaySkillAction(mSkillID);
        // Cleared even when the preview fails, so the next Apply does not play the skill again.
        mSkillID = -1;
    }
}

void UIActorPlayer::SetSkill(int animatorID, int skillID) {
    if (skillID > 0) {
        mSkillID = skillID;
        AnimationtorID = animatorID;
    }
}

void UIActorPlayer::UseSkillAlone(int animatorID, int skillID) {
    mSkillID = skillID;
    AnimationtorID = animatorID;
    // A skill that has to wait for the body is played later by Apply through UseSkill, which
    // starts no behaviour time.
    if (!mLoadBodyFinish) {
        return;
    }
    // Cleared before the test below, so a refused repeat is not left behind for Apply to play.
    mSkillID = -1;
    if (skillBehaviorTreeRunTime > 0 && skillID == oldSkillID) {
        return;
    }
    if (PlaySkillAction(skillID)) {
        oldSkillID = skillID;
        // A behaviorTime of 1500 becomes 1.5 seconds, which FrameStep counts down. Until it runs
        // out the same skill is refused, while a different one plays at once and sets its own
        // time.
        skillBehaviorTreeRunTime = _mConfig ? static_cast<float>(_mConfig->behaviorTime) * kMillisecond : 0;
    }
}

bool UIActorPlayer::CheckSkillIsRunning() const {
    return mActionManager && mActionManager->CurrentActionStatus() == ActionSystem::ActionStatus::Running;
}

void UIActorPlayer::AddBuff(int buffID) {
    mBuffID = buffID;
    if (!mLoadBodyFinish || !mCreature) {
        return;
    }
    if (mBuffer) {
        // Has to come before the handle changes, as the buffer object is shared between the two
        // buffs: the first is added as 0, then its replacement removes 0 and is added as 1.
        mCreature->RemoveBuffer(mBuffer->buff_handle);
        mBuffer->buff_handle = mBuffHandle++;
    } else {
        mBuffer = engine::MakeShared<NetWorkUnit::otherPlayerbufferStruct>();
        mBuffer->buff_handle = mBuffHandle++;
    }
    mBuffer->id = buffID;
    mCreature->AddBuffer(mBuffer);
}

void UIActorPlayer::RemoveBuff() {
    // The buffer object is kept after removal for AddBuff to use again, so BuffHandle still
    // returns the last handle.
    if (mBuffer) {
        mBuffID = -1;
        if (mCreature) {
            mCreature->RemoveBuffer(mBuffer->buff_handle);
        }
    }
}

std::int64_t UIActorPlayer::BuffHandle() const {
    return mBuffer ? mBuffer->buff_handle : -1;
}

void UIActorPlayer::PlayEffect(const std::string& hangPoint, int effectID, engine::Vector3 offset) {
    if (!mLoadBodyFinish) {
        // One request waits for each hang point, so a later one replaces an earlier one that has
        // not been played yet.
        mEffectInfos[hangPoint] = EffectOffset{effectID, offset};
        return;
    }
    PlayLoadedEffect(hangPoint, effectID, offset);
}

void UIActorPlayer::PlayLoadedEffect(const std::string& hangPoint, int effectID, engine::Vector3 offset) {
    if (!mActor) {
        return;
    }
    const int handle = mActor->PlayEffect(hangPoint, effectID, offset);
    // The new effect is started before the old one is stopped, so if it cannot start, the old one
    // plays on and keeps its entry.
    if (handle == -1) {
        return;
    }
    if (const auto found = mEffecthandles.find(hangPoint); found != mEffecthandles.end()) {
        StopEffectHandle(found->second);
    }
    mEffecthandles[hangPoint] = handle;
}

void UIActorPlayer::StopEffet(const std::string& hangPoint) {
    if (const auto found = mEffecthandles.find(hangPoint); found != mEffecthandles.end()) {
        // Copied because erasing the entry makes found invalid.
        const int handle = found->second;
        mEffecthandles.erase(found);
        StopEffectHandle(handle);
    }
}

void UIActorPlayer::RemoveAllEffect() {
    for (const auto& [hang_point, handle] : std::exchange(mEffecthandles, {})) {
        StopEffectHandle(handle);
    }
}

int UIActorPlayer::EffectHandle(const std::string& hangPoint) const {
    const auto found = mEffecthandles.find(hangPoint);
    return found != mEffecthandles.end() ? found->second : -1;
}

engine::Handle<engine::Node> UIActorPlayer::GetEffect(const std::string& hangPoint) const {
    const auto found = mEffecthandles.find(hangPoint);
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    engine::Handle<GameEffects::EffectObjectBase> effect;
    // A handle found in the map is not enough, since the manager may no longer know the effect; it
    // is looked up on each call.
    if (found == mEffecthandles.end() || !effects || !effects->FindEffect(found->second, effect) || !effect) {
        return {};
    }
    return &effect->GetNode();
}

void UIActorPlayer::PlayRootEffect(const std::vector<int>& effectIDs) {
    // Has to come first, as the assignment below overwrites the record of the handles played
    // before.
    RemoveRootEffect();
    mRootEffectHandles =
        PlayEffectsUnder(effectIDs, engine::Require(mEffectRoot, GetNode()), engine::Placement::KeepLocal);
}

void UIActorPlayer::RemoveRootEffect() {
    StopEffectHandles(mRootEffectHandles);
}

void UIActorPlayer::SetStage(const std::string& stage) {
    if (StageNeedsLoad(stage, mStageName, mStage)) {
        LoadAsset(stage, "", {this, &UIActorPlayer::OnStageLoaded}, {}, false,
                  Loaders::eABLoadPriority::eMid);
    }
}

void UIActorPlayer::OnStageLoaded(const engine::Values& /*args*/,
                                  const engine::Shared<engine::Template>& asset) {
    // A failed load leaves the present stage as it is.
    if (!asset) {
        return;
    }
    PlaceStage(*asset, mStage, mStageRoot, GetTransform().Position());
    if (const engine::Handle<UIActorUIStage> ui_stage = mStage->GetComponent<UIActorUIStage>()) {
        // With no ground or no scene camera, the stage is still initialised, but with an empty
        // camera handle.
        const UIActorCamera* camera = mGround ? mGround->SceneCamera() : nullptr;
        ui_stage->Init(camera ? camera->mCamera : engine::Handle<engine::Camera>(),
                       GetTransform().Position());
    }
}

void UIActorPlayer::ShowStage(bool show) {
    if (mStage) {
        mStage->SetActive(show);
    }
}

void UIActorPlayer::DestoryStage() {
    if (mStage) {
        engine::Destroy(mStage.Get());
        mStage = {};
    }
    mStageName.clear();
}

void UIActorPlayer::ApplyStage() {
    if (!mStage) {
        return;
    }
    // Keeping the local placement under a new parent can move the stage in the world, so its world
    // position is set after this line, not before.
    mStage->SetParent(mStageRoot, engine::Placement::KeepLocal);
    mStage->GetTransform().SetPosition(GetTransform().Position());
    mStage->SetActive(true);
}

}  // namespace ActorSystem

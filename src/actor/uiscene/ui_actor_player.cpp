#include "actor/uiscene/ui_actor_player.h"

#include <glm/gtc/quaternion.hpp>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_status.h"
#include "actor/uiscene/scene_effects.h"
#include "actor/uiscene/ui_actor_ground.h"
#include "actor/uiscene/ui_actor_stage.h"
#include "actor/uiview/skill_preview.h"
#include "config/models/skill_model.h"
#include "creatures/players/avatar.h"
#include "effects/effect_object_base.h"
#include "effects/game_effect_mgr.h"
#include "engine/assets/trees/template.h"
#include "engine/base/time.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_lookup.h"
#include "graphics/shaders/shader_helper.h"
#include "net/messages/wire_structs.h"

namespace ActorSystem {

REGISTER_CLASS(UIActorPlayer, engine::Component);

namespace {

constexpr float kMillisecond = 0.001f;

engine::Handle<engine::Transform> MakeChild(const char* name, engine::Node& parent) {
    return &engine::Node::Create(name, &parent)->GetTransform();
}

}  // namespace

void UIActorPlayer::Describe(engine::Type<UIActorPlayer>& type) {
    type.Field("rendererLOD", &UIActorPlayer::rendererLOD)
        .Field("mRotateSpeed", &UIActorPlayer::mRotateSpeed);
}

void UIActorPlayer::DidWake() {
    m_assetRefHolder.SetSleeping(false);
}

void UIActorPlayer::DidEnable() {
    m_assetRefHolder.SetSleeping(false);
}

void UIActorPlayer::DidDisable() {
    m_assetRefHolder.SetSleeping(true);
    skillBehaviorTreeRunTime = 0;
}

void UIActorPlayer::FrameStep() {
    if (skillBehaviorTreeRunTime > 0) {
        skillBehaviorTreeRunTime -= engine::Time::Delta();
    }
}

void UIActorPlayer::WillDestroy() {
    UnRegisterRotate();
    // Pooled effects go back to their pool rather than down with the figure.
    RemoveAllEffect();
    RemoveRootEffect();
    AssetRefGameObjectLoaderMono::WillDestroy();
}

void UIActorPlayer::Init(engine::Handle<UIActorGround> ground, engine::Handle<engine::Node> stageRoot) {
    if (!mActorRoot) {
        mActorRoot = MakeChild("ActorRoot", GetNode());
        mEffectRoot = MakeChild("EffectRoot", GetNode());
        mEntityWorld = mActorRoot->GetNode().AddComponent<Framework::EntityLookup>();
        mEntityWorld->SetRecordingObjects(true);
    }
    mGround = std::move(ground);
    mStageRoot = std::move(stageRoot);
    if (!mActor) {
        CreateActor();
    }
}

void UIActorPlayer::CreateActor() {
    engine::Node& root = engine::Require(mActorRoot, GetNode()).GetNode();
    const engine::Handle<engine::Node> model = engine::Node::Create("ActorModel", &root);
    mCreature = model->AddComponent<GameLogic::Avatar>();
    mCreature->SupportDIR = false;
    mCreature->SupportDIRAnimation = false;
    mActor = model->AddComponent<Actor>();
    mActor->SetRendererLOD(rendererLOD);
    mActor->EnableShadow(true, true);
    mCreature->InitActor(mActor);
    mActor->SetBodyLoadCallback({this, &UIActorPlayer::OnBodyModelChanged},
                                {this, &UIActorPlayer::OnAttachmentChanged});
    mCreature->SetEntityWorld(mEntityWorld);
}

void UIActorPlayer::ChangeModel(int modelID, int poseID, int animationID, float rotaionY,
                                engine::Vector3 offset, float idleID) {
    if (modelID < 1) {
        mModelID = modelID;
        if (mActor) {
            mActor->GetNode().SetActive(false);
        }
        return;
    }
    mPoseID = poseID;
    mRotationY = rotaionY;
    mAnimationID = animationID;
    mRootOffset = offset;
    mIdleID = idleID;
    CaculateLocation();
    Actor& actor = engine::Require(mActor, GetNode());
    if (modelID == mModelID) {
        actor.HideAllAttachment(false);
        actor.GetNode().SetActive(true);
        Apply();
        GameLogic::ShaderHelper::EnableHighEffectModel(true);
        return;
    }
    mModelID = modelID;
    mLoadBodyFinish = false;
    actor.GetNode().SetActive(true);
    // A pooled body arrives inside the call.
    actor.LoadMainAsset(mModelID, false);
}

void UIActorPlayer::ChangeModel(int modelID, int skillID, float rotaionY, engine::Vector3 offset) {
    if (modelID < 1) {
        mModelID = modelID;
        if (mActor) {
            mActor->GetNode().SetActive(false);
        }
        return;
    }
    mPoseID = 1;
    mAnimationID = 0;
    mRotationY = rotaionY;
    mRootOffset = offset;
    mSkillID = skillID;
    CaculateLocation();
    Actor& actor = engine::Require(mActor, GetNode());
    if (modelID == mModelID) {
        actor.HideAllAttachment(false);
        actor.GetNode().SetActive(true);
        Apply();
        return;
    }
    mModelID = modelID;
    mLoadBodyFinish = false;
    actor.GetNode().SetActive(true);
    actor.LoadMainAsset(mModelID, false);
}

void UIActorPlayer::CheckResource(int modelID) {
    if (modelID == mModelID) {
        return;
    }
    mModelID = 0;
    if (mActor) {
        engine::DestroyNow(&mActor->GetNode());
    }
    CreateActor();
    mLoadBodyFinish = false;
}

void UIActorPlayer::CaculateLocation() {
    engine::Transform& own = GetTransform();
    own.SetLocalEulerAngles(mRotation);
    own.SetLocalPosition(engine::Require(mGround, GetNode())
                             .CalculateActorPosition(mRootOffset.x, mRootOffset.y, mRootOffset.z));
}

void UIActorPlayer::OnBodyModelChanged(AttachmentSlot& /*slot*/, bool /*changeSkeleton*/) {
    mLoadBodyFinish = true;
    GameLogic::ShaderHelper::EnableHighEffectModel(true);
    CaculateLocation();
    Apply();
}

void UIActorPlayer::Apply() {
    if (Actor* actor = mActor.Get()) {
        actor->RunAnimator(mAnimationID, false, 1.0f);
        actor->SetAnimationPose(mPoseID, true, true);
        actor->SetActorIdleId(mIdleID);
    }
    if (mBuffID >= 0) {
        AddBuff(mBuffID);
    }
    if (mSkillID > 0) {
        UseSkill(mAnimationID, mSkillID);
    }
    if (!mEffectInfos.empty() && mLoadBodyFinish) {
        RemoveAllEffect();
        for (const auto& [hang_point, info] : std::exchange(mEffectInfos, {})) {
            PlayLoadedEffect(hang_point, info.mEffectID, info.mOffset);
        }
    }
    SetLayer(m_layer);
}

void UIActorPlayer::OnAttachmentChanged(AttachmentSlot& /*slot*/, bool /*changeSkeleton*/) {
    if (mLoadBodyFinish && mBuffID != -1) {
        const int buff = mBuffID;
        RemoveBuff();
        AddBuff(buff);
    }
    SetLayer(m_layer);
}

void UIActorPlayer::ShowActor(bool show) {
    if (show) {
        SetLayer(SceneMap::SceneDefault::LAYER_3DGUI);
    } else {
        if (mActionManager && mActionManager->CurrentActionRunner()) {
            mActionManager->DisableAction(false);
        }
        HideAllAttachment(true);
        RemoveAllEffect();
        RemoveBuff();
        RemoveRootEffect();
        ShowStage(false);
    }
    if (mActorRoot) {
        mActorRoot->GetNode().SetActive(show);
    }
}

void UIActorPlayer::SetLayer(int layer) {
    m_layer = layer;
    for (const engine::Handle<engine::Renderer>& renderer :
         GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->GetNode().SetLayer(layer);
    }
}

void UIActorPlayer::LoadAttachment(int part, int id) {
    Actor& actor = engine::Require(mActor, GetNode());
    if (id < 1) {
        actor.RemoveAttachment(ActorModelBuilder::GetPartName(static_cast<eBodyParts>(part)));
    } else {
        actor.LoadAttachment(static_cast<eBodyParts>(part), id, false);
    }
}

void UIActorPlayer::SetPose(int poseID) {
    if (poseID != mPoseID) {
        mPoseID = poseID;
        engine::Require(mActor, GetNode()).SetAnimationPose(poseID, true, false);
    }
}

void UIActorPlayer::SetAnimation(int animationID) {
    if (animationID != mAnimationID) {
        mAnimationID = animationID;
        engine::Require(mActor, GetNode()).SetAnimator(animationID, true);
    }
}

void UIActorPlayer::SetIdleID(float id) {
    if (mActor) {
        mActor->SetActorIdleId(id);
    }
}

void UIActorPlayer::SetRotate(engine::Vector3 rotate) {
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
    if (!mEnableRotate) {
        mEnableRotate = true;
        engine::Gestures::On(engine::GestureKind::Swipe).Add({this, &UIActorPlayer::OnRotate});
    }
}

void UIActorPlayer::UnRegisterRotate() {
    if (std::exchange(mEnableRotate, false)) {
        engine::Gestures::On(engine::GestureKind::Swipe).Remove({this, &UIActorPlayer::OnRotate});
    }
}

void UIActorPlayer::OnRotate(const engine::Gesture& gesture) {
    engine::Transform& own = GetTransform();
    const float degrees = -(mRotateSpeed * gesture.swipe_vector.x);
    own.SetLocalRotation(own.LocalRotation() *
                         glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 1, 0)));
}

bool UIActorPlayer::PlaySkillAction(int skillID) {
    if (!mActor) {
        return false;
    }
    if (!PreviewSkill(*mActor, skillID, false, false)) {
        return false;
    }
    mActionManager = mActor->GetNode().GetComponent<ActionSystem::ActionManager>();
    return true;
}

void UIActorPlayer::UseSkill(int animatorID, int skillID) {
    mSkillID = skillID;
    AnimationtorID = animatorID;
    if (mLoadBodyFinish) {
        PlaySkillAction(mSkillID);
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
    if (!mLoadBodyFinish) {
        return;
    }
    mSkillID = -1;
    if (skillBehaviorTreeRunTime > 0 && skillID == oldSkillID) {
        return;
    }
    if (PlaySkillAction(skillID)) {
        oldSkillID = skillID;
        const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(skillID);
        skillBehaviorTreeRunTime = row ? static_cast<float>(row->behaviorTime) * kMillisecond : 0;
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
    if (found == mEffecthandles.end() || !effects || !effects->FindEffect(found->second, effect) || !effect) {
        return {};
    }
    return &effect->GetNode();
}

void UIActorPlayer::PlayRootEffect(const std::vector<int>& effectIDs) {
    RemoveRootEffect();
    mRootEffectHandles =
        PlayEffectsUnder(effectIDs, engine::Require(mEffectRoot, GetNode()), engine::Placement::KeepLocal);
}

void UIActorPlayer::RemoveRootEffect() {
    StopEffectHandles(mRootEffectHandles);
}

void UIActorPlayer::SetStage(const std::string& stage) {
    if (stage.empty()) {
        if (mStage) {
            mStage->SetActive(false);
        }
        return;
    }
    if (stage == mStageName && mStage) {
        mStage->SetActive(true);
        return;
    }
    mStageName = stage;
    if (mStage) {
        mStage->SetActive(false);
    }
    LoadAsset(stage, "", {this, &UIActorPlayer::OnStageLoaded}, {}, false, Loaders::eABLoadPriority::eMid);
}

void UIActorPlayer::OnStageLoaded(const engine::Values& /*args*/,
                                  const engine::Shared<engine::Template>& asset) {
    if (!asset) {
        return;
    }
    if (mStage) {
        engine::DestroyNow(mStage.Get());
    }
    mStage = engine::Clone(asset->Root(), mStageRoot);
    mStage->GetTransform().SetPosition(GetTransform().Position());
    mStage->SetActive(true);
    if (const engine::Handle<UIActorUIStage> ui_stage = mStage->GetComponent<UIActorUIStage>()) {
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
    mStage->SetParent(mStageRoot, engine::Placement::KeepLocal);
    mStage->GetTransform().SetPosition(GetTransform().Position());
    mStage->SetActive(true);
}

void UIActorPlayer::ClearResoure() {
    engine::Require(mEntityWorld, GetNode()).ClearResoure();
}

void UIActorPlayer::DestorySelf() {
    DestoryStage();
    engine::Destroy(&GetNode());
}

void UIActorPlayer::HideAllAttachment(bool hide) {
    if (mActor) {
        mActor->HideAllAttachment(hide);
    }
}

void UIActorPlayer::ShowModel(bool show) {
    if (show && mActor) {
        engine::DestroyNow(&mActor->GetNode());
        mActor = {};
        mCreature = {};
    }
}

}  // namespace ActorSystem

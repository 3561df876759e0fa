/*
 * Builds a display figure and carries it through model changes. Init makes the child roots and the
 * entity world, CreateActor puts a creature with its actor under ActorRoot, and ChangeModel stores
 * the wanted state before WearModel loads the body. When the body arrives, OnBodyModelChanged sets
 * mLoadBodyFinish and Apply sends the stored state to the actor; asking for the model already worn
 * goes to Apply directly. Init has to come before ChangeModel, which requires the ground and the
 * actor.
 */
#include "actor/uiscene/ui_actor_player.h"

#include "actions/runtime/action_manager.h"
#include "actor/uiscene/scene_effects.h"
#include "actor/uiscene/ui_actor_ground.h"
#include "creatures/players/avatar.h"
#include "engine/base/time.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_lookup.h"
#include "graphics/shaders/shader_helper.h"

namespace ActorSystem {

REGISTER_CLASS(UIActorPlayer, engine::Component);

namespace {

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
    // UseSkillAlone refuses to restart the same skill while this time is above 0, so clearing it
    // lets a figure that was disabled in the middle of a skill play it again.
    skillBehaviorTreeRunTime = 0;
}

void UIActorPlayer::FrameStep() {
    UpdateSkillBehaviorTreeRunTime();
}

void UIActorPlayer::UpdateSkillBehaviorTreeRunTime() {
    // The last step may end below zero: 0.01 less a frame of 0.016 seconds gives -0.006, which the
    // tests for > 0 take as finished.
    if (skillBehaviorTreeRunTime > 0) {
        skillBehaviorTreeRunTime -= engine::Time::Delta();
    }
}

void UIActorPlayer::WillDestroy() {
    // The swipe event holds a callback bound to this object, so it has to be taken out before the
    // object goes.
    UnRegisterRotate();
    // Pooled effects go back to their pool rather than down with the figure.
    RemoveAllEffect();
    RemoveRootEffect();
    AssetRefGameObjectLoaderMono::WillDestroy();
}

void UIActorPlayer::Init(engine::Handle<UIActorGround> ground, engine::Handle<engine::Node> stageRoot) {
    // The roots are made once. A second Init only swaps the ground and the stage root, and builds
    // an actor if there is none. The entity world has to exist before CreateActor, which hands it
    // to the creature.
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
    // Each new actor needs these callbacks: without them mLoadBodyFinish would stay false, and
    // buff, skill and effects would go on waiting.
    mActor->SetBodyLoadCallback({this, &UIActorPlayer::OnBodyModelChanged},
                                {this, &UIActorPlayer::OnAttachmentChanged});
    mCreature->SetEntityWorld(mEntityWorld);
}

void UIActorPlayer::ChangeModel(int modelID, int poseID, int animationID, float rotaionY,
                                engine::Vector3 offset, float idleID) {
    if (HideForNoModel(modelID)) {
        return;
    }
    // All of this is stored before WearModel, which may run Apply before it returns. mSkillID is
    // left alone, so a skill kept by SetSkill still plays with this model.
    mPoseID = poseID;
    mRotationY = rotaionY;
    mAnimationID = animationID;
    mRootOffset = offset;
    mIdleID = idleID;
    WearModel(modelID, true);
}

void UIActorPlayer::ChangeModel(int modelID, int skillID, float rotaionY, engine::Vector3 offset) {
    if (HideForNoModel(modelID)) {
        return;
    }
    mPoseID = 1;
    mAnimationID = 0;
    mRotationY = rotaionY;
    mRootOffset = offset;
    mSkillID = skillID;
    WearModel(modelID, false);
}

bool UIActorPlayer::HideForNoModel(int modelID) {
    if (modelID >= 1) {
        return false;
    }
    // Recording the id below 1 makes the next real id differ from mModelID, so WearModel then
    // loads a body instead of taking its same-model path.
    mModelID = modelID;
    if (mActor) {
        mActor->GetNode().SetActive(false);
    }
    return true;
}

void UIActorPlayer::WearModel(int modelID, bool highEffectOnSameModel) {
    CaculateLocation();
    Actor& actor = engine::Require(mActor, GetNode());
    if (modelID == mModelID) {
        // Undoes the hiding done by ShowActor(false). Nothing is loaded on this path, so no
        // callback would follow to restore the state.
        actor.HideAllAttachment(false);
        actor.GetNode().SetActive(true);
        Apply();
        if (highEffectOnSameModel) {
            GameLogic::ShaderHelper::EnableHighEffectModel(true);
        }
        return;
    }
    mModelID = modelID;
    // Cleared before the load because OnBodyModelChanged sets it to true, possibly before
    // LoadMainAsset returns. Clearing it afterwards would leave a loaded figure marked as still
    // loading.
    mLoadBodyFinish = false;
    actor.GetNode().SetActive(true);
    // A pooled body arrives inside the call.
    actor.LoadMainAsset(mModelID, false);
}

void UIActorPlayer::CheckResource(int modelID) {
    if (modelID == mModelID) {
        return;
    }
    // The fresh creature has no body, so the old id must not survive. With 12 shown and 15
    // checked, a later ChangeModel to 12 would otherwise take the same-model path and load
    // nothing.
    mModelID = 0;
    if (mActor) {
        engine::DestroyNow(&mActor->GetNode());
    }
    CreateActor();
    mLoadBodyFinish = false;
}

// Places the figure from the stored mRotation and mRootOffset. A turn made by swiping is not
// stored, so it is lost here.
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
    // While the body is still loading, AddBuff and UseSkill only store their arguments again, so
    // an early Apply does not use the requests up. Once it is loaded, UseSkill resets mSkillID and
    // the skill is not repeated by the next Apply, whereas the buff is added anew each time.
    if (mBuffID >= 0) {
        AddBuff(mBuffID);
    }
    if (mSkillID > 0) {
        UseSkill(mAnimationID, mSkillID);
    }
    // The same model asked for again while its body is still on the way keeps its effects waiting: played now
    // they would hang on the model root rather than on their hard points.
    if (!mEffectInfos.empty() && mLoadBodyFinish) {
        RemoveAllEffect();
        // The waiting list is emptied first, so each entry is played once and a later Apply does
        // not start it again.
        for (const auto& [hang_point, info] : std::exchange(mEffectInfos, {})) {
            PlayLoadedEffect(hang_point, info.mEffectID, info.mOffset);
        }
    }
    SetLayer(m_layer);
}

void UIActorPlayer::OnAttachmentChanged(AttachmentSlot& /*slot*/, bool /*changeSkeleton*/) {
    if (mLoadBodyFinish && mBuffID != -1) {
        // RemoveBuff resets mBuffID to -1, so the id is copied before the buff is taken off and
        // added again under a new handle.
        const int buff = mBuffID;
        RemoveBuff();
        AddBuff(buff);
    }
    SetLayer(m_layer);
}

// Showing does not bring back what hiding took away: the parts return in WearModel, while stopped
// effects, a removed buff and the stage have to be asked for again.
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
    // Remembered so that Apply and OnAttachmentChanged can put the layer on renderers that arrive
    // later. ShowActor(true) sets it back to LAYER_3DGUI.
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

void UIActorPlayer::ClearResoure() {
    engine::Require(mEntityWorld, GetNode()).ClearResoure();
}

void UIActorPlayer::DestorySelf() {
    // The stage hangs under mStageRoot and not under this node, so it would stay behind if only
    // the node were destroyed.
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

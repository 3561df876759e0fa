#include "actor/model/actor.h"

#include "actor/anim/actor_anim_control.h"
#include "actor/anim/expression_play.h"
#include "actor/uiview/follow_camera.h"
#include "camera/story/story_system.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace ActorSystem {

REGISTER_CLASS(ActorBase, engine::Component);
REGISTER_CLASS(Actor, ActorBase);

namespace {

constexpr const char* kModelRootName = "modelRoot";
constexpr const char* kFollowCameraName = "FollowCamera";

}  // namespace

void ActorBase::SetBodyLoadCallback(OnAttachmentSlotLoadFinish body, OnAttachmentSlotLoadFinish part) {
    bodyChangeCallback = std::move(body);
    partChangeCallback = std::move(part);
}

void Actor::Describe(engine::Type<Actor>& type) {
    type.Field("m_rendererLOD", &Actor::m_rendererLOD);
}

engine::Node& Actor::MakeModelRoot() {
    const engine::Handle<engine::Node> root = engine::Node::Create(kModelRootName, &GetNode());
    _modelRoot = &root->GetTransform();
    _modelRoot_rotation = _modelRoot->LocalRotation();
    return *root;
}

void Actor::DidWake() {
    const engine::Handle<ActorModelBuilder> builder = MakeModelRoot().AddComponent<ActorModelBuilder>();
    HookBuilder(*builder);
    builder->SetRendererLOD(m_rendererLOD);
    _modelBuilder = builder;
}

void Actor::HookBuilder(ActorModelBuilder& builder) {
    builder.SetCallbacks({this, &Actor::OnMainAssetLoaded}, {this, &Actor::OnAttachmentLoaded});
}

void Actor::WillDestroy() {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetCallbacks({}, {});
    }
    _modelBuilder = {};
}

void Actor::OnRecycle() {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetCallbacks({}, {});
        builder->OnRecycle();
    }
    // The body went back to the shared pool, where another creature may take it.
    actorAnim = {};
    bodyAsset = {};
    bodyTransform = {};
}

void Actor::OnRespawn() {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        HookBuilder(*builder);
    }
}

void Actor::LoadMainAsset(int id, bool queueLoad) {
    if (const ConfigData::charModelInfo* row = ActorModelBuilder::GetBodyConfig(id)) {
        LoadMainAsset(*row, queueLoad);
    } else {
        engine::LogError("LoadMainAsset No Config Defined :{0}", id);
    }
}

void Actor::LoadMainAsset(const ConfigData::charModelInfo& config, bool queueLoad) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->LoadMainAsset(config, queueLoad);
    }
}

void Actor::LoadAttachment(eBodyParts part, int id, bool queueLoad) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->LoadAttachment(part, id, queueLoad);
    }
}

void Actor::RemoveAttachment(const std::string& key) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->RemoveAttachment(key);
    }
}

void Actor::FlushLoadQueue() {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->FlushLoadQueue();
    }
}

bool Actor::IsLoadingBody() const {
    return _modelBuilder && _modelBuilder->IsLoadingMainBody();
}

bool Actor::IsBodyReady() const {
    return _modelBuilder && _modelBuilder->isMainSlotReady();
}

engine::Handle<engine::Node> Actor::mainAsset() const {
    return _modelBuilder ? _modelBuilder->mainAsset() : engine::Handle<engine::Node>();
}

void Actor::SetMainAsset(engine::Handle<engine::Node> asset) {
    bodyAsset = asset;
    bodyTransform = asset ? &asset->GetTransform() : nullptr;
    if (!asset) {
        actorAnim = {};
        return;
    }
    asset->SetName(GetNode().Name());
    actorAnim = asset->GetOrAddComponent<ActorAnimator::ActorAnimControl>();
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        actorAnim->SetEndOfAnimationDelegate({builder, &ActorModelBuilder::OnEndOFAnimation});
    }
}

void Actor::SetPreloadExtendAnimations(bool flag) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetPreloadExtendAnimations(flag);
    }
}

void Actor::SetRendererLOD(int lod) {
    m_rendererLOD = lod;
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetRendererLOD(lod);
    }
}

void Actor::OnMainAssetLoaded(AttachmentSlot& slot, bool changeSkeleton) {
    if (slot.HasError()) {
        return;
    }
    slot.SetupSlot(mMaskLayer, mCastShadow, mRecvShadow, mEffectQaulity);
    if (changeSkeleton) {
        SetMainAsset(slot.gameObject());
        if (CurrentFaceID > 0) {
            ChangeFace(std::exchange(CurrentFaceID, 0));
        }
        ResetAnimationPose();
        if (Actor* mount = mActiveMountActor.Get();
            mount && mount->_modelBuilder && mount->_modelBuilder->isMainSlotVaild()) {
            mount->SetAnimator(CurrentAnimationID(), false);
        }
    }
    const OnAttachmentSlotLoadFinish callback = bodyChangeCallback;
    callback.CallIfSet(slot, changeSkeleton);
}

void Actor::OnAttachmentLoaded(AttachmentSlot& slot, bool changeSkeleton) {
    if (slot.HasError()) {
        return;
    }
    slot.SetupSlot(mMaskLayer, mCastShadow, mRecvShadow, mEffectQaulity);
    const engine::Handle<AttachmentSlot> alive(&slot);
    const OnAttachmentSlotLoadFinish callback = partChangeCallback;
    callback.CallIfSet(slot, changeSkeleton);
    ActorModelBuilder* builder = _modelBuilder.Get();
    if (!alive || !builder || !changeSkeleton || slot.BodyPartID == eBodyParts::BODY) {
        return;
    }
    // A part with its own animator joins in with what the body plays.
    slot.SetRuntimeAnimatorController(builder->GetRunAnimatorCtrIndex());
    slot.SetActorAnimtorPose(builder->GetPoseID());
    slot.SetAnimator(builder->GetAnimationID(), false, 1, true);
}

template <class Call>
void Actor::DownTheMounts(const Call& call) {
    call(*this);
    int guard = 0;
    constexpr int kMaxMounts = 16;
    for (Actor* mount = mMountActor.Get(); mount && guard < kMaxMounts;
         mount = mount->mMountActor.Get(), ++guard) {
        call(*mount);
    }
}

void Actor::RunAnimator(int animationID, bool leaveState, float speed) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetAnimator(animationID, leaveState, speed, true);
    }
    if (Actor* mount = mActiveMountActor.Get()) {
        mount->SetAnimator(animationID, speed, leaveState, false);
    }
}

void Actor::RunStoryAnimator(int animationID, bool leaveState, float speed) {
    if (GameLogic::StorySystem::Instance().IsPlayStory()) {
        RunAnimator(animationID, leaveState, speed);
    }
}

void Actor::SetAnimator(int animationID, float speed, bool leave, bool forceChange) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetAnimator(animationID, leave, speed, forceChange);
    }
    if (Actor* mount = mActiveMountActor.Get()) {
        mount->SetAnimator(animationID, speed, leave, forceChange);
    }
}

void Actor::SetAnimator(int animationID, bool leaving) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetAnimator(animationID, leaving, 1.0f, true);
    }
    if (Actor* mount = mActiveMountActor.Get()) {
        mount->SetAnimator(animationID, 1.0f, leaving, false);
    }
}

void Actor::SetAnimatorSpeed(float value) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetAnimatorSpeed(value);
    }
    if (Actor* mount = mActiveMountActor.Get()) {
        mount->SetAnimatorSpeed(value);
    }
}

void Actor::SetSpeed(float speed) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetSpeed(speed);
    }
    if (Actor* mount = mActiveMountActor.Get()) {
        mount->SetSpeed(speed);
    }
}

void Actor::SetLeave(bool leave) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetLeave(leave);
    }
    if (Actor* mount = mActiveMountActor.Get()) {
        mount->SetLeave(leave);
    }
}

void Actor::StopAnimator() {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->StopAnimator();
    }
}

void Actor::SetAnimationPose(int iPose, bool trigger, bool customSet) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetActorAnimtorPose(iPose, customSet);
        if (trigger) {
            builder->SetTrigger();
        }
    }
}

void Actor::ResetAnimationPose() {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->FlushActorAnimtorPose();
    }
}

void Actor::SetActorIdleId(float id) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetActorIdle(id);
    }
}

void Actor::SwitchToNormalAnimator(int AnimControlID) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetRuntimeAnimatorController(AnimControlID);
    }
    if (actorAnim) {
        actorAnim->RestoreAnimationCullMode();
    }
}

void Actor::SwitchToBornAnimator(int AnimControlID) {
    SwitchToAnimator(AnimControlID, engine::CullingMode::AlwaysAnimate);
}

void Actor::SwitchToAnimator(int AnimControlID, engine::CullingMode mode) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->SetRuntimeAnimatorController(AnimControlID);
    }
    if (actorAnim) {
        actorAnim->SetAnimationCullMode(mode);
    }
}

void Actor::SetRuntimeAnimatorController(int RunTimeCtrlID) {
    if (actorAnim) {
        actorAnim->SetRuntimeAnimatorController(RunTimeCtrlID);
    }
}

void Actor::SetAnimatorOverrideController(int AnimControlID) {
    if (actorAnim) {
        actorAnim->SetAnimatorOverrideController(AnimControlID);
    }
}

void Actor::ResetAnimation() {
    if (actorAnim) {
        actorAnim->SetAnimationState(actorAnim->AnimationID(), actorAnim->LeaveState(),
                                     actorAnim->CurrentSpeed(), true);
    }
}

void Actor::RemoveAnimationID(int keyID) {
    if (actorAnim) {
        actorAnim->RemoveAnimationID(keyID);
    }
}

void Actor::ReplaceAnimationID(int keyID, int valueID) {
    if (actorAnim) {
        actorAnim->ReplaceAnimationID(keyID, valueID);
    }
}

int Actor::CurrentAnimationID() const {
    if (actorAnim) {
        return actorAnim->AnimationID();
    }
    return ModelAniamtionID();
}

int Actor::ModelAniamtionID() const {
    return _modelBuilder ? _modelBuilder->GetAnimationID() : 0;
}

bool Actor::IsAnimationIdle() const {
    return actorAnim && (actorAnim->AnimationID() == 0 || actorAnim->AnimationID() == -1);
}

int Actor::CurrentAnimationPose() const {
    return _modelBuilder ? _modelBuilder->GetPoseID() : 0;
}

float Actor::HeightOffset() const {
    return _modelBuilder ? const_cast<ActorModelBuilder&>(*_modelBuilder).PoseManager().heightOffset() : 0.0f;
}

float Actor::GetSpeed() const {
    return _modelBuilder ? _modelBuilder->GetSpeed() : 1.0f;
}

void Actor::ChangeFace(int FaceId) {
    if (FaceId == 0 || FaceId == CurrentFaceID) {
        return;
    }
    CurrentFaceID = FaceId;
    if (!bodyAsset) {
        return;
    }
    if (const engine::Handle<Charactors::ExpressionPlay> face =
            bodyAsset->GetComponentInChildren<Charactors::ExpressionPlay>(engine::Inactive::Include)) {
        face->Play(std::to_string(FaceId - 1));
    }
}

void Actor::EnableShadow(bool cast, bool recv) {
    DownTheMounts([&](Actor& actor) {
        actor.mCastShadow = cast;
        actor.mRecvShadow = recv;
        if (ActorModelBuilder* builder = actor._modelBuilder.Get()) {
            builder->EnableShadow(cast, recv);
        }
        actor.mMaskLayer = cast ? SceneMap::SceneDefault::LAYER_SHADOWCAST : 0;
    });
}

void Actor::DisableShadow() {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->EnableShadow(false, false);
    }
    if (Actor* mount = mMountActor.Get()) {
        mount->EnableShadow(false, false);
    }
}

void Actor::ResumeShadow() {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->EnableShadow(mCastShadow, mRecvShadow);
    }
    if (Actor* mount = mMountActor.Get()) {
        mount->EnableShadow(mCastShadow, mRecvShadow);
    }
}

void Actor::SetLayerMask(int layer) {
    int guard = 0;
    constexpr int kMaxMounts = 16;
    for (Actor* actor = this; actor && actor->mMaskLayer != layer && guard < kMaxMounts;
         actor = actor->mMountActor.Get(), ++guard) {
        actor->mMaskLayer = layer;
        if (ActorModelBuilder* builder = actor->_modelBuilder.Get()) {
            builder->SetMaskLayer(layer);
        }
    }
}

void Actor::ShowEffect(EffectQuality quality) {
    DownTheMounts([&](Actor& actor) {
        actor.mEffectQaulity = quality;
        if (ActorModelBuilder* builder = actor._modelBuilder.Get()) {
            builder->ShowEffect(quality);
        }
    });
}

FollowCamera* Actor::SetFollowCameraRenderTexture(engine::Shared<engine::RenderTexture> render) {
    if (!mFollowCamera) {
        const engine::Handle<engine::Node> node = engine::Node::Create(kFollowCameraName, &GetNode());
        mFollowCamera = node->AddComponent<FollowCamera>();
        mCameraRefCount = 1;
    } else {
        mFollowCamera->EnableCamera(true);
        ++mCameraRefCount;
    }
    SetLayerMask(SceneMap::SceneDefault::LAYER_3DGUI);
    mFollowCamera->SetRendertexture(std::move(render));
    return mFollowCamera.Get();
}

void Actor::DisableFollowCamera() {
    --mCameraRefCount;
    if (mCameraRefCount > 0 || !mFollowCamera) {
        return;
    }
    mFollowCamera->EnableCamera(false);
    SetLayerMask(mCastShadow ? SceneMap::SceneDefault::LAYER_SHADOWCAST : 0);
}

void Actor::ResetModelRootRotation() {
    if (_modelRoot) {
        _modelRoot->SetLocalRotation(_modelRoot_rotation);
    }
}

engine::Handle<engine::Transform> Actor::GetAttachmentPoint(const std::string& key, bool logError) {
    engine::Handle<engine::Transform> node;
    if (ActorModelBuilder* builder = _modelBuilder.Get();
        builder && builder->GetHardPoint(key, node, false, logError)) {
        return node;
    }
    return {};
}

engine::Handle<engine::Transform> Actor::FindNode(const std::string& name) const {
    return _modelBuilder ? _modelBuilder->FindNode(name) : engine::Handle<engine::Transform>();
}

int Actor::GetAttachmentID(const std::string& key) const {
    return _modelBuilder ? _modelBuilder->GetAttachmentID(key) : 0;
}

void Actor::HideAttchmentPoint(bool hide, const std::string& key) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->HideAttachment(hide, key);
    }
}

void Actor::HideAllAttachment(bool hide) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->HideAllAttachment(hide);
    }
}

void Actor::FilterAttachment(eRenderBody groupid, const FilterCallback& cb) {
    if (ActorModelBuilder* builder = _modelBuilder.Get()) {
        builder->FilterAttachment(groupid, cb);
    }
}

void Actor::SetModelRootUnVisible() {
    if (_modelRoot) {
        _modelRoot->GetNode().SetActive(false);
    }
}

int Actor::PlayEffect(const std::string& /*hangPoint*/, int /*effectID*/, bool /*attach*/) {
    // TODO(effects): GameEffectMgr.PlayEffect(effectID, 0, 0, eDestroy, none, pooled, eMid) at the body's
    // hard point (the model root when it lacks it, the actor's node for an empty name), parented when attach,
    // and return its handle
    return -1;
}

int Actor::PlayEffect(const std::string& /*hangPoint*/, int /*effectID*/, engine::Vector3 /*offset*/) {
    // TODO(effects): the same, always parented to the hard point (logging a missing one) at local `offset`
    return -1;
}

}  // namespace ActorSystem

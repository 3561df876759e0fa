/*
 * Gives an actor its visible body by passing requests on to an ActorModelBuilder, which sits on a
 * child node made in DidWake. Many requests go through ToBuilders, where the reach decides whether
 * this actor alone or also its mounts get them. Results come back through OnMainAssetLoaded and
 * OnAttachmentLoaded, which apply the stored layer, shadow and effect settings to the new slot and
 * then tell the listeners. OnRecycle unhooks the builder from the actor and OnRespawn hooks it up
 * again.
 */
#include "actor/model/actor.h"

#include <type_traits>

#include "actor/anim/actor_anim_control.h"
#include "actor/anim/expression_play.h"
#include "actor/model/forwarding.h"
#include "actor/uiview/follow_camera.h"
#include "camera/story/story_system.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace ActorSystem {

REGISTER_CLASS(ActorBase, engine::Component);
REGISTER_CLASS(Actor, ActorBase);

namespace {

using ActorAnimator::ActorAnimControl;

constexpr const char* kModelRootName = "modelRoot";
constexpr const char* kFollowCameraName = "FollowCamera";
/// Mounts below an actor that a walk visits at most: a loop in the chain must not hang it.
constexpr int kMaxMounts = 16;

}  // namespace

void ActorBase::SetBodyLoadCallback(OnAttachmentSlotLoadFinish body, OnAttachmentSlotLoadFinish part) {
    bodyChangeCallback = std::move(body);
    partChangeCallback = std::move(part);
}

void Actor::Describe(engine::Type<Actor>& type) {
    type.Field("m_rendererLOD", &Actor::m_rendererLOD);
}

// The rotation is recorded straight after creation, as the one ResetModelRootRotation returns to.
engine::Node& Actor::MakeModelRoot() {
    const engine::Handle<engine::Node> root = engine::Node::Create(kModelRootName, &GetNode());
    _modelRoot = &root->GetTransform();
    _modelRoot_rotation = _modelRoot->LocalRotation();
    return *root;
}

Actor::~Actor() {
    SetMountGameObjectActive(false);
}

// The callbacks are hooked up before _modelBuilder is set, so no load requested through this actor
// goes unheard. A detail level given earlier through SetRendererLOD was only stored and reaches
// the builder here.
void Actor::DidWake() {
    const engine::Handle<ActorModelBuilder> builder = MakeModelRoot().AddComponent<ActorModelBuilder>();
    HookBuilder(*builder);
    builder->SetRendererLOD(m_rendererLOD);
    _modelBuilder = builder;
}

void Actor::HookBuilder(ActorModelBuilder& builder) {
    builder.SetCallbacks({this, &Actor::OnMainAssetLoaded}, {this, &Actor::OnAttachmentLoaded});
}

// The callbacks are bound to this actor, so a load that ends after its destruction must no longer
// find them.
void Actor::WillDestroy() {
    ToBuilders(Reach::Self, [](ActorModelBuilder& builder) { builder.SetCallbacks({}, {}); });
    _modelBuilder = {};
}

void Actor::OnRecycle() {
    ToBuilders(Reach::Self, [](ActorModelBuilder& builder) {
        // Unhooked first, so nothing the builder reports while it recycles reaches this actor. The
        // builder itself stays for OnRespawn.
        builder.SetCallbacks({}, {});
        builder.OnRecycle();
    });
    // The body went back to the shared pool, where another creature may take it.
    actorAnim = {};
    bodyAsset = {};
    bodyTransform = {};
}

void Actor::OnRespawn() {
    ToBuilders(Reach::Self, [this](ActorModelBuilder& builder) { HookBuilder(builder); });
}

// An unknown id is logged and leaves the current body as it is.
void Actor::LoadMainAsset(int id, bool queueLoad) {
    if (const ConfigData::charModelInfo* row = ActorModelBuilder::GetBodyConfig(id)) {
        LoadMainAsset(*row, queueLoad);
    } else {
        engine::LogError("LoadMainAsset No Config Defined :{0}", id);
    }
}

void Actor::LoadMainAsset(const ConfigData::charModelInfo& config, bool queueLoad) {
    ToBuilders(Reach::Self, [&](ActorModelBuilder& builder) { builder.LoadMainAsset(config, queueLoad); });
}

void Actor::LoadAttachment(eBodyParts part, int id, bool queueLoad) {
    ToBuilders(Reach::Self, &ActorModelBuilder::LoadAttachment, part, id, queueLoad);
}

void Actor::RemoveAttachment(const std::string& key) {
    ToBuilders(Reach::Self, &ActorModelBuilder::RemoveAttachment, key);
}

void Actor::FlushLoadQueue() {
    ToBuilders(Reach::Self, &ActorModelBuilder::FlushLoadQueue);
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

// An empty handle drops the animator along with the body. A reused body may already carry an
// ActorAnimControl, so one is added only if needed, and its end-of-animation delegate is pointed
// at this actor's builder each time.
void Actor::SetMainAsset(engine::Handle<engine::Node> asset) {
    bodyAsset = asset;
    bodyTransform = asset ? &asset->GetTransform() : nullptr;
    if (!asset) {
        actorAnim = {};
        return;
    }
    asset->SetName(GetNode().Name());
    actorAnim = asset->GetOrAddComponent<ActorAnimControl>();
    ToBuilders(Reach::Self, [&](ActorModelBuilder& builder) {
        actorAnim->SetEndOfAnimationDelegate({&builder, &ActorModelBuilder::OnEndOFAnimation});
    });
}

void Actor::SetPreloadExtendAnimations(bool flag) {
    ToBuilders(Reach::Self, &ActorModelBuilder::SetPreloadExtendAnimations, flag);
}

void Actor::SetRendererLOD(int lod) {
    m_rendererLOD = lod;
    ToBuilders(Reach::Self, &ActorModelBuilder::SetRendererLOD, lod);
}

// A failed load changes nothing here and is not passed on. Only a new skeleton brings the face,
// pose and ridden mount back in line; the listener comes last and so finds all this done.
void Actor::OnMainAssetLoaded(AttachmentSlot& slot, bool changeSkeleton) {
    if (slot.HasError()) {
        return;
    }
    slot.SetupSlot(mMaskLayer, mCastShadow, mRecvShadow, mEffectQaulity);
    if (changeSkeleton) {
        SetMainAsset(slot.gameObject());
        if (CurrentFaceID > 0) {
            // ChangeFace skips the id it already has, so the field is zeroed first. With 3 stored,
            // it becomes 0, then 3 again, and the new body plays "2". SetMainAsset must come
            // before, since the face is looked up in bodyAsset.
            ChangeFace(std::exchange(CurrentFaceID, 0));
        }
        ResetAnimationPose();
        if (Actor* mount = mActiveMountActor.Get();
            mount && mount->_modelBuilder && mount->_modelBuilder->isMainSlotVaild()) {
            mount->SetAnimator(CurrentAnimationID(), false);
        }
    }
    bodyChangeCallback.CallIfSet(slot, changeSkeleton);
}

void Actor::OnAttachmentLoaded(AttachmentSlot& slot, bool changeSkeleton) {
    if (slot.HasError()) {
        return;
    }
    slot.SetupSlot(mMaskLayer, mCastShadow, mRecvShadow, mEffectQaulity);
    // The listener may destroy the slot or drop the builder, so the slot is tracked by a handle
    // and the builder is read only after the call.
    const engine::Handle<AttachmentSlot> alive(&slot);
    partChangeCallback.CallIfSet(slot, changeSkeleton);
    ActorModelBuilder* builder = _modelBuilder.Get();
    if (!alive || !builder || !changeSkeleton || slot.BodyPartID == eBodyParts::BODY) {
        return;
    }
    // A part with its own animator joins in with what the body plays.
    slot.SetRuntimeAnimatorController(builder->GetRunAnimatorCtrIndex());
    slot.SetActorAnimtorPose(builder->GetPoseID());
    slot.SetAnimator(builder->GetAnimationID(), false, 1, true);
}

// Visits this actor and then, by reach, the mounts below it: Ridden follows mActiveMountActor,
// Mounts follows mMountActor. The next link is read after the call, so a call that changes it
// changes the walk. Depth runs from 0 to 16, which is this actor and up to 16 mounts.
template <class Call>
void Actor::DownTheMounts(Reach reach, const Call& call) {
    Actor* actor = this;
    for (int depth = 0; actor && depth <= kMaxMounts; ++depth) {
        // A call that returns bool can end the walk early with false, as in SetLayerMask; the
        // result type is tested at compile time.
        if constexpr (std::is_same_v<std::invoke_result_t<const Call&, Actor&>, bool>) {
            if (!call(*actor)) {
                return;
            }
        } else {
            call(*actor);
        }
        switch (reach) {
            case Reach::Self:
                return;
            case Reach::Ridden:
                actor = actor->mActiveMountActor.Get();
                break;
            case Reach::Mounts:
                actor = actor->mMountActor.Get();
                break;
        }
    }
}

// A call without extra arguments that can take a bool after the builder is told whether that
// builder belongs to the starting actor: with a rider on one mount it gets true, then false. A
// one-bool method passed without its argument would also compile and receive this flag.
template <class Call, class... Args>
void Actor::ToBuilders(Reach reach, const Call& call, const Args&... args) {
    DownTheMounts(reach, [&](Actor& actor) {
        if constexpr (sizeof...(Args) == 0 && std::is_invocable_v<const Call&, ActorModelBuilder&, bool>) {
            ForwardTo(actor._modelBuilder, call, &actor == this);
        } else {
            ForwardTo(actor._modelBuilder, call, args...);
        }
    });
}

void Actor::RunAnimator(int animationID, bool leaveState, float speed) {
    // Only the rider forces the change.
    ToBuilders(Reach::Ridden, [&](ActorModelBuilder& builder, bool own) {
        builder.SetAnimator(animationID, leaveState, speed, own);
    });
}

// Outside a running story the request is dropped, not kept for later.
void Actor::RunStoryAnimator(int animationID, bool leaveState, float speed) {
    if (GameLogic::StorySystem::Instance().IsPlayStory()) {
        RunAnimator(animationID, leaveState, speed);
    }
}

// Here forceChange holds for the rider and the ridden mounts alike. Speed comes before leave,
// while the builder wants leave first; float and bool convert to each other, so a swapped pair can
// still compile.
void Actor::SetAnimator(int animationID, float speed, bool leave, bool forceChange) {
    ToBuilders(Reach::Ridden, [&](ActorModelBuilder& builder) {
        builder.SetAnimator(animationID, leave, speed, forceChange);
    });
}

void Actor::SetAnimator(int animationID, bool leaving) {
    ToBuilders(Reach::Ridden, [&](ActorModelBuilder& builder, bool own) {
        builder.SetAnimator(animationID, leaving, 1.0f, own);
    });
}

void Actor::SetAnimatorSpeed(float value) {
    ToBuilders(Reach::Ridden, &ActorModelBuilder::SetAnimatorSpeed, value);
}

void Actor::SetSpeed(float speed) {
    ToBuilders(Reach::Ridden, &ActorModelBuilder::SetSpeed, speed);
}

void Actor::SetLeave(bool leave) {
    ToBuilders(Reach::Ridden, &ActorModelBuilder::SetLeave, leave);
}

// Stops this actor alone, while the speed setters above also reach the ridden mounts.
void Actor::StopAnimator() {
    ToBuilders(Reach::Self, &ActorModelBuilder::StopAnimator);
}

void Actor::SetAnimationPose(int iPose, bool trigger, bool customSet) {
    ToBuilders(Reach::Self, [&](ActorModelBuilder& builder) {
        builder.SetActorAnimtorPose(iPose, customSet);
        if (trigger) {
            builder.SetTrigger();
        }
    });
}

void Actor::ResetAnimationPose() {
    ToBuilders(Reach::Self, &ActorModelBuilder::FlushActorAnimtorPose);
}

void Actor::SetActorIdleId(float id) {
    ToBuilders(Reach::Self, &ActorModelBuilder::SetActorIdle, id);
}

void Actor::SwitchToNormalAnimator(int AnimControlID) {
    ToBuilders(Reach::Self, &ActorModelBuilder::SetRuntimeAnimatorController, AnimControlID);
    ForwardTo(actorAnim, &ActorAnimControl::RestoreAnimationCullMode);
}

void Actor::SwitchToBornAnimator(int AnimControlID) {
    SwitchToAnimator(AnimControlID, engine::CullingMode::AlwaysAnimate);
}

void Actor::SwitchToAnimator(int AnimControlID, engine::CullingMode mode) {
    ToBuilders(Reach::Self, &ActorModelBuilder::SetRuntimeAnimatorController, AnimControlID);
    ForwardTo(actorAnim, &ActorAnimControl::SetAnimationCullMode, mode);
}

// Talks to the body's own control and not to the builder, unlike SwitchToAnimator. SetMainAsset
// provides that control, so a body must have arrived first.
void Actor::SetRuntimeAnimatorController(int RunTimeCtrlID) {
    ForwardTo(actorAnim, &ActorAnimControl::SetRuntimeAnimatorController, RunTimeCtrlID);
}

void Actor::SetAnimatorOverrideController(int AnimControlID) {
    ForwardTo(actorAnim, &ActorAnimControl::SetAnimatorOverrideController, AnimControlID);
}

void Actor::ResetAnimation() {
    ForwardTo(actorAnim, [](ActorAnimControl& control) {
        control.SetAnimationState(control.AnimationID(), control.LeaveState(), control.CurrentSpeed(), true);
    });
}

void Actor::RemoveAnimationID(int keyID) {
    ForwardTo(actorAnim, &ActorAnimControl::RemoveAnimationID, keyID);
}

void Actor::ReplaceAnimationID(int keyID, int valueID) {
    ForwardTo(actorAnim, &ActorAnimControl::ReplaceAnimationID, keyID, valueID);
}

// Asks the body's animator first; without one the builder's id stands in, and without a builder 0.
int Actor::CurrentAnimationID() const {
    if (actorAnim) {
        return actorAnim->AnimationID();
    }
    return ModelAniamtionID();
}

int Actor::ModelAniamtionID() const {
    return _modelBuilder ? _modelBuilder->GetAnimationID() : 0;
}

// Both 0 and -1 count as idle. Without an animator the answer is false, so false does not prove
// that something is playing.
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

// Face ids count from 1 and the names played from 0, so 1 plays "0"; id 0 is ignored. The id is
// stored before the body is checked: a face asked for too early is played by OnMainAssetLoaded
// when the body arrives.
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

// The flags and the matching layer are stored in each actor visited, because SetupSlot gives them
// to slots that load later.
void Actor::EnableShadow(bool cast, bool recv) {
    DownTheMounts(Reach::Mounts, [&](Actor& actor) {
        actor.mCastShadow = cast;
        actor.mRecvShadow = recv;
        ForwardTo(actor._modelBuilder, &ActorModelBuilder::EnableShadow, cast, recv);
        actor.mMaskLayer = cast ? SceneMap::SceneDefault::LAYER_SHADOWCAST : 0;
    });
}

// This actor's own stored flags stay untouched, so ResumeShadow can bring them back. The linked
// mounts go through EnableShadow, which does overwrite theirs; on resuming they get this actor's
// flags.
void Actor::DisableShadow() {
    ToBuilders(Reach::Self, &ActorModelBuilder::EnableShadow, false, false);
    ForwardTo(mMountActor, &Actor::EnableShadow, false, false);
}

void Actor::ResumeShadow() {
    ToBuilders(Reach::Self, &ActorModelBuilder::EnableShadow, mCastShadow, mRecvShadow);
    ForwardTo(mMountActor, &Actor::EnableShadow, mCastShadow, mRecvShadow);
}

void Actor::SetLayerMask(int layer) {
    // The walk ends at the first actor already on the layer.
    DownTheMounts(Reach::Mounts, [&](Actor& actor) {
        if (actor.mMaskLayer == layer) {
            return false;
        }
        actor.mMaskLayer = layer;
        ForwardTo(actor._modelBuilder, &ActorModelBuilder::SetMaskLayer, layer);
        return true;
    });
}

void Actor::ShowEffect(EffectQuality quality) {
    DownTheMounts(Reach::Mounts, [&](Actor& actor) {
        actor.mEffectQaulity = quality;
        ForwardTo(actor._modelBuilder, &ActorModelBuilder::ShowEffect, quality);
    });
}

// Creates the camera once, then reuses it and counts the users. Each call needs its own
// DisableFollowCamera: after two calls the count is 2, the first release leaves 1 and the camera
// on, the second switches it off. The latest texture replaces the one before.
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
    // Picks the layer by the same rule as EnableShadow, so the actor leaves the camera's layer for
    // the one its shadow setting asks for.
    SetLayerMask(mCastShadow ? SceneMap::SceneDefault::LAYER_SHADOWCAST : 0);
}

void Actor::ResetModelRootRotation() {
    if (_modelRoot) {
        _modelRoot->SetLocalRotation(_modelRoot_rotation);
    }
}

// An empty handle means that the point was not found or there is no builder, so callers must test
// it.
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
    ToBuilders(Reach::Self, &ActorModelBuilder::HideAttachment, hide, key);
}

void Actor::HideAllAttachment(bool hide) {
    ToBuilders(Reach::Self, &ActorModelBuilder::HideAllAttachment, hide);
}

void Actor::FilterAttachment(eRenderBody groupid, const FilterCallback& cb) {
    ToBuilders(Reach::Self, &ActorModelBuilder::FilterAttachment, groupid, cb);
}

// The actor's own node stays active. The builder sits on the model root, so its node goes inactive
// too.
void Actor::SetModelRootUnVisible() {
    if (_modelRoot) {
        _modelRoot->GetNode().SetActive(false);
    }
}

namespace {

engine::Handle<GameEffects::EffectObject> PlayPooledEffect(int effectID) {
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    return effects ? effects->PlayEffect(effectID, 0, 0, GameEffects::eParticleLifeEndEvent::eDestroy, {},
                                         true, GameEffects::GameEffectMgr::Priority::eMid)
                   : engine::Handle<GameEffects::EffectObject>();
}

}  // namespace

// Falls back step by step so that there is a transform in every case: the named point, then the
// model root, then the actor itself. An empty name without logging goes to the actor at once; with
// logging it is still looked up.
engine::Transform& Actor::EffectTarget(const std::string& hangPoint, bool logError) {
    if (hangPoint.empty() && !logError) {
        return GetTransform();
    }
    if (const engine::Handle<engine::Transform> point = GetAttachmentPoint(hangPoint, logError)) {
        return *point;
    }
    return _modelRoot ? *_modelRoot : GetTransform();
}

// An attached effect becomes a child of the target and moves with it; otherwise the position is
// copied once, and the effect does not follow when the actor walks on. A result of -1 means that
// no effect was played.
int Actor::PlayEffect(const std::string& hangPoint, int effectID, bool attach) {
    engine::Transform& target = EffectTarget(hangPoint, false);
    const engine::Handle<GameEffects::EffectObject> effect = PlayPooledEffect(effectID);
    if (!effect) {
        return -1;
    }
    if (attach) {
        effect->GetTransform().SetParent(&target, engine::Placement::KeepLocal);
    } else {
        effect->GetTransform().SetPosition(target.Position());
    }
    return effect->Handle();
}

// This overload attaches in every case and asks for a missing hang point to be logged. The offset
// is set after parenting because it counts from the parent: (0, 1, 0) lies along the target's own
// y axis, wherever that points.
int Actor::PlayEffect(const std::string& hangPoint, int effectID, engine::Vector3 offset) {
    engine::Transform& target = EffectTarget(hangPoint, true);
    const engine::Handle<GameEffects::EffectObject> effect = PlayPooledEffect(effectID);
    if (!effect) {
        return -1;
    }
    effect->GetTransform().SetParent(&target, engine::Placement::KeepLocal);
    effect->GetTransform().SetLocalPosition(offset);
    return effect->Handle();
}

}  // namespace ActorSystem

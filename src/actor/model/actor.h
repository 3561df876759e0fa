#pragma once

#include <string>

#include "actor/model/actor_model_builder.h"
#include "engine/render/shading/render_texture.h"
#include "engine/scene/component.h"

namespace ActorSystem {

class FollowCamera;

using OnMountSwitch = engine::Delegate<void()>;
using OnUnMountFinish = engine::Delegate<void()>;

/// The owner's side of an actor: the adopted body and the callbacks it hears.
class ActorBase : public engine::Component {
public:
    void SetBodyLoadCallback(OnAttachmentSlotLoadFinish body, OnAttachmentSlotLoadFinish part);
    engine::Handle<engine::Transform> GetBodyTransform() const { return bodyTransform; }
    void SetMountLoadCallBack(OnAttachmentSlotLoadFinish callBack) { mountCallBack = std::move(callBack); }
    void SetMountSwitchCallBack(OnMountSwitch callBack) { mountSwitchCallBack = std::move(callBack); }
    void SetUnMountallBack(OnUnMountFinish callBack) { unMountCallBack = std::move(callBack); }
    virtual void DespawnSelf(float /*delay*/) {}
    virtual void OnMoveSpeedChangedWhenMoving() {}

protected:
    engine::Handle<engine::Node> bodyAsset;
    engine::Handle<engine::Transform> bodyTransform;
    OnAttachmentSlotLoadFinish bodyChangeCallback;
    OnAttachmentSlotLoadFinish partChangeCallback;
    OnAttachmentSlotLoadFinish mountCallBack;
    OnMountSwitch mountSwitchCallBack;
    OnUnMountFinish unMountCallBack;
};

/// The model of one entity or UI figure, under its child "modelRoot": the one way to its body and parts, its
/// animators, face, shadows, layer, hard points and mount. A mount is a second actor on the same node.
class Actor : public ActorBase {
public:
    ~Actor() override;
    static void Describe(engine::Type<Actor>& type);

    /// When the entity goes back to its pool, and when it leaves it.
    void OnRecycle();
    void OnRespawn();

    void LoadMainAsset(int id, bool queueLoad);
    virtual void LoadMainAsset(const ConfigData::charModelInfo& config, bool queueLoad);
    void LoadAttachment(eBodyParts part, int id, bool queueLoad);
    void RemoveAttachment(const std::string& key);
    void FlushLoadQueue();
    bool IsLoadingBody() const;
    bool IsBodyReady() const;
    engine::Handle<engine::Node> mainAsset() const;
    /// Adopts a body object, giving it an animation control when it has none.
    void SetMainAsset(engine::Handle<engine::Node> asset);
    void SetPreloadExtendAnimations(bool flag);
    int rendererLOD() const { return m_rendererLOD; }
    void SetRendererLOD(int lod);
    engine::Handle<ActorModelBuilder> ModelBuilder() const { return _modelBuilder; }
    engine::Handle<ActorAnimator::ActorAnimControl> AnimControl() const { return actorAnim; }

    // Animators. (id, speed, leave, force) here, but (id, leave, speed, force) on the builder.
    void RunAnimator(int animationID, bool leaveState, float speed);
    void RunStoryAnimator(int animationID, bool leaveState, float speed);
    void SetAnimator(int animationID, float speed, bool leave, bool forceChange);
    void SetAnimator(int animationID, bool leaving);
    /// The builder's order by mistake: bool and float would convert without a word.
    void SetAnimator(int animationID, bool leave, float speed, bool forceChange) = delete;
    void SetAnimatorSpeed(float value);
    void SetSpeed(float speed);
    void SetLeave(bool leave);
    void StopAnimator();
    void SetAnimationPose(int iPose, bool trigger, bool customSet);
    void ResetAnimationPose();
    void SetActorIdleId(float id);
    void SwitchToNormalAnimator(int AnimControlID);
    void SwitchToBornAnimator(int AnimControlID);
    void SwitchToAnimator(int AnimControlID, engine::CullingMode mode);
    void SetRuntimeAnimatorController(int RunTimeCtrlID);
    void SetAnimatorOverrideController(int AnimControlID);
    void ResetAnimation();
    void RemoveAnimationID(int keyID);
    void ReplaceAnimationID(int keyID, int valueID);
    int CurrentAnimationID() const;
    int ModelAniamtionID() const;
    bool IsAnimationIdle() const;
    int CurrentAnimationPose() const;
    float HeightOffset() const;
    float GetSpeed() const;

    /// 1 to 8 plays expression FaceId - 1; 0, or the face already set, changes nothing.
    void ChangeFace(int FaceId);
    int CurrentFace() const { return CurrentFaceID; }

    void EnableShadow(bool cast, bool recv);
    void DisableShadow();
    void ResumeShadow();
    void SetLayerMask(int layer);
    int MaskLayer() const { return mMaskLayer; }
    void ShowEffect(EffectQuality quality);
    FollowCamera* SetFollowCameraRenderTexture(engine::Shared<engine::RenderTexture> render);
    void DisableFollowCamera();

    engine::Handle<engine::Transform> GetModelRoot() const { return _modelRoot; }
    void ResetModelRootRotation();
    engine::Handle<engine::Transform> GetAttachmentPoint(const std::string& key, bool logError);
    engine::Handle<engine::Transform> FindNode(const std::string& name) const;
    int GetAttachmentID(const std::string& key) const;
    void HideAttchmentPoint(bool hide, const std::string& key);
    void HideAllAttachment(bool hide);
    void FilterAttachment(eRenderBody groupid, const FilterCallback& cb);
    void SetModelRootUnVisible();
    /// The effect's handle, or -1.
    int PlayEffect(const std::string& hangPoint, int effectID, bool attach);
    int PlayEffect(const std::string& hangPoint, int effectID, engine::Vector3 offset);
    /// Where an effect on the model goes: the actor's node for no name without logging, else the hard point,
    /// else the model root.
    engine::Transform& EffectTarget(const std::string& hangPoint, bool logError);

    // Mounting.
    virtual void Mount(int id, bool queueLoad);
    virtual void UnMount(bool isImmediate);
    bool ShowMount(bool show);
    void SetVisible(bool visible) { ShowMount(visible); }
    engine::Handle<Actor> mountActor() const { return mMountActor; }
    engine::Handle<Actor> activeMountActor() const { return mActiveMountActor; }
    int MountID() const { return mMountID; }
    bool IsMountGameObjectActive() const { return m_isMountGameObjectActive; }

protected:
    void DidWake() override;
    void WillDestroy() override;
    void LateStep() override;
    /// The model root, with its rotation recorded.
    engine::Node& MakeModelRoot();
    void HookBuilder(ActorModelBuilder& builder);
    void OnMainAssetLoaded(AttachmentSlot& slot, bool changeSkeleton);
    void OnAttachmentLoaded(AttachmentSlot& slot, bool changeSkeleton);

    engine::Handle<ActorAnimator::ActorAnimControl> actorAnim;
    engine::Handle<ActorModelBuilder> _modelBuilder;
    engine::Handle<engine::Transform> _modelRoot;

private:
    /// Which actors a call reaches: this one alone, this one and the mounts that it rides, or this one and
    /// every mount below it, ridden or not.
    enum class Reach { Self, Ridden, Mounts };

    /// Calls `call(actor)` for each actor in reach, this one first; a call that gives false ends the walk.
    template <class Call>
    void DownTheMounts(Reach reach, const Call& call);
    /// Forwards to the builder of each actor in reach whose builder lives, as `ForwardTo` does. A callable
    /// that takes a bool after the builder learns whether the builder is this actor's own.
    template <class Call, class... Args>
    void ToBuilders(Reach reach, const Call& call, const Args&... args);
    void OnMountLoadFinish(AttachmentSlot& slot, bool changeSkeleton);
    void MountActor(Actor& mount);
    void Dismount(bool isImmediate);
    void SetMountGameObjectActive(bool active);

    engine::Handle<Actor> mMountActor;
    engine::Handle<Actor> mActiveMountActor;
    int mMountID = 0;
    bool m_isMountGameObjectActive = false;
    /// The actors whose m_isMountGameObjectActive is set, until they are freed. While it reads 0 the late
    /// steps of all actors have nothing to do, and leave their actors' fields untouched.
    static inline int s_riders = 0;
    bool IsShowMount = true;
    engine::Handle<engine::Transform> _mountHP;
    engine::Vector3 _beforeMountLocalPostion;
    int CurrentFaceID = 0;
    engine::Quaternion _modelRoot_rotation;
    engine::Handle<FollowCamera> mFollowCamera;
    int mCameraRefCount = 0;
    bool mCastShadow = false;
    bool mRecvShadow = false;
    int mMaskLayer = 0;
    EffectQuality mEffectQaulity = EffectQuality::eNone;
    int m_rendererLOD = -1;
};

}  // namespace ActorSystem

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actor/model/attachment_behavior.h"
#include "actor/model/body_parts.h"
#include "config/rows/looks/attachment.h"
#include "effects/effect_ptr.h"
#include "engine/base/delegate.h"
#include "resources/holders/asset_ref_loader.h"
#include "resources/spawning/game_object_spawner.h"

namespace ActorAnimator {
class ActorAnimControl;
}

namespace ConfigData {
struct shaderconfig;
}

namespace ActorSystem {

class ActorModelBuilder;
class AttachmentSlot;

enum class AttachmentState {
    eNone = 0,
    eLoading = 1,
    eLoadFinish = 2,
    eActive = 3,
    eInActive = 4,
    eHide = 5
};

using OnAttachmentSlotLoad = engine::Delegate<void(AttachmentSlot& slot)>;
using OnReparent = engine::Delegate<void(AttachmentSlot& slot)>;

/// One loadable piece of a model: the body or one part. It spawns the row's model object, a separate skin
/// mesh and a material, and once all have come tells its owner, who activates it. Its objects belong to the
/// pool "#Attachments"; the slot gives them back and never destroys them.
class AttachmentSlot final : public engine::Object, public IHardPointAccessor {
public:
    static constexpr const char* s_poolname = "#Attachments";
    /// Given an attached effect's object once its asset has loaded.
    using AttachedEffectLoadedDelegate = engine::Delegate<void(engine::Handle<engine::Node>)>;

    AttachmentSlot(ActorModelBuilder* actorBuilder, OnAttachmentSlotLoad cb, eBodyParts partID,
                   std::string name, bool isRenderEnable, int rendererLayer, int rendererLOD,
                   bool preloadExtendAnimations);
    ~AttachmentSlot() override;

    void StartLoad(const ConfigData::IAttachment* newconfig);
    void PreLoad(const ConfigData::IAttachment* newconfig);
    void CleanupLoading(bool force);
    void DestroyLoaded();

    void MarkActive(OnReparent reparentCallback);
    void BindMeshToBone(IHardPointAccessor& boneMap);
    /// Before the part moves to another body: its skins let go of the bones they hold in `skeleton`.
    void UnbindMeshFrom(const engine::Node& skeleton);
    void MarkHide();
    void MarkShow();
    void MarkInActive();
    void MarkRemoved();
    /// What the builder calls when it is recycled or destroyed. The state stays as it was.
    void Destroy();
    void DestroyEffects();

    int GetID() const { return attachmentConfig ? attachmentConfig->GetID() : 0; }
    engine::OptionalText GetHPName() const;
    engine::OptionalText GetHideOther() const;
    const ConfigData::IAttachment* Config() const { return attachmentConfig; }
    eRenderBody IsRenderBody() const;
    int PoseID() const;
    float HeightOffset() const;
    AttachmentState State() const { return state; }
    bool IsGameObjectReady() const { return isGameObjectReady; }
    /// What the present load fetches: a row of the previous row's bundle keeps the model object, and the skin
    /// and the material when their names are unchanged.
    bool NeedLoadModel() const { return mNeedLoadModel; }
    bool NeedLoadMesh() const { return mNeedLoadMesh; }
    bool NeedLoadMaterial() const { return mNeedLoadMaterial; }
    bool IsLoading() const { return mIsLoading; }
    bool HasError() const { return hasError; }
    /// What the part's level-of-detail component is given.
    int RendererLOD() const { return m_rendererLOD; }
    engine::Handle<engine::Node> gameObject() const { return m_gameObject; }
    engine::Handle<AttachmentBehavior> attachmentBehavior() const { return m_attachmentBehavior; }
    engine::Handle<ActorAnimator::ActorAnimControl> AnimControl() const;

    bool GetHardPoint(const std::string& name, engine::Handle<engine::Transform>& node, bool findAll,
                      bool logError) override;

    void SetupSlot(int layer, bool castShadow, bool recvShadow, EffectQuality quality);
    void EnableRunTimeShadow(bool cast, bool recv);
    void SetMaskLayer(int layer);
    void SetRendererEnable(bool enable);
    void ShowEffect(EffectQuality /*quality*/) {}
    void SetPreloadExtendAnimations(bool flag) { m_preloadExtendAnimations = flag; }
    void SetParent(engine::Handle<engine::Transform> /*parent*/);

    // Passed to the part's animation control, when it has one.
    void SetAnimator(int animationID, bool leave, float speed, bool forceChagne);
    void SetActorAnimtorPose(int pose);
    void SetRuntimeAnimatorController(int index);
    void SetInteger(int animationID);
    void SetSpeed(float speed);
    void SetAnimatorSpeed(float value);
    void StopAnimator();
    void SetTrigger();
    void SetLeave(bool flag);
    void SetIdle(float idleId);

    const std::string BodyPartName;
    const eBodyParts BodyPartID;
    bool enableLoadingEffect = false;
    AttachedEffectLoadedDelegate AttachedEffectLoadedCallback;

private:
    ActorModelBuilder* Builder() const;
    engine::Transform* BuilderTransform() const;
    bool DoneLoad();
    bool DonePreload();
    void SetModelObject(const engine::Values& args, engine::Handle<engine::Node> instance);
    void SetMeshObject(const engine::Values& args, engine::Handle<engine::Node> instance);
    void SetMaterial(const engine::Values& args, const engine::Shared<engine::Material>& material);
    void OnMaterialFailed();
    void OnPreloaded(const engine::Values& args, engine::Handle<engine::Node> instance);
    void OnShowDownloadEffect(bool flag);
    void RefreshProperty(engine::Node& inputGO, engine::Node* meshGO);
    void AttachEffects(engine::Node& inputGO, engine::Node& target);
    /// Where an effect of the row named by `node` hangs: a path under the model object, else a hang node's
    /// sub-part of that name, else the model object.
    static engine::Transform& EffectParent(engine::Node& inputGO, const engine::Node& target,
                                           const std::string& node);
    static void SetupShader(engine::Node& inputGO, const ConfigData::shaderconfig& sc);
    void RefreshAddPose();
    void RefreshRemovePose();
    /// Gives the model and the mesh object back, and forgets their behaviours.
    void GiveBackObjects();
    static void GiveBack(engine::Handle<engine::Node> object);
    void DropSpawners();

    engine::Handle<ActorModelBuilder> mModelBuilder;
    OnAttachmentSlotLoad FinishCallback;
    AttachmentState state = AttachmentState::eNone;
    const ConfigData::IAttachment* attachmentConfig = nullptr;
    const ConfigData::IAttachment* mLastAttachmengtCfg = nullptr;
    engine::Handle<engine::Node> mLoadedGameObject;
    engine::Handle<engine::Node> mLoadedMeshObject;
    engine::Shared<engine::Material> mLoadedMaterial;
    bool mIsLoading = false;
    bool mNeedLoadModel = false;
    bool mNeedLoadMesh = false;
    bool mNeedLoadMaterial = false;
    std::shared_ptr<Loaders::GameObjectSpawner> m_modelLoader;
    std::shared_ptr<Loaders::GameObjectSpawner> m_meshLoader;
    std::shared_ptr<Loaders::AssetRefMaterialLoader> m_materialLoader;
    bool hasError = false;
    int m_RendererLayer = 0;
    engine::Handle<engine::Node> m_gameObject;
    engine::Handle<engine::Node> m_meshObject;
    bool isGameObjectReady = false;
    int m_rendererLOD = 0;
    engine::Handle<AttachmentBehavior> m_attachmentBehavior;
    engine::Handle<AttachmentBehavior> mMeshAttachmentBehavior;
    bool mIsRenderEnable = true;
    bool hasAddPoseConfig = false;
    bool m_preloadExtendAnimations = false;
    /// The effects of the current row, while they live.
    std::vector<GameEffects::EffectPtr> attachedEffects;
    /// The placeholder shown while the model's bundle downloads; 0 when none.
    int m_loadingEffectHandle = 0;
};

}  // namespace ActorSystem

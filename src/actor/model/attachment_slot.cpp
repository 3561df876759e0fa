/*
 * Runs one body part of an actor through its life: loading, activation, hiding and return to the
 * pool. StartLoad works out which of model, skin mesh and material have changed and asks the
 * loaders for them; each arrival is stored as a loaded object and ends in DoneLoad, which reports
 * once through FinishCallback when nothing is missing. MarkActive then moves the loaded objects
 * into the active members, swapping out the old body. Queries and setters act on the active
 * model's behaviour, mostly only while isGameObjectReady is set. Callbacks can re-enter the slot
 * or end it, so members are often emptied before use and handles to the slot checked afterwards.
 */
#include "actor/model/attachment_slot.h"

#include "actor/anim/actor_anim_control.h"
#include "actor/model/actor_model_builder.h"
#include "actor/model/attachment_slot_cache_manager.h"
#include "actor/model/forwarding.h"
#include "config/models/common_config_model.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/render/meshes/primitives.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "graphics/detail/lod.h"
#include "scene/loading/scene_default.h"

namespace ActorSystem {
namespace {

using ActorAnimator::ActorAnimControl;
using engine::Handle;
using engine::Node;
using Loaders::eABLoadPriority;

/// Spawns the main asset of bundle `name` for `callback`, through `spawner`, which is made on the first call
/// with the pool `pool`.
void SpawnFor(std::shared_ptr<Loaders::GameObjectSpawner>& spawner, const std::string& pool,
              const std::string& name, Loaders::GameObjectSpawner::Callback callback) {
    // The pool name is given once, when the spawner is made; a later call with another `pool`
    // keeps the first name.
    if (!spawner) {
        spawner = std::make_shared<Loaders::GameObjectSpawner>();
        spawner->m_poolname = pool;
    }
    // Replaced on every call, because StartLoad and PreLoad share the mesh spawner but need
    // different callbacks.
    spawner->SetCallback(std::move(callback));
    // The callback may drop the slot's own pointer to the spawner.
    const std::shared_ptr<Loaders::GameObjectSpawner> held = spawner;
    held->SpawnGameObject(name, "", {name}, false, eABLoadPriority::eMid);
}

}  // namespace

AttachmentSlot::AttachmentSlot(ActorModelBuilder* actorBuilder, OnAttachmentSlotLoad cb, eBodyParts partID,
                               std::string name, bool isRenderEnable, int rendererLayer, int rendererLOD,
                               bool preloadExtendAnimations)
    : BodyPartName(std::move(name)),
      BodyPartID(partID),
      mModelBuilder(actorBuilder),
      FinishCallback(std::move(cb)),
      m_RendererLayer(rendererLayer),
      m_rendererLOD(rendererLOD),
      mIsRenderEnable(isRenderEnable),
      m_preloadExtendAnimations(preloadExtendAnimations) {}

// Returns no object to the pool by itself; Destroy does that and has to run first.
AttachmentSlot::~AttachmentSlot() = default;

// The builder is held through a handle, so it can be null here once the builder is gone. Callers
// test the result before each use.
ActorModelBuilder* AttachmentSlot::Builder() const {
    return mModelBuilder.Get();
}

engine::Transform* AttachmentSlot::BuilderTransform() const {
    ActorModelBuilder* builder = Builder();
    return builder ? &builder->GetTransform() : nullptr;
}

engine::OptionalText AttachmentSlot::GetHPName() const {
    return attachmentConfig ? attachmentConfig->GetHPName() : engine::OptionalText();
}

engine::OptionalText AttachmentSlot::GetHideOther() const {
    return attachmentConfig ? attachmentConfig->GetHideOther() : engine::OptionalText();
}

// Like PoseID and HeightOffset below, answers with a neutral value until a model is active, so
// callers need not know whether loading has finished.
eRenderBody AttachmentSlot::IsRenderBody() const {
    return isGameObjectReady && m_attachmentBehavior ? m_attachmentBehavior->IsRenderBody
                                                     : eRenderBody::eNone;
}

int AttachmentSlot::PoseID() const {
    return isGameObjectReady && m_attachmentBehavior ? m_attachmentBehavior->mPoseID : 0;
}

float AttachmentSlot::HeightOffset() const {
    return isGameObjectReady && m_attachmentBehavior ? m_attachmentBehavior->mHeightOffset : 0.0f;
}

// Empty unless the active model asks for animator control through _needControlAnimator, so a part
// without that flag gives no control even when its node carries the component.
engine::Handle<ActorAnimControl> AttachmentSlot::AnimControl() const {
    if (!m_attachmentBehavior || !m_attachmentBehavior->_needControlAnimator || !m_gameObject) {
        return {};
    }
    return m_gameObject->GetComponent<ActorAnimControl>();
}

// Begins a load of `newconfig`, which must not be null. The objects now active stay in place; they
// are replaced later, in MarkActive.
void AttachmentSlot::StartLoad(const ConfigData::IAttachment* newconfig) {
    state = AttachmentState::eLoading;
    hasError = false;
    mIsLoading = true;
    mLastAttachmengtCfg = attachmentConfig;
    const ConfigData::IAttachment* previous = attachmentConfig;
    attachmentConfig = newconfig;
    const std::string bundle = newconfig->GetABName();
    const std::string skin = newconfig->GetSkinName();
    const std::string material = newconfig->GetMatName();
    // All three flags are settled before the first loader starts. A loader may answer at once, and
    // DoneLoad would then take a part that was not yet flagged as not needed and finish too early.
    mNeedLoadMesh = !skin.empty();
    mNeedLoadMaterial = !material.empty();
    // The same model object is kept, and with it the skin and the material that have not changed.
    if (previous && previous->GetABName() == bundle) {
        // Going from bundle A, skin S, material M to bundle A, skin S, material N leaves only the
        // material flag set. Going to bundle B takes the other branch, where skin and material are
        // loaded again even if their names are equal, since the new model has neither.
        mNeedLoadModel = false;
        mNeedLoadMesh = mNeedLoadMesh && previous->GetSkinName() != skin;
        mNeedLoadMaterial = mNeedLoadMaterial && previous->GetMatName() != material;
    } else {
        mNeedLoadModel = true;
    }
    const Handle<AttachmentSlot> self(this);
    if (mNeedLoadMaterial) {
        if (!m_materialLoader) {
            m_materialLoader = std::make_shared<Loaders::AssetRefMaterialLoader>();
        }
        // Failure has its own callback, which ends in the same SetMaterial, so the load finishes
        // either way.
        m_materialLoader->LoadAsset(material, "", {this, &AttachmentSlot::SetMaterial}, {}, false,
                                    eABLoadPriority::eMid, {this, &AttachmentSlot::OnMaterialFailed});
    }
    // An answer given at once may run FinishCallback, which can destroy this slot or start another
    // load. `self` is tested first because the other conditions read members; the config test
    // stops this call from spawning for a config that is no longer current.
    if (self && mNeedLoadModel && attachmentConfig == newconfig) {
        if (!m_modelLoader) {
            m_modelLoader = std::make_shared<Loaders::GameObjectSpawner>();
            m_modelLoader->m_poolname = s_poolname;
            m_modelLoader->SetCallback({this, &AttachmentSlot::SetModelObject});
            if (enableLoadingEffect) {
                m_modelLoader->SetNeedDownloadCallback({this, &AttachmentSlot::OnShowDownloadEffect});
            }
        }
        // A local copy keeps the spawner alive during the call, since a callback that reaches
        // DropSpawners resets the member.
        const std::shared_ptr<Loaders::GameObjectSpawner> spawner = m_modelLoader;
        spawner->SpawnGameObject(bundle, "", {bundle}, true, eABLoadPriority::eMid);
    }
    if (self && mNeedLoadMesh && attachmentConfig == newconfig) {
        SpawnFor(m_meshLoader, s_poolname, skin, {this, &AttachmentSlot::SetMeshObject});
    }
    // When nothing had to be fetched, no callback will come, and this check is what finishes the
    // load. If a callback has finished it already, mIsLoading is false and the check does nothing.
    if (self && attachmentConfig == newconfig) {
        DoneLoad();
    }
}

// Fetches only the model and the skin mesh; the material takes no part. The comparison with the
// previous config follows the same rule as in StartLoad.
void AttachmentSlot::PreLoad(const ConfigData::IAttachment* newconfig) {
    state = AttachmentState::eLoading;
    hasError = false;
    mIsLoading = true;
    const ConfigData::IAttachment* previous = attachmentConfig;
    mLastAttachmengtCfg = previous;
    attachmentConfig = newconfig;
    const std::string bundle = newconfig->GetABName();
    const std::string skin = newconfig->GetSkinName();
    mNeedLoadMaterial = false;
    if (previous && previous->GetABName() == bundle) {
        mNeedLoadModel = false;
        mNeedLoadMesh = !skin.empty() && previous->GetSkinName() != skin;
    } else {
        mNeedLoadModel = true;
        mNeedLoadMesh = !skin.empty();
    }
    const Handle<AttachmentSlot> self(this);
    if (mNeedLoadModel) {
        SpawnFor(m_modelLoader, s_poolname, bundle, {this, &AttachmentSlot::OnPreloaded});
    }
    if (self && mNeedLoadMesh) {
        SpawnFor(m_meshLoader, s_poolname, skin, {this, &AttachmentSlot::OnPreloaded});
    }
    if (self) {
        DonePreload();
    }
}

void AttachmentSlot::OnPreloaded(const engine::Values& args, Handle<Node> instance) {
    if (instance) {
        // The template is recorded under the first argument if that is a string, and under an
        // empty name otherwise.
        if (const Handle<AttachmentSlotCacheManager> cache = AttachmentSlotCacheManager::Instane()) {
            cache->AddPrefab(
                args.empty() || !args[0].Is<std::string>() ? std::string() : args[0].As<std::string>(),
                instance);
        }
    }
    // The pool keeps the template; the instance itself goes back to it.
    GiveBack(instance);
    DonePreload();
}

bool AttachmentSlot::DonePreload() {
    if ((mNeedLoadModel && !mLoadedGameObject) || (mNeedLoadMesh && !mLoadedMeshObject)) {
        return false;
    }
    mLoadedMaterial = nullptr;
    state = AttachmentState::eLoadFinish;
    FinishCallback.CallIfSet(*this);
    return true;
}

void AttachmentSlot::SetModelObject(const engine::Values& /*args*/, Handle<Node> instance) {
    // An object that arrives after the load has ended or was cancelled has no owner here, so it
    // goes straight back to the pool.
    if (!mIsLoading || !instance) {
        GiveBack(instance);
        return;
    }
    mLoadedGameObject = instance;
    engine::Transform* parent = BuilderTransform();
    // A config that names a hard point overrides the builder's own transform as the parent. If the
    // point is not found, `parent` becomes null and the object keeps the parent it came with.
    if (const engine::OptionalText point = GetHPName(); point && !point->empty()) {
        engine::Handle<engine::Transform> found;
        ActorModelBuilder* builder = Builder();
        parent = builder && builder->GetHardPoint(*point, found, false, true) ? found.Get() : nullptr;
    }
    if (parent) {
        instance->GetTransform().SetParent(parent, engine::Placement::KeepLocal);
    }
    // A model that is here before its mesh or material is switched off, so that no half-dressed
    // part is seen; DoneLoad switches it on again. When DoneLoad returns true no member is read
    // afterwards, because FinishCallback may have ended the slot.
    if (!DoneLoad() && mLoadedGameObject && mLoadedGameObject->ActiveSelf()) {
        mLoadedGameObject->SetActive(false);
    }
}

void AttachmentSlot::SetMeshObject(const engine::Values& /*args*/, Handle<Node> instance) {
    if (!mIsLoading || !instance) {
        GiveBack(instance);
        return;
    }
    mLoadedMeshObject = instance;
    // Only a provisional parent: MarkActive moves the mesh under the model once both are in use.
    if (engine::Transform* parent = BuilderTransform()) {
        instance->GetTransform().SetParent(parent, engine::Placement::KeepLocal);
    }
    if (!DoneLoad() && mLoadedMeshObject && mLoadedMeshObject->ActiveSelf()) {
        mLoadedMeshObject->SetActive(false);
    }
}

void AttachmentSlot::SetMaterial(const engine::Values& /*args*/,
                                 const engine::Shared<engine::Material>& material) {
    if (!mIsLoading) {
        return;
    }
    if (material) {
        mLoadedMaterial = material;
    } else {
        // The load still completes, with a plain red material in place of the real one and
        // hasError set for whoever handles FinishCallback.
        hasError = true;
        mLoadedMaterial = engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Common/Color"));
        mLoadedMaterial->SetColor("_Color", {1, 0, 0, 1});
    }
    DoneLoad();
}

void AttachmentSlot::OnMaterialFailed() {
    // A material that cannot be had finishes the load in error, as an empty one does.
    SetMaterial({}, nullptr);
}

// Called after every arrival and once at the end of StartLoad; returns true only for the call that
// completes the load. With model and material needed, the model's arrival gives false, and the
// material's then gives true and reports.
bool AttachmentSlot::DoneLoad() {
    // A load that was reported already is not reported again by a late check.
    if (!mIsLoading) {
        return false;
    }
    if ((mNeedLoadModel && !mLoadedGameObject) || (mNeedLoadMaterial && !mLoadedMaterial) ||
        (mNeedLoadMesh && !mLoadedMeshObject)) {
        return false;
    }
    // Undoes the deactivation done by SetModelObject when the model came before the rest.
    if (mLoadedGameObject && !mLoadedGameObject->ActiveSelf()) {
        mLoadedGameObject->SetActive(true);
    }
    if (mNeedLoadMesh && mLoadedMeshObject && !mLoadedMeshObject->ActiveSelf()) {
        mLoadedMeshObject->SetActive(true);
    }
    // The level of detail belongs to what this load brought: the mesh, or else the model.
    const engine::Handle<engine::Node> detailed =
        mNeedLoadMesh ? mLoadedMeshObject
                      : (mNeedLoadModel ? mLoadedGameObject : engine::Handle<engine::Node>());
    if (detailed) {
        if (const engine::Handle<GameLogic::LODBase> lod = detailed->GetComponent<GameLogic::LODBase>()) {
            lod->SetLOD(m_rendererLOD);
        }
    }
    // State is settled before the callback, which may start the next load on this slot. Nothing
    // may touch a member after the call, since the slot can be gone by then.
    mIsLoading = false;
    state = AttachmentState::eLoadFinish;
    FinishCallback.CallIfSet(*this);
    return true;
}

// Shows or stops the placeholder effect played during a download. A handle of 0 means that none is
// playing, which also keeps a repeated `true` from starting a second one.
void AttachmentSlot::OnShowDownloadEffect(bool flag) {
    using GameEffects::GameEffectMgr;
    const engine::Handle<GameEffectMgr> effects = GameEffectMgr::Instance();
    if (!flag) {
        if (m_loadingEffectHandle >= 1) {
            if (effects) {
                effects->StopEffect(m_loadingEffectHandle);
            }
            m_loadingEffectHandle = 0;
        }
        return;
    }
    if (m_loadingEffectHandle != 0 || !attachmentConfig || !effects) {
        return;
    }
    using SceneMap::SceneDefault;
    const int layer = m_RendererLayer;
    const bool inWindow = layer == SceneDefault::LAYER_3DGUI || layer == SceneDefault::LAYER_UI3D_SHOWCASE0 ||
                          layer == SceneDefault::LAYER_UI3D_SHOWCASE1 ||
                          layer == SceneDefault::LAYER_UI3D_SHOWCASE3;
    // The layer picks the list: on LAYER_3DGUI the GUI list is read, on a layer outside the four
    // tested the scene list. Only the first id is played, so a list of 7 and 8 plays 7, and an
    // empty list plays nothing.
    const std::span<const int> placeholders =
        inWindow ? attachmentConfig->GetGUIPlaceHolder() : attachmentConfig->GetScenePlaceHolder();
    if (placeholders.empty()) {
        return;
    }
    const engine::Handle<GameEffects::EffectObject> effect = effects->PlayEffect(
        placeholders.front(), GameEffectMgr::DefaultEffectLODLevel, layer,
        GameEffects::eParticleLifeEndEvent::eDestroy, {}, true, GameEffectMgr::Priority::eMid);
    if (!effect) {
        return;
    }
    m_loadingEffectHandle = effect->Handle();
    if (engine::Transform* builder = BuilderTransform()) {
        effect->GetTransform().SetParent(builder, engine::Placement::KeepLocal);
    }
}

void AttachmentSlot::DestroyLoaded() {
    // The member is emptied before the object is given back, so code that re-enters the slot
    // meanwhile cannot find or return the same object twice.
    GiveBack(std::exchange(mLoadedGameObject, {}));
    GiveBack(std::exchange(mLoadedMeshObject, {}));
    mLoadedMaterial = nullptr;
    OnShowDownloadEffect(false);
}

// Accepts a null handle, so callers can pass an exchanged member without testing it.
void AttachmentSlot::GiveBack(Handle<Node> object) {
    if (!object) {
        return;
    }
    if (const engine::Handle<PoolSystem::PooledAssetBase> pooled =
            object->GetComponent<PoolSystem::PooledAssetBase>()) {
        // An animator stopped in this life runs in the next. Enabled while the object is still active, it is
        // reset by the pool's deactivation, state and parameters.
        if (const engine::Handle<engine::Animator> animator = object->GetComponent<engine::Animator>();
            animator && !animator->Enabled()) {
            animator->SetEnabled(true);
        }
        pooled->Despawn();
    } else {
        // An error capsule has no pool to go back to.
        engine::Destroy(object);
    }
}

void AttachmentSlot::DropSpawners() {
    if (m_modelLoader) {
        m_modelLoader->Destroy();
        m_modelLoader.reset();
    }
    if (m_meshLoader) {
        m_meshLoader->Destroy();
        m_meshLoader.reset();
    }
}

// Without `force` this cancels only a load that is still running and leaves a finished one alone.
// With `force` it also drops loaded objects that MarkActive has not taken yet. Active objects are
// not touched in either case.
void AttachmentSlot::CleanupLoading(bool force) {
    if (!force) {
        if (!mIsLoading) {
            return;
        }
        mIsLoading = false;
    }
    DestroyLoaded();
    DropSpawners();
    // The material loader is kept for the next load, unlike the spawners, which are made anew.
    if (m_materialLoader) {
        m_materialLoader->OnDespawn();
    }
    mIsLoading = false;
    state = AttachmentState::eNone;
    // With no previous config, the next StartLoad fetches the model again even for the same
    // bundle.
    attachmentConfig = nullptr;
}

// Puts the loaded objects into use. It handles a new model, a new mesh on the model already there,
// both together, or neither, in which case only the properties are refreshed. `reparentCallback`
// may be empty, and is called only when an old model is being replaced.
void AttachmentSlot::MarkActive(OnReparent reparentCallback) {
    // Effects hang on the old model or its nodes, so they go before that model is returned to the
    // pool.
    DestroyEffects();
    if (const Handle<Node> arrived = std::exchange(mLoadedGameObject, {})) {
        const Handle<AttachmentBehavior> behaviour = arrived->GetComponent<AttachmentBehavior>();
        if (behaviour) {
            // The name cache has to be filled before `reparentCallback`, since the other parts
            // look up their hard points on this model through the slot.
            behaviour->CacheChildTransform();
        }
        if (m_attachmentBehavior || m_gameObject) {
            if (mMeshAttachmentBehavior && m_attachmentBehavior) {
                // BindMeshToBone copied the mesh's renderers into this list. It is cleared before
                // the mesh goes back, so that the old model does not return to the pool listing
                // renderers that belong to another object.
                m_attachmentBehavior->RendererArray.clear();
                GiveBack(std::exchange(m_meshObject, {}));
                mMeshAttachmentBehavior = {};
            }
            if (reparentCallback) {
                // The other parts move onto the new body while the old one still stands.
                const Handle<AttachmentBehavior> old_behaviour = m_attachmentBehavior;
                const Handle<Node> old_object = m_gameObject;
                m_attachmentBehavior = behaviour;
                m_gameObject = arrived;
                // GetHardPoint answers only while this flag is set, so it is raised for the
                // callback, with the new model swapped in for the old one.
                isGameObjectReady = true;
                reparentCallback(*this);
                isGameObjectReady = false;
                // The old model is put back because the steps below still need it: the pose is
                // removed by its mPriority, and its relation nodes are reset before it is given
                // back.
                m_attachmentBehavior = old_behaviour;
                m_gameObject = old_object;
            }
            RefreshRemovePose();
            if (m_attachmentBehavior) {
                m_attachmentBehavior->ResetRelationNode();
            }
            GiveBack(std::exchange(m_gameObject, {}));
            m_attachmentBehavior = {};
        }
        m_gameObject = arrived;
        m_attachmentBehavior = behaviour;
        // Carries over a SetRendererEnable(false) that was called before this model arrived.
        if (!mIsRenderEnable && behaviour) {
            behaviour->SetRendererEnable(false);
        }
        if (behaviour && behaviour->_needControlAnimator) {
            if (m_preloadExtendAnimations) {
                ForwardTo(AnimControl(), &ActorAnimControl::PreloadExtendAnimations);
            }
            if (ActorModelBuilder* builder = Builder()) {
                builder->AddAnimatorSlot(*this);
            }
        }
        // Needs m_attachmentBehavior to be the new one already, as priority, pose and height are
        // read from it.
        RefreshAddPose();
    }
    // A new mesh replaces only the old mesh; the model under it may be the one that was active
    // before.
    if (const Handle<Node> mesh = std::exchange(mLoadedMeshObject, {})) {
        GiveBack(std::exchange(m_meshObject, {}));
        m_meshObject = mesh;
        mMeshAttachmentBehavior = mesh->GetComponent<AttachmentBehavior>();
        if (!mMeshAttachmentBehavior) {
            engine::LogError("模型必须挂载脚本 AttachmentBehavior on {0}", mesh->Name());
        }
        if (m_gameObject) {
            mesh->GetTransform().SetParent(&m_gameObject->GetTransform(), engine::Placement::KeepLocal);
        }
        if (m_gameObject) {
            RefreshProperty(*m_gameObject, mesh.Get());
        }
        state = AttachmentState::eActive;
        // Has to precede the binding below, which looks up the bones through this slot's own
        // GetHardPoint and would find none while the flag is off.
        isGameObjectReady = true;
        if (mMeshAttachmentBehavior) {
            mMeshAttachmentBehavior->BindMeshToBone(*this);
        }
        return;
    }
    if (m_gameObject) {
        RefreshProperty(*m_gameObject, nullptr);
    }
    state = AttachmentState::eActive;
    // A slot with no model becomes eActive all the same, but the flag stays false and its queries
    // keep their neutral answers.
    isGameObjectReady = static_cast<bool>(m_gameObject);
}

void AttachmentSlot::BindMeshToBone(IHardPointAccessor& boneMap) {
    if (mMeshAttachmentBehavior) {
        // Outside BODY the call goes to BindMeshToGameObject, which does nothing in the base
        // behaviour, while a skinned one binds by bone name in both cases.
        if (BodyPartID == eBodyParts::BODY) {
            mMeshAttachmentBehavior->BindMeshToBone(boneMap);
        } else {
            mMeshAttachmentBehavior->BindMeshToGameObject(boneMap);
        }
        if (m_attachmentBehavior) {
            // Setters such as SetMaskLayer and EnableRunTimeShadow address the model's behaviour
            // alone, so it takes over the mesh's renderer list.
            m_attachmentBehavior->RendererArray = mMeshAttachmentBehavior->RendererArray;
        }
    } else if (m_attachmentBehavior) {
        m_attachmentBehavior->BindMeshToBone(boneMap);
    }
}

// Both behaviours are asked, since either the model or the separate mesh may hold bones of
// `skeleton`.
void AttachmentSlot::UnbindMeshFrom(const engine::Node& skeleton) {
    for (const Handle<AttachmentBehavior>& behaviour : {m_attachmentBehavior, mMeshAttachmentBehavior}) {
        if (behaviour) {
            behaviour->UnbindFrom(skeleton);
        }
    }
}

// Material and shader values go to the mesh when there is one, otherwise to the model. Position,
// rotation and scale always go to the model, `inputGO`.
void AttachmentSlot::RefreshProperty(Node& inputGO, Node* meshGO) {
    Node& target = meshGO ? *meshGO : inputGO;
    if (mLoadedMaterial) {
        const Handle<AttachmentBehavior> behaviour = target.GetComponent<AttachmentBehavior>();
        if (!behaviour) {
            engine::LogWarning("RefreshProperty no AttachmentBehavior found");
            // The material is used up here, so a later refresh without a new one leaves the
            // renderers alone. This early return also skips shader, placement and effects.
            mLoadedMaterial = nullptr;
            return;
        }
        for (const Handle<engine::Renderer>& renderer : behaviour->RendererArray) {
            if (renderer) {
                renderer->SetSharedMaterial(mLoadedMaterial);
            }
        }
        mLoadedMaterial = nullptr;
    }
    if (const std::string& shader = attachmentConfig ? attachmentConfig->GetShaderName() : std::string();
        !shader.empty()) {
        if (const ConfigData::shaderconfig* row = ConfigData::CommonConfigModel::GetShader(shader)) {
            // Follows the material step, because the values are written into the material the
            // renderer then holds; a later assignment would replace it.
            SetupShader(target, *row);
        }
    }
    if (!attachmentConfig) {
        return;
    }
    engine::Transform& transform = inputGO.GetTransform();
    // Reads three entries without a check, so each caller tests the size first. A scale list of 2,
    // 2, 1 is applied; a list of 2, 2 leaves the scale as it is, and entries past the third are
    // ignored.
    const auto three = [](std::span<const float> list) { return engine::Vector3(list[0], list[1], list[2]); };
    if (attachmentConfig->GetPosition().size() >= 3) {
        transform.SetLocalPosition(three(attachmentConfig->GetPosition()));
    }
    if (attachmentConfig->GetRotation().size() >= 3) {
        transform.SetLocalEulerAngles(three(attachmentConfig->GetRotation()));
    }
    if (attachmentConfig->GetScale().size() >= 3) {
        transform.SetLocalScale(three(attachmentConfig->GetScale()));
    }
    AttachEffects(inputGO, target);
}

// Expects a non-null attachmentConfig, which RefreshProperty has checked.
void AttachmentSlot::AttachEffects(Node& inputGO, Node& target) {
    const std::span<const ConfigData::strIntData> list = attachmentConfig->GetEffects();
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    if (list.empty() || !effects) {
        return;
    }
    // Only forgets the pointers. MarkActive has ended the earlier effects through DestroyEffects
    // before it comes here.
    attachedEffects.clear();
    const engine::Handle<AttachmentSlot> self(this);
    for (const ConfigData::strIntData& entry : list) {
        const engine::Handle<GameEffects::EffectObject> effect =
            effects->ShowEffect(entry.ival, GameEffects::GameEffectMgr::DefaultEffectLODLevel,
                                m_RendererLayer, GameEffects::eParticleLifeEndEvent::eDestroy, {});
        // Showing may load the template, and its callbacks may end this slot's row.
        if (!self || !effect) {
            return;
        }
        effect->GetTransform().SetParent(&EffectParent(inputGO, target, entry.sval),
                                         engine::Placement::KeepLocal);
        attachedEffects.push_back(effect->ThisWeakPtr());
        // An effect whose object exists already is reported at once; otherwise the report waits
        // for its load. That may be after the slot has ended, so the action holds a handle and
        // tests it.
        if (const Handle<Node> clone = effect->Clone()) {
            AttachedEffectLoadedCallback.CallIfSet(clone);
            if (!self) {
                return;
            }
        } else {
            effect->onAssetLoadFinishAction = [self](Handle<Node> loaded) {
                if (self) {
                    self->AttachedEffectLoadedCallback.CallIfSet(loaded);
                }
            };
        }
    }
}

// Always yields a transform: a node of that name found from the model, else a hang node's sub-part
// of that name, else the model itself. An unknown name therefore puts the effect on the model's
// root.
engine::Transform& AttachmentSlot::EffectParent(Node& inputGO, const Node& target, const std::string& node) {
    if (node.empty()) {
        return inputGO.GetTransform();
    }
    if (const Handle<Node> child = inputGO.FindChild(node)) {
        return child->GetTransform();
    }
    if (const Handle<AttachmentBehavior> part = target.GetComponent<AttachmentBehavior>()) {
        for (const HangNode& hang : part->_hangNodes) {
            if (hang._attachment && hang._attachment->GetNode().Name() == node) {
                return hang._attachment->GetTransform();
            }
        }
    }
    return inputGO.GetTransform();
}

void AttachmentSlot::SetupShader(Node& inputGO, const ConfigData::shaderconfig& sc) {
    const Handle<AttachmentBehavior> behaviour = inputGO.GetComponent<AttachmentBehavior>();
    if (!behaviour) {
        engine::LogWarning("SetupShader no AttachmentBehavior found");
        return;
    }
    for (const Handle<engine::Renderer>& renderer : behaviour->RendererArray) {
        if (!renderer) {
            continue;
        }
        // Values go into the renderer's own material, so that other users of the shared one are
        // not recoloured.
        const engine::Shared<engine::Material> material = renderer->OwnMaterial();
        for (const ConfigData::shaderconfig_color& color : sc.colors) {
            material->SetColor(engine::PropertyId(color.hash), color.color);
        }
        for (const ConfigData::shaderconfig_floats& value : sc.floats) {
            material->SetFloat(engine::PropertyId(value.hash), value.value);
        }
    }
}

// hasAddPoseConfig pairs each added pose with one removal: a second call while it is set does
// nothing, so MarkShow on a visible part does not add the pose twice. The animator is updated only
// when the pose manager returns true.
void AttachmentSlot::RefreshAddPose() {
    ActorModelBuilder* builder = Builder();
    if (hasAddPoseConfig || !m_attachmentBehavior || !builder) {
        return;
    }
    hasAddPoseConfig = true;
    const AttachmentBehavior& part = *m_attachmentBehavior;
    if (builder->PoseManager().AddPose(part.mPriority, part.mPoseID, part.mHeightOffset)) {
        builder->FlushActorAnimtorPose();
    }
}

// Removes by the priority of the current behaviour, so it has to run before that behaviour is
// replaced or cleared. The flag drops even if the builder is gone.
void AttachmentSlot::RefreshRemovePose() {
    ActorModelBuilder* builder = Builder();
    if (!hasAddPoseConfig) {
        return;
    }
    hasAddPoseConfig = false;
    if (builder && m_attachmentBehavior &&
        builder->PoseManager().RemovePose(m_attachmentBehavior->mPriority)) {
        builder->FlushActorAnimtorPose();
    }
}

void AttachmentSlot::DestroyEffects() {
    // Destroying may call back into this slot: walk a list of our own.
    for (const GameEffects::EffectPtr& effect : std::exchange(attachedEffects, {})) {
        if (const engine::Handle<GameEffects::EffectObjectBase> live = effect.Object()) {
            live->DestroyEffect();
        }
    }
}

void AttachmentSlot::MarkInActive() {
    // Sets state to eNone and clears the config, which is why eInActive is assigned only
    // afterwards.
    CleanupLoading(true);
    DestroyEffects();
    state = AttachmentState::eInActive;
    // The pose goes before GiveBackObjects, which clears the behaviour whose priority is needed.
    if (m_attachmentBehavior) {
        RefreshRemovePose();
    }
    GiveBackObjects();
}

void AttachmentSlot::MarkRemoved() {
    // Done first, because MarkInActive clears the behaviour that says whether the slot was
    // registered as an animator slot.
    if (m_attachmentBehavior && m_attachmentBehavior->_needControlAnimator) {
        if (ActorModelBuilder* builder = Builder()) {
            builder->RemoveAnimatorSlot(*this);
        }
    }
    MarkInActive();
    state = AttachmentState::eNone;
    attachmentConfig = nullptr;
}

// Keeps the objects and the config, so MarkShow can bring the part back without a load. A hidden
// part gives up its pose; in any state but eActive the call does nothing.
void AttachmentSlot::MarkHide() {
    if (state != AttachmentState::eActive) {
        return;
    }
    RefreshRemovePose();
    state = AttachmentState::eHide;
    if (m_attachmentBehavior) {
        m_attachmentBehavior->SetActiveObj(false);
    } else if (m_gameObject) {
        m_gameObject->SetActive(false);
    }
}

void AttachmentSlot::MarkShow() {
    if (state != AttachmentState::eActive && state != AttachmentState::eHide) {
        return;
    }
    state = AttachmentState::eActive;
    if (m_attachmentBehavior) {
        m_attachmentBehavior->SetActiveObj(true);
    } else if (m_gameObject) {
        m_gameObject->SetActive(true);
    }
    // Restores the pose that MarkHide removed; for a part that was visible already, the flag makes
    // this a no-op.
    RefreshAddPose();
}

// Final teardown. Here the material loader is dropped as well, whereas CleanupLoading keeps it for
// reuse.
void AttachmentSlot::Destroy() {
    DestroyEffects();
    DestroyLoaded();
    DropSpawners();
    if (m_materialLoader) {
        m_materialLoader->Clear();
        m_materialLoader.reset();
    }
    // The pose goes with the part, without replaying it, so that a pooled creature does not keep the pose of
    // its last life.
    if (std::exchange(hasAddPoseConfig, false) && m_attachmentBehavior) {
        if (ActorModelBuilder* builder = Builder()) {
            builder->PoseManager().RemovePose(m_attachmentBehavior->mPriority);
        }
    }
    GiveBackObjects();
}

// Returns the active objects and leaves the slot empty. It is harmless on a slot that never had a
// model, since each step accepts an empty handle.
void AttachmentSlot::GiveBackObjects() {
    if (m_attachmentBehavior) {
        m_attachmentBehavior->ResetRelationNode();
    }
    GiveBack(std::exchange(m_gameObject, {}));
    GiveBack(std::exchange(m_meshObject, {}));
    m_attachmentBehavior = {};
    mMeshAttachmentBehavior = {};
    isGameObjectReady = false;
}

// Lets the slot itself serve as the bone source for its mesh. `node` is emptied when no model is
// ready, and a missing name is not logged, whatever the caller passed.
bool AttachmentSlot::GetHardPoint(const std::string& name, engine::Handle<engine::Transform>& node,
                                  bool /*findAll*/, bool /*logError*/) {
    if (!isGameObjectReady || !m_attachmentBehavior) {
        node = {};
        return false;
    }
    return m_attachmentBehavior->GetHardPoint(name, node, false);
}

void AttachmentSlot::SetupSlot(int layer, bool castShadow, bool recvShadow, EffectQuality /*quality*/) {
    if (isGameObjectReady && m_attachmentBehavior) {
        m_attachmentBehavior->EnableShadow(castShadow, recvShadow);
        m_attachmentBehavior->SetRendererLayer(layer);
    }
}

void AttachmentSlot::EnableRunTimeShadow(bool cast, bool recv) {
    if (isGameObjectReady && m_attachmentBehavior) {
        m_attachmentBehavior->EnableShadow(cast, recv);
    }
}

void AttachmentSlot::SetMaskLayer(int layer) {
    // Stored even with no model ready, because effects shown later, the download placeholder among
    // them, are created on this layer.
    m_RendererLayer = layer;
    if (isGameObjectReady && m_attachmentBehavior) {
        m_attachmentBehavior->SetRendererLayer(layer);
    }
}

void AttachmentSlot::SetRendererEnable(bool enable) {
    // Remembered for a model that is still loading; MarkActive applies it on arrival.
    mIsRenderEnable = enable;
    if (isGameObjectReady && m_attachmentBehavior) {
        m_attachmentBehavior->SetRendererEnable(enable);
    }
}

void AttachmentSlot::SetParent(engine::Handle<engine::Transform> /*parent*/) {
    if (m_attachmentBehavior) {
        m_attachmentBehavior->ResetRelationNode();
    }
}

void AttachmentSlot::SetAnimator(int animationID, bool leave, float speed, bool forceChagne) {
    ForwardTo(AnimControl(), &ActorAnimControl::SetAnimationState, animationID, leave, speed, forceChagne);
}

void AttachmentSlot::SetActorAnimtorPose(int pose) {
    ForwardTo(AnimControl(), &ActorAnimControl::SetAnimationPose, pose);
}

void AttachmentSlot::SetRuntimeAnimatorController(int index) {
    ForwardTo(AnimControl(), &ActorAnimControl::SetRuntimeAnimatorController, index);
}

void AttachmentSlot::SetInteger(int animationID) {
    ForwardTo(AnimControl(), &ActorAnimControl::SetInteger, animationID);
}

void AttachmentSlot::SetSpeed(float speed) {
    ForwardTo(AnimControl(), &ActorAnimControl::SetSpeed, speed);
}

void AttachmentSlot::SetAnimatorSpeed(float value) {
    ForwardTo(AnimControl(), &ActorAnimControl::SetAnimatorSpeed, value);
}

void AttachmentSlot::StopAnimator() {
    ForwardTo(AnimControl(), &ActorAnimControl::StopAnimator);
}

void AttachmentSlot::SetTrigger() {
    ForwardTo(AnimControl(), &ActorAnimControl::SetTrigger);
}

void AttachmentSlot::SetLeave(bool flag) {
    ForwardTo(AnimControl(), &ActorAnimControl::SetLeave, flag);
}

void AttachmentSlot::SetIdle(float idleId) {
    ForwardTo(AnimControl(), [&](ActorAnimControl& control) {
        // The check needs the control itself, so a lambda is forwarded here where the other
        // setters pass a member function.
        if (control.SupportIdle()) {
            control.SetIdle(idleId);
        }
    });
}

}  // namespace ActorSystem

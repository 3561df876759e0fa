/*
 * Starts effects and tracks each by an integer handle while its template is on the way. A start
 * call takes a row and an effect object, sets the object up, and then requests the template with
 * nothing but the handle. The finish callbacks look that handle up again, because the effect may
 * have ended in the meantime. A request can also finish inside the start call, so the setup
 * precedes it and the start call checks afterwards that the object still carries the same handle.
 * Hooks for preloading, table loading and the effect count are installed at program start.
 */
#include "effects/game_effect_mgr.h"

#include "config/models/game_config_loader.h"
#include "core/logging/visible_logger.h"
#include "effects/effect_controller.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "resources/assets/asset_loader.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/preload/asset_preload_group.h"
#include "resources/spawning/asset_pool_loader.h"
#include "ui/slots/render_order.h"

namespace GameEffects {
namespace {

using PoolSystem::ContainerObjectPoolManager;

// The requests in this file pass the handle as their only argument, so it is the first value. An
// int goes through a double without loss. No arguments give 0.
int HandleOf(const engine::Values& args) {
    return args.empty() ? 0 : static_cast<int>(args.front().ToDouble());
}

/// Keeps the effect's template cached in the spawn pool, and gives what lets it go again.
engine::Action PreloadEffect(int id, int /*renderer_layer*/) {
    const auto manager = GameEffectMgr::Instance();
    if (!manager || !manager->Preload(id)) {
        engine::LogWarning("PreloadEffect cannot preload effect {0}", id);
        return {};
    }
    // Captures the id and not the manager, which may be gone by the time the cache is released.
    return [id] {
        if (const auto manager = GameEffectMgr::Instance()) {
            manager->SetCache(id, false);
        }
    };
}

// Initialising this constant installs the hooks; its value is never read. No manager need exist at
// that point, so each hook asks for the instance when it is called.
[[maybe_unused]] const bool kInstalled = [] {
    Loaders::AssetPreloadGroup::s_effect_preloader = &PreloadEffect;
    ConfigData::GameConfigLoader::UpperSteps().load_effect_tables = [] {
        if (const auto manager = GameEffectMgr::Instance()) {
            manager->InitConfig();
        }
    };
    // Without a manager the probe gives no value, which keeps "no manager" apart from "no
    // effects", a count of 0.
    GameCore::VisibleLogger::GetProbes().effect_count = []() -> std::optional<int> {
        const auto manager = GameEffectMgr::Instance();
        return manager ? std::optional<int>(manager->EffectObjectCount()) : std::nullopt;
    };
    return true;
}();

}  // namespace

REGISTER_CLASS(GameEffectMgr, engine::Component);

GameEffectMgr::GameEffectMgr() = default;
GameEffectMgr::~GameEffectMgr() = default;

void GameEffectMgr::DidWake() {
    SharedSingletonBehaviour::DidWake();
    effList.clear();
    sEffectTag = 0;
    GetNode().KeepAcrossScenes();
    // RequestTemplate asks for templates in this pool and hands the same name to SpawnFailed, so
    // both look in one place.
    poolname = PoolSystem::PreDefinedSpawnPools::Effects;
    CSGUI::IEffectPlayer::SetCurrent(this);
}

void GameEffectMgr::WillDestroy() {
    // Withdraws only its own registration; another player may have taken the place since.
    if (CSGUI::IEffectPlayer::Current() == this) {
        CSGUI::IEffectPlayer::SetCurrent(nullptr);
    }
    // Comes before the base class winds down, because a dying effect looks the manager up through
    // Instance() to withdraw its handle.
    StopAllEffect();
    SharedSingletonBehaviour::WillDestroy();
}

// Plays on layer 0 with a pooled object that ends with its row's lifetime. Gives null when the id
// has no row, or when the effect already ended inside the call.
engine::Handle<engine::Transform> GameEffectMgr::PlayWithDefaults(int id) {
    const engine::Handle<EffectObject> effect =
        PlayEffect(id, DefaultEffectLODLevel, 0, eParticleLifeEndEvent::eDestroy, {}, true, Priority::eMid);
    return effect ? engine::Handle<engine::Transform>(&effect->GetTransform()) : nullptr;
}

engine::Transform& GameEffectMgr::Root() {
    return Instance()->GetTransform();
}

// The manager's node is kept across scenes, so an effect moved here no longer goes away with its
// former parent.
void GameEffectMgr::Detaching(engine::Transform& tr) {
    tr.SetParent(Root());
}

// Has no effect until the pool manager and its effect-object pool exist, so it must be called
// after they are set up.
void GameEffectMgr::StartupApplication() {
    if (ContainerObjectPoolManager::hasInstance()) {
        if (const auto pool = ContainerObjectPoolManager::GetEffectObjectPool()) {
            pool->TRPoolTransform = GetTransform();
        }
    }
}

engine::Handle<EffectObject> GameEffectMgr::NewEffectObject() {
    const auto node = engine::Node::Create("EffectObject");
    node->SetParent(GetNode());
    return node->AddComponent<EffectObject>();
}

// The row is looked up first, so an unknown id uses up no handle and no object: the result is null
// and `obj` is empty. On success the effect is already in effList, where it has to be before a
// template is requested, since the callbacks find it by handle.
const EffectInfo* GameEffectMgr::AllocEffectObject(int effectID, bool isPoolable,
                                                   engine::Handle<EffectObject>& obj) {
    obj = nullptr;
    const EffectInfo* info = nullptr;
    if (!GetEffectInfo(effectID, info)) {
        return nullptr;
    }
    // Taken anew for each play, also when a pooled object is reused. IfAlive and the finish
    // callbacks depend on this to tell one life of an object from the next.
    const int handle = NextHandle();
    engine::Handle<EffectObject> effect;
    if (isPoolable) {
        const auto pool = ContainerObjectPoolManager::GetEffectObjectPool();
        effect = pool->Spawn<EffectObject>(PoolSystem::PoolDefines::PoolID_EffectObject,
                                           [this](int /*key*/) { return NewEffectObject(); });
        // A reused object may still carry the mark of its earlier play, and a search by mark would
        // then find the wrong effect.
        effect->userID.clear();
    } else {
        effect = NewEffectObject();
        // Marks the object as coming from no pool, so that its death destroys it instead of
        // returning it.
        effect->SetPoolID(PoolSystem::PoolDefines::PoolID_None);
    }
    effect->SetHandle(handle);
    effList.emplace(handle, effect);
    obj = effect;
    return info;
}

void GameEffectMgr::StartEffect(EffectObject& effect, const EffectInfo& info, int layer,
                                eParticleLifeEndEvent eventType, DestroyDelegate destroyCallback) {
    effect.GetNode().SetLayer(layer);
    // Stored as a plain pointer, so the row must outlive the effect.
    effect.mEffectInfo = &info;
    effect.GetTransform().SetParent(GetTransform(), engine::Placement::KeepLocal);
    effect.particleLifeEndEventType = eventType;
    effect.destroyHandler = std::move(destroyCallback);
    // The row gives milliseconds: 1500 arms an end after 1.5 seconds. With eNone the 0 arms
    // nothing, and the same row plays until something else ends it.
    effect.SetCurrentLifetime(eventType == eParticleLifeEndEvent::eNone ? 0 : info.lifetime);
}

// May finish before it returns, with the template handed over or the effect already ended.
// Whatever the template depends on must therefore be set beforehand, and the caller must check the
// effect again afterwards.
void GameEffectMgr::RequestTemplate(int handle, const EffectInfo& info, Priority priority) {
    Loaders::AssetPoolLoader::SpawnGameObject({handle}, poolname, info.assetbundleName, "", SyncLoad,
                                              {this, &GameEffectMgr::OnSpawnAssetFinish}, {}, priority,
                                              SpawnFailed(handle, poolname, info.assetbundleName));
}

// The action can run long after this call, so it owns copies of both names and tests its handle to
// the manager. It ends the effect only if a prefab pool exists for the bundle; otherwise the
// effect stays as it is.
engine::Action GameEffectMgr::SpawnFailed(int handle, std::string pool, std::string bundle) const {
    return [manager = engine::Handle<const GameEffectMgr>(this), handle, pool = std::move(pool),
            bundle = std::move(bundle)] {
        if (!manager || !Loaders::AssetPoolLoader::GetPrefabPoolByName(pool, bundle)) {
            return;
        }
        if (const auto effect = manager->Find(handle)) {
            effect->DestroyEffect();
        }
    };
}

// For example, an object started with handle 7 that now carries 8 gives null, although the object
// itself still exists.
engine::Handle<EffectObject> GameEffectMgr::IfAlive(engine::Handle<EffectObject> effect, int handle) {
    // A template that arrived inside the call may have ended the effect there, and a pooled object lives on.
    return effect && effect->Handle() == handle ? effect : nullptr;
}

// `isPoolable` concerns only the effect object; the template comes from the spawn pool either way.
// Without `pos` or `rot` the object keeps the transform it has.
engine::Handle<EffectObject> GameEffectMgr::StartPooled(int id, bool isPoolable, int layer,
                                                        eParticleLifeEndEvent eventType,
                                                        DestroyDelegate destroyCallback, Priority prioriy,
                                                        std::optional<engine::Vector3> pos,
                                                        std::optional<engine::Quaternion> rot) {
    engine::Handle<EffectObject> effect;
    const EffectInfo* info = AllocEffectObject(id, isPoolable, effect);
    if (!info) {
        return nullptr;
    }
    // Placed before the request, so a template that arrives inside the call already finds the
    // object in position.
    if (pos) {
        effect->GetTransform().SetPosition(*pos);
    }
    if (rot) {
        effect->GetTransform().SetRotation(*rot);
    }
    // Copied now, because after the request the object may already carry the handle of another
    // play.
    const int handle = effect->Handle();
    StartEffect(*effect, *info, layer, eventType, std::move(destroyCallback));
    RequestTemplate(handle, *info, prioriy);
    return IfAlive(effect, handle);
}

engine::Handle<EffectObject> GameEffectMgr::PlayEffect(int id, std::uint8_t /*LODLevel*/, int layer,
                                                       eParticleLifeEndEvent eventType,
                                                       DestroyDelegate destroyCallback, bool isPoolable,
                                                       Priority prioriy) {
    return StartPooled(id, isPoolable, layer, eventType, std::move(destroyCallback), prioriy);
}

engine::Handle<EffectObject> GameEffectMgr::PlayEffect(int id, std::uint8_t /*LODLevel*/, engine::Vector3 pos,
                                                       int layer, eParticleLifeEndEvent eventType,
                                                       DestroyDelegate destroyCallback, bool isPoolable,
                                                       Priority prioriy) {
    return StartPooled(id, isPoolable, layer, eventType, std::move(destroyCallback), prioriy, pos);
}

engine::Handle<EffectObject> GameEffectMgr::PlayEffect(int id, std::uint8_t /*LODLevel*/, engine::Vector3 pos,
                                                       engine::Quaternion rot, int layer,
                                                       eParticleLifeEndEvent eventType,
                                                       DestroyDelegate destroyCallback, bool isPoolable,
                                                       Priority prioriy) {
    return StartPooled(id, isPoolable, layer, eventType, std::move(destroyCallback), prioriy, pos, rot);
}

// Takes no new handle: the caller's object must exist and already be registered under its own, or
// the arriving template finds no effect and is despawned. True means the object still has that
// handle after the request.
bool GameEffectMgr::PlayEffect(engine::Handle<EffectObject> effectObj, const EffectInfo& info,
                               std::uint8_t /*LODLevel*/, int layer, eParticleLifeEndEvent eventType,
                               DestroyDelegate destroyCallback, bool /*isPoolable*/, Priority prioriy) {
    const int handle = effectObj->Handle();
    StartEffect(*effectObj, info, layer, eventType, std::move(destroyCallback));
    RequestTemplate(handle, info, prioriy);
    return static_cast<bool>(IfAlive(effectObj, handle));
}

// Unlike the other start calls, this loads the template as an asset for the effect to clone, so
// neither the object nor the template comes from a pool.
engine::Handle<EffectObject> GameEffectMgr::ShowEffect(int id, std::uint8_t /*LODLevel*/, int rndlayer,
                                                       eParticleLifeEndEvent eventType,
                                                       DestroyDelegate destroyCallback) {
    engine::Handle<EffectObject> effect;
    const EffectInfo* info = AllocEffectObject(id, false, effect);
    if (!info) {
        return nullptr;
    }
    const int handle = effect->Handle();
    StartEffect(*effect, *info, rndlayer, eventType, std::move(destroyCallback));
    Loaders::AssetLoader::LoadAssetAsGameObject({handle}, info->assetbundleName, "", SyncLoad,
                                                {this, &GameEffectMgr::OnLoadAssetFinish}, {},
                                                Priority::eMid);
    return IfAlive(effect, handle);
}

// A null `sortLayerID` selects the ordering: with a name, the effect carries a fixed layer and
// order; without one, a SortOrderedRenderAgent is put on its node.
engine::Handle<EffectObject> GameEffectMgr::StartUI(int id, engine::Handle<engine::Transform> paren,
                                                    bool isWorldPosStays, eParticleLifeEndEvent eventType,
                                                    DestroyDelegate destroyCallback, Priority prioriy,
                                                    const std::string* sortLayerID, int sortOrder) {
    engine::Handle<EffectObject> effect;
    const EffectInfo* info = AllocEffectObject(id, false, effect);
    if (!info) {
        return nullptr;
    }
    const int handle = effect->Handle();
    // Has to precede the request, since the order is applied when the template's renderers wake,
    // which can happen inside it.
    if (sortLayerID) {
        effect->SetSortOrder(*sortLayerID, sortOrder);
    }
    StartEffect(*effect, *info, 0, eventType, std::move(destroyCallback));
    RequestTemplate(handle, *info, prioriy);
    if (!IfAlive(effect, handle)) {
        return nullptr;
    }
    engine::Transform& transform = effect->GetTransform();
    // StartEffect put the object under the manager, so the move to the UI parent has to follow it.
    // The position is then reset to the parent's origin, so `isWorldPosStays` matters only for
    // rotation and scale.
    transform.SetParent(paren, isWorldPosStays ? engine::Placement::KeepWorld : engine::Placement::KeepLocal);
    transform.SetLocalPosition({});
    if (!sortLayerID) {
        effect->GetNode().GetOrAddComponent<CSGUI::SortOrderedRenderAgent>();
    }
    return effect;
}

engine::Handle<EffectObject> GameEffectMgr::PlayUIEffect(int id, engine::Handle<engine::Transform> paren,
                                                         bool isWorldPosStays,
                                                         eParticleLifeEndEvent eventType,
                                                         DestroyDelegate destroyCallback, Priority prioriy) {
    return StartUI(id, paren, isWorldPosStays, eventType, std::move(destroyCallback), prioriy, nullptr, 0);
}

engine::Handle<EffectObject> GameEffectMgr::PlayUIEffectEx(int id, engine::Handle<engine::Transform> paren,
                                                           std::string sortLayerID, int sortOrder,
                                                           eParticleLifeEndEvent eventType,
                                                           DestroyDelegate destroyCallback,
                                                           Priority prioriy) {
    return StartUI(id, paren, true, eventType, std::move(destroyCallback), prioriy, &sortLayerID, sortOrder);
}

void GameEffectMgr::OnSpawnAssetFinish(const engine::Values& args,
                                       engine::Handle<PoolSystem::PooledAsset> asset) {
    const int handle = HandleOf(args);
    const engine::Handle<EffectObjectBase> effect = Find(handle);
    if (!effect) {
        // The effect ended before its template came: the template goes straight back.
        if (asset) {
            asset->Despawn();
        }
        return;
    }
    // No template came, so the effect is ended rather than left registered with nothing to show.
    if (!asset) {
        effect->DestroyEffect();
        return;
    }
    // Uses the layer that StartEffect gave the node, and sets it before the effect takes the
    // template over.
    asset->SetRendererLayer(effect->GetNode().Layer());
    effect->SpawnAssetFinish(handle, asset);
}

void GameEffectMgr::OnSpawnUIEffectFinish(const engine::Values& args,
                                          engine::Handle<PoolSystem::PooledAsset> asset) {
    OnSpawnAssetFinish(args, std::move(asset));
    // Runs after the handover, so the new template's renderers are included in the ordering.
    CSGUI::SortOrderedRenderAgent::ReorderAll();
}

void GameEffectMgr::OnLoadAssetFinish(const engine::Values& args,
                                      const engine::Shared<engine::Template>& prefab,
                                      const Loaders::AssetRef& assetRef) {
    const int handle = HandleOf(args);
    const engine::Handle<EffectObjectBase> effect = Find(handle);
    if (!effect) {
        return;
    }
    // Reached only when the effect still exists; an asset that arrives too late keeps its unload
    // flag.
    if (assetRef) {
        assetRef->SetUnloadFlag(false);
    }
    effect->LoadAssetFinish(handle, prefab);
}

}  // namespace GameEffects

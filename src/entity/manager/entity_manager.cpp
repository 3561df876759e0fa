/*
 * Runs the real entity world: it sets up the components around it, follows the application's
 * start, scene changes and exit, and answers questions about entities by handle. Waking builds the
 * entity root and subscribes to preloaded entities; starting up relies on both when it triggers
 * the preload. Attribute records are reached in two ways, through a cache keyed by handle and
 * through the registered creature, and these need not agree on whether an entity exists. The
 * operations at the end apply one action across the registry.
 */
#include "entity/manager/entity_manager.h"

#include "actions/eval/action_eval_manager.h"
#include "actor/model/actor_model_builder.h"
#include "config/models/common_config_model.h"
#include "config/models/player_avatar_model.h"
#include "core/logging/visible_logger.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/client/client_entity_manager.h"
#include "entity/creature/creature.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/manager/entity_buff_manager.h"
#include "entity/script/skill_slot_tracking.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "net/attributes/slot_constants.h"
#include "resources/keyed_pools/entity_pool.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/scene_default.h"
#include "script/facades/scene/scene_history.h"

namespace GameLogic {

REGISTER_CLASS(EntityManager, Framework::EntityLookup);

namespace {

// Installed during static initialisation for its side effect; the constant itself is not read. The
// probe looks the manager up on each call and returns no value when there is none, which keeps
// that case apart from a count of 0.
[[maybe_unused]] const bool kProbesInstalled = [] {
    GameCore::VisibleLogger::GetProbes().entity_count = []() -> std::optional<int> {
        const engine::Handle<EntityManager> manager = EntityManager::Instance();
        return manager ? std::optional<int>(static_cast<int>(manager->Entities().Size())) : std::nullopt;
    };
    return true;
}();

}  // namespace

engine::Handle<engine::Collider> EntityManager::mMainPlayerPlane;

void EntityManager::Describe(engine::Type<EntityManager>& type) {
    type.Field("m_inputMainPlane", &EntityManager::m_inputMainPlane)
        .Field("m_loadConfig", &EntityManager::m_loadConfig)
        .Field("RestoreAnimationWhenChangeBody", &EntityManager::RestoreAnimationWhenChangeBody)
        .Field("initVisibleInterval", &EntityManager::initVisibleInterval)
        .Field("isQueueInitVisible", &EntityManager::isQueueInitVisible)
        .Field("queueVisibleFilterTypes", &EntityManager::queueVisibleFilterTypes);
}

void EntityManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // Without this the inherited ground raycast returns false before it looks at the grid.
    IsRealWorld = true;
    GetNode().KeepAcrossScenes();
    mMainPlayerPlane = m_inputMainPlane;
    // A missing plane is logged but does not stop the wake-up; the shared handle is then simply
    // null.
    if (!m_inputMainPlane) {
        engine::LogError("Not Config MainPlayerPlaneColllier");
    }
    // One child node serves two purposes: it carries the cull manager, and its transform is the
    // root that entityRoot returns and the pool is given at start-up.
    const engine::Handle<engine::Node> root = engine::Node::Create("EntityCullManager", &GetNode());
    root->AddComponent<EntityCullManager>();
    m_entityRoot = &root->GetTransform();
    GetNode().GetOrAddComponent<EntityBuffManager>();
    SetRecordingObjects(false);
    GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    // Subscribed here, ahead of the Preload call in StartupApplication, so that creatures made by
    // the preload are reported.
    PoolSystem::EntityPool::Preloaded().Add({this, &EntityManager::OnEntityPreloaded});
    // The loading sequence registers the manager with the game-mode manager.
    GetNode().AddComponent<ActionSystem::ActionEvalManagerGroup>();
}

void EntityManager::OnEntityPreloaded(PoolSystem::IPooledEntity& entity, int entity_type) {
    // Pooled entities that are not creatures give null here and are passed over.
    if (auto* creature = dynamic_cast<Creature*>(&entity)) {
        SpawnPreloadCreature(*creature, entity_type);
    }
}

void EntityManager::WillDestroy() {
    ActorSystem::ActorModelBuilder::ClearModelConfig();
    // Entities are killed before the base class tears down the singleton, so this still runs on a
    // manager that is fully set up.
    KillAllEntities();
    SharedSingletonBehaviour::WillDestroy();
}

void EntityManager::FrameStep() {
    Update_Impl();
}

void EntityManager::LateStep() {
    InitVisibleUpdate();
}

// Needs DidWake to have run, because it hands the entity root to the pool.
void EntityManager::StartupApplication() {
    SceneObject::InitDefaultSkillUseUseHabit();
    RegisterMessages();
    // The map manager calls back through these two hooks: one is a free function, the other is
    // bound to this manager.
    SceneMap::MapManager::s_stopWalkers = engine::Delegate<void()>(&EntityUtils::StopWalkers);
    SceneMap::MapManager::s_resetEntityShadows = {this, &EntityManager::ResetShadow};
    InstallSkillSlotTracking();
    LoadModelConfig();
    mClientEntityMgr = GetNode().GetOrAddComponent<ClientEntityManager>();
    mClientEntityMgr->Init(mEntityChechRadiu, mEntityChechDeltaTime);
    if (const engine::Handle<PoolSystem::EntityPool> pool = PoolSystem::EntityPool::Instance()) {
        // The pool gets its parent transform before preloading starts, so entities made by the
        // preload can already use it. Without a pool both steps are skipped.
        pool->TRPoolTransform = m_entityRoot;
        PoolSystem::EntityPool::Preload();
    }
}

void EntityManager::LeaveWorld() {
    // Emptied first, so that no queued entry is left waiting for an entity killed on the next
    // line.
    initVisibleQueue.clear();
    KillAllEntities();
}

// Does the work of LeaveWorld and also leaves the scene map. That step comes before the kill, so
// its clean-up runs while the entities are still there.
void EntityManager::LeaveGameState() {
    initVisibleQueue.clear();
    LeaveSceneMap(false);
    KillAllEntities();
}

void EntityManager::QuitApplication() {
    LeaveWorld();
}

void EntityManager::LeaveMode(GameState::GameMode* /*newMode*/) {
    // The new mode is not consulted: any change of mode empties the world.
    LeaveWorld();
}

void EntityManager::EnterSceneMap(bool /*fromNewMap*/) {
    // Creatures still registered on entering a map have their ground looked up again.
    DetectGround();
}

// Not a full clear: the callers that need every entity gone call KillAllEntities themselves. The
// argument makes no difference.
void EntityManager::LeaveSceneMap(bool /*fromNewMap*/) {
    if (const engine::Handle<SceneHistory> history = SceneHistory::Instance()) {
        history->CleanupHistory();
    }
    ClearOutterAOIEntities();
    if (PoolSystem::EntityPool::hasInstance()) {
        PoolSystem::EntityPool::RemoveAllDelayDestroy();
    }
    CleanupScheduler();
}

engine::Handle<engine::Transform> EntityManager::entityRoot() const {
    // Null until DidWake has built the root. The base class would return this node's own transform
    // instead.
    return m_entityRoot;
}

void EntityManager::HandleFlyHit(std::int64_t /*source*/, engine::Handle<Creature> /*creature*/,
                                 std::uint32_t /*skill_id*/) {
    // The server judges a projectile's hit itself: nothing is sent.
}

void EntityManager::LoadModelConfig() {
    if (!m_loadConfig) {
        // The scripts may load one themselves.
        engine::Log("the entity manager has no actor-model load configuration");
        return;
    }
    ActorSystem::ActorModelBuilder::LoadModelConfig(m_loadConfig->Text());
}

std::optional<std::int64_t> EntityManager::MainPlayerHandle() const {
    const std::int64_t handle = ConfigData::PlayerAvatarModel::Instance().PlayerHandle();
    // A handle of 0 means there is no player. A player known to the model but not registered in
    // this world gives no value either.
    if (handle == 0 || !Registered(handle)) {
        return std::nullopt;
    }
    return handle;
}

// The attribute cache.

engine::Shared<NetWorkUnit::entity_attr> EntityManager::FindAttr(std::int64_t handle) const {
    // Looks in the cache alone, so a record can be found for an entity whose creature is not
    // registered.
    const engine::Shared<NetWorkUnit::entity_attr>* const found = mEntityAttrs.Find(handle);
    return found ? *found : nullptr;
}

void EntityManager::AddAttr(engine::Shared<NetWorkUnit::entity_attr> record) {
    const engine::Handle<EntityManager> manager = Instance();
    // Without a manager or a record the call does nothing, whereas a second record for the same
    // handle throws.
    if (!manager || !record) {
        return;
    }
    // Read into a local first: the record is moved in the call below, and the order in which
    // arguments are evaluated is not fixed.
    const std::int64_t handle = record->handle();
    if (!manager->mEntityAttrs.Add(handle, std::move(record))) {
        throw engine::KeyError("the record of entity {0} has been cached before", handle);
    }
}

// Null stands for no manager, an unknown handle or a handle whose creature is gone; callers cannot
// tell these apart.
engine::Handle<Creature> EntityManager::FindInWorld(std::int64_t handle) {
    engine::Handle<Creature> creature;
    if (const engine::Handle<EntityManager> manager = Instance()) {
        manager->FindEntity(handle, creature);
    }
    return creature;
}

// The shared pointer keeps the record alive for the caller, even if the cache lets go of it.
engine::Shared<NetWorkUnit::entity_attr> EntityManager::GetAttr(std::int64_t handle) {
    const engine::Handle<EntityManager> manager = Instance();
    return manager ? manager->FindAttr(handle) : nullptr;
}

namespace {

/// The record of the registered creature of the handle, or null.
NetWorkUnit::entity_attr* RecordOf(std::int64_t handle) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return nullptr;
    }
    engine::Handle<Creature> creature;
    // Both tests are needed, since FindEntity reports success for a registered handle even when
    // its creature is null.
    if (!manager->FindEntity(handle, creature) || !creature) {
        return nullptr;
    }
    return creature->EntityAttr().get();
}

}  // namespace

// Reads through the registered creature, not the cache. A missing entity gives 0, the same as a
// stored 0, so check that the entity exists where the difference matters.
std::int32_t EntityManager::GetAttrInt(std::int64_t handle, int index) {
    const NetWorkUnit::entity_attr* record = RecordOf(handle);
    return record ? record->GetInt(index) : 0;
}

std::uint32_t EntityManager::GetAttrUInt(std::int64_t handle, int index) {
    const NetWorkUnit::entity_attr* record = RecordOf(handle);
    return record ? record->GetUInt(index) : 0;
}

float EntityManager::GetAttrFloat(std::int64_t handle, int index) {
    const NetWorkUnit::entity_attr* record = RecordOf(handle);
    return record ? record->GetFloat(index) : 0;
}

// Unlike the numeric getters, this one can show that nothing was found, by returning no text.
engine::OptionalText EntityManager::GetAttrString(std::int64_t handle, int index) {
    const NetWorkUnit::entity_attr* record = RecordOf(handle);
    return record ? record->GetString(index) : engine::OptionalText();
}

// A write for an unregistered creature or one without a record is dropped silently. The other
// setters behave the same way.
void EntityManager::SetAttrInt(std::int64_t handle, int index, std::int32_t value) {
    if (NetWorkUnit::entity_attr* record = RecordOf(handle)) {
        record->SetInt(index, value, false);
    }
}

void EntityManager::SetAttrUInt(std::int64_t handle, int index, std::uint32_t value) {
    if (NetWorkUnit::entity_attr* record = RecordOf(handle)) {
        record->SetUInt(index, value, false);
    }
}

void EntityManager::SetAttrFloat(std::int64_t handle, int index, float value) {
    if (NetWorkUnit::entity_attr* record = RecordOf(handle)) {
        record->SetFloat(index, value, false);
    }
}

void EntityManager::SetAttrString(std::int64_t handle, int index, engine::OptionalText value) {
    if (NetWorkUnit::entity_attr* record = RecordOf(handle)) {
        record->SetString(index, std::move(value), false);
    }
}

// Does nothing without a manager or a registered creature; the options are looked up only after
// both are found.
void EntityManager::SetEntityScriptOptions(std::int64_t handle, std::int32_t entity_type) {
    const engine::Handle<EntityManager> manager = Instance();
    if (!manager) {
        return;
    }
    if (Creature* creature = manager->Registered(handle)) {
        creature->SetEntityScriptOptions(ConfigData::CommonConfigModel::GetEntityscriptoptions(entity_type));
    }
}

// Answers from the cache, so it works before the creature is registered. The -1 means no record;
// any other number is what the record returned.
std::int32_t EntityManager::GetHumanMonsterVocationID(std::int64_t handle) const {
    const engine::Shared<NetWorkUnit::entity_attr> record = FindAttr(handle);
    return record ? record->GetInt(NetWorkUnit::entity_def::C_HUMAN_MONSTER_VOCATION) : -1;
}

std::int32_t EntityManager::GetOtherPlayerVocationID(std::int64_t handle) const {
    const engine::Shared<NetWorkUnit::entity_attr> record = FindAttr(handle);
    if (!record) {
        return -1;
    }
    // A record of another kind fails the cast and gives -1, the same answer as having no record.
    const auto* player = dynamic_cast<const NetWorkUnit::actor_attr*>(record.get());
    return player ? player->job() : -1;
}

// Whole-world operations. Each walks the registry as it stood, skipping creatures that left meanwhile.

void EntityManager::ClearCurrentTarget(std::int64_t handle) {
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        if (creature && creature->CurrentTargetHandle() == handle) {
            // Target 0 means none. With handle 42 given, each creature aiming at 42 is reset,
            // while one aiming at 7 keeps its target.
            creature->SetCurrentTarget(std::int64_t{0}, true);
        }
    });
}

std::int32_t EntityManager::PlayEffect(std::int64_t handle, const std::string& hang_point,
                                       std::int32_t effect_id) {
    Creature* creature = Registered(handle);
    // The -1 means no such creature; otherwise the result is the creature's own.
    return creature ? creature->PlayEffect(hang_point, effect_id, true) : -1;
}

// The list is a separate copy, so a caller may add or remove entities while walking it.
std::vector<engine::Handle<Creature>> EntityManager::RegisteredCreatures() const {
    std::vector<engine::Handle<Creature>> creatures;
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        if (creature) {
            creatures.push_back(creature);
        }
    });
    return creatures;
}

void EntityManager::RefreshHUDDisplay(std::int32_t entity_type) {
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        // Compared as plain numbers, so a value that matches no entity type refreshes nothing.
        if (creature && static_cast<std::int32_t>(creature->EntityType()) == entity_type) {
            creature->RefreshHUDDisplay(true);
        }
    });
}

// If the excepted handle is not registered, everyone fades out.
void EntityManager::FadeoutOthers(std::int64_t except_handle) {
    m_Entities.ForEach([&](std::int64_t handle, const engine::Handle<Creature>& creature) {
        if (creature && handle != except_handle) {
            creature->Fadeout();
        }
    });
}

// Undoes FadeoutOthers when given the same handle. With a different one, the creature now excepted
// stays faded out.
void EntityManager::FadeinOthers(std::int64_t except_handle) {
    m_Entities.ForEach([&](std::int64_t handle, const engine::Handle<Creature>& creature) {
        if (creature && handle != except_handle) {
            creature->Fadein();
        }
    });
}

// Called by the map manager through the hook set at start-up. Shadows are renewed by setting up
// each creature's visible part again, not by a step of their own.
void EntityManager::ResetShadow() {
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        if (creature) {
            creature->ReSetupVisible();
        }
    });
}

void EntityManager::DetectGround() {
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        if (creature) {
            creature->DetectGround();
        }
    });
}

}  // namespace GameLogic

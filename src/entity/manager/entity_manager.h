#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/models/game_mode_listeners.h"
#include "config/models/game_state_listener.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/event.h"
#include "engine/base/handle.h"
#include "engine/base/ordered_map.h"
#include "engine/base/text/text.h"
#include "entity/collider/actor_easy_collider_2d.h"
#include "entity/creature/creature_ptr.h"
#include "entity/defines/entity_type.h"
#include "entity/manager/entity_lookup.h"
#include "entity/manager/handle_map.h"
#include "net/schema/announcements.h"
#include "resources/keyed_pools/entity_pool.h"

// The entity manager, one header over several files by topic:
//   entity_manager.cpp           wake, the world's life cycle, the attribute cache, whole-world operations
//   entity_manager_spawn.cpp     creation by kind, the spawn steps, registering, queued visibility
//   entity_manager_removal.cpp   removal, the parking of players during teleports, clearing the world
//   entity_manager_queries.cpp   lookups, nearest-entity searches and hit-shape queries
//   entity_manager_teleports.cpp server teleports and the teleport points of the scene
//   entity_manager_messages.cpp  the server's messages that the manager handles

namespace engine {
class Collider;
class TextAsset;
}  // namespace engine

namespace ConfigData {
struct teleportconfig;
}

namespace Messages {
struct ChangeName;
struct EntityChangeBZ;
struct EntityChangeDir;
struct EntityDead;
struct EntityMove;
struct EntityStopMove;
struct EntityTeleport;
struct NPCAttributeChanged;
struct RemoveEntity;
}  // namespace Messages

namespace NetWorkUnit {
struct attributeStruct;
class entity_attr;
class monster_attr;
class actor_attr;
}  // namespace NetWorkUnit

namespace GameLogic {

class ClientCreature;
class ClientEntityManager;
class Creature;
class CreatureBase;
class SceneObject;

/// The kinds of creature that a server record becomes.
enum class eCreatureKind : std::int32_t {
    NPC,
    Monster,
    HumanMonster,
    CollectableCreature,
    PlayerPet,
    OtherPet,
    SceneTrap,
    Summon,
    MapObject,
    DropObject,
    OtherPlayer,
    Player,
};

/// The registry of the world's entities by server handle, with the cache of their attribute records; it
/// turns server records into creatures of their kind, runs the spawn steps configured per entity type, makes
/// queued creatures visible one at a time, and clears the old world when the game leaves it.
///
/// Every operation that calls into creatures can reach a script that removes creatures: whole-world walks
/// keep going over what was registered when they began, skipping what left in the meantime.
class EntityManager final : public GameCore::SharedSingletonBehaviour<EntityManager, Framework::EntityLookup>,
                            public GameState::IGameModeListener,
                            public GameState::IGameStateListener,
                            public GameState::ISceneMapListener,
                            public NetWorkUnit::IEntityHost {
public:
    /// Makes the bare creature of a kind: a new node named after the record with the kind's component, or
    /// one taken from the entity pool. The manager then gives it the record's handle.
    using KindMaker = std::function<engine::Handle<Creature>(const NetWorkUnit::entity_attr& record)>;

    static void Describe(engine::Type<EntityManager>& type);

    /// The collider of the main player's input plane, taken from the manager's configuration when it wakes.
    static engine::Handle<engine::Collider> mMainPlayerPlane;

    // Creature kinds, supplied by the folder that holds them.
    static void SetKindMaker(eCreatureKind kind, KindMaker maker);
    /// A kind whose creatures live again and again: taken from the entity pool under the kind's pool id, and
    /// made there when none is parked.
    template <std::derived_from<Creature> T>
    static void SetPooledKind(eCreatureKind kind) {
        const int pool_id = PoolIDOf(kind);
        PoolSystem::EntityPool::RegisterKind<T>(pool_id);
        SetKindMaker(kind, [pool_id](const NetWorkUnit::entity_attr&) {
            return engine::Handle<Creature>(PoolSystem::EntityPool::CreateEntity<T>(pool_id));
        });
    }
    /// A kind whose every creature is a new node.
    template <std::derived_from<Creature> T>
    static void SetNewKind(eCreatureKind kind) {
        SetKindMaker(kind, [](const NetWorkUnit::entity_attr&) {
            return engine::Handle<Creature>(engine::Node::Create("creature")->AddComponent<T>());
        });
    }
    /// The entity type under which the pool keeps a pooled kind's creatures; raises for the other kinds.
    static int PoolIDOf(eCreatureKind kind);
    /// The kind that a record of the native announcement path becomes.
    static eCreatureKind NonPlayerKindOf(const NetWorkUnit::entity_attr& record);

    // Game life, modes and maps.
    void StartupApplication() override;
    void EnterGameState() override {}
    void LeaveGameState() override;
    void QuitApplication() override;
    void EnterMode(GameState::GameMode* /*oldMode*/) override {}
    void LeaveMode(GameState::GameMode* newMode) override;
    bool IsDataReady() override { return true; }
    void EnterSceneMap(bool fromNewMap) override;
    void LeaveSceneMap(bool fromNewMap) override;
    void OnSceneLoadStart() override {}
    void OnSceneLoadFinish() override {}

    // Registry.
    /// The creature of the real world with that handle; none for an unknown handle or before there is an
    /// entity manager.
    static engine::Handle<Creature> FindInWorld(std::int64_t handle);
    /// A handle already registered loses its creature first, also when that one is parked.
    void AddEntity(std::int64_t handle, engine::Handle<Creature> creature) override;
    /// The creature leaves after `delay` scaled seconds, by its own rules; another player parked during a
    /// teleport stays. The cached record goes in either case.
    void RemoveEntity(std::int64_t handle, float delay) override;
    /// Forgets every creature and parked player without telling them.
    void ClearEntities() override;
    /// Kills every registered creature at once and forgets the world.
    void KillAllEntities();
    engine::Handle<engine::Transform> entityRoot() const override;
    void HandleFlyHit(std::int64_t source, engine::Handle<Creature> creature,
                      std::uint32_t skill_id) override;

    // Attribute cache.
    engine::Shared<NetWorkUnit::entity_attr> FindAttr(std::int64_t handle) const;
    /// Raises KeyError for a handle that is cached already.
    static void AddAttr(engine::Shared<NetWorkUnit::entity_attr> record);
    static engine::Shared<NetWorkUnit::entity_attr> GetAttr(std::int64_t handle);
    static std::int32_t GetAttrInt(std::int64_t handle, int index);
    static std::uint32_t GetAttrUInt(std::int64_t handle, int index);
    static float GetAttrFloat(std::int64_t handle, int index);
    static engine::OptionalText GetAttrString(std::int64_t handle, int index);
    static void SetAttrInt(std::int64_t handle, int index, std::int32_t value);
    static void SetAttrUInt(std::int64_t handle, int index, std::uint32_t value);
    static void SetAttrFloat(std::int64_t handle, int index, float value);
    static void SetAttrString(std::int64_t handle, int index, engine::OptionalText value);
    static void SetEntityScriptOptions(std::int64_t handle, std::int32_t entity_type);
    /// -1 without a cached record.
    std::int32_t GetHumanMonsterVocationID(std::int64_t handle) const;
    std::int32_t GetOtherPlayerVocationID(std::int64_t handle) const;

    // Creation, from the server's record.
    static engine::Handle<Creature> CreateNonPlayer(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateNPC(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateMonster(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateHumanMonster(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateCollectableCreature(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreatePlayerPet(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateOtherPet(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateSceneTrap(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateSummon(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateMapObject(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateDropObject(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreateOtherPlayer(const NetWorkUnit::entity_attr& record);
    static engine::Handle<Creature> CreatePlayer(const NetWorkUnit::entity_attr& record);

    /// Runs the type's configured spawn steps. A team id of -1 keeps the creature's team; another negative
    /// one skips the team registration. Raises KeyError for a type without options.
    void SpawnCreature(Creature& creature, std::int32_t entity_type, std::int32_t team_id);
    void SpawnAndAddCreature(engine::Handle<Creature> creature,
                             engine::Shared<NetWorkUnit::entity_attr> record, std::int32_t entity_option,
                             std::int32_t team_id);
    /// Only the components step, for a creature that the entity pool makes ahead of need. Nothing but an
    /// error for a type without options.
    void SpawnPreloadCreature(Creature& creature, std::int32_t entity_type);

    // IEntityHost: the native path of the server's announcements.
    std::optional<std::int64_t> MainPlayerHandle() const override;
    bool CanEntityCreate(const engine::Shared<NetWorkUnit::actor_attr>& record) override;
    void SpawnAndAddCreature(const engine::Shared<NetWorkUnit::monster_attr>& record,
                             int entity_type) override;

    // Queued visibility.
    void SetIsQueueInitVisible(bool value) { isQueueInitVisible = value; }
    void SetInitVisibleInterval(float seconds) { initVisibleInterval = seconds; }
    /// Appends; the list is never cleared.
    void SetQueueVisibleFilterTypes(const std::vector<std::int32_t>& types);
    /// Holds the creature's present life: one recycled before its turn is skipped.
    void AddCreatureToInitVisibleQueue(const Creature* creature);
    bool FilterWantQueueVisible(const Creature* creature) const;
    std::size_t InitVisibleQueueSize() const { return initVisibleQueue.size(); }

    // Whole-world operations.
    void ClearCurrentTarget(std::int64_t handle);
    /// The effect's handle, or -1 when the handle is not registered.
    std::int32_t PlayEffect(std::int64_t handle, const std::string& hang_point, std::int32_t effect_id);
    void RefreshHUDDisplay(std::int32_t entity_type);
    void FadeoutOthers(std::int64_t except_handle);
    void FadeinOthers(std::int64_t except_handle);
    void ResetShadow();
    void DetectGround();
    /// Once a process: nothing when the actor model's attachment tables are loaded already.
    void LoadModelConfig();

    // Removal and parking.
    /// False for another player that is parked instead, because it or the main player is teleporting.
    bool CanEntityRemove(Creature& creature);
    /// Removes the parked players whose teleport is over.
    void ClearOutterAOIEntities();
    void OnPlayerTeleportFinish() { ClearOutterAOIEntities(); }
    /// True when the handle was parked; it is removed now.
    bool OnTeleportFinish(std::int64_t handle);
    const std::vector<std::int64_t>& OutterAOIEntities() const { return m_OutterAOIEntities; }

    // Server teleports and the teleport points of the scene.
    /// The server's teleport of an entity; centimetres. `id` names a teleport point or a skill by `kind`.
    static void HandleEntityTeleport(std::int64_t handle, std::uint16_t id, std::int32_t x_cm,
                                     std::int32_t z_cm, std::uint16_t direction, std::uint8_t kind);
    /// Places the creature at once, in metres; a parked player is removed instead. A negative direction
    /// keeps the facing.
    static void DOTeleportImmediate(Creature& creature, std::int32_t direction, float x, float z);
    /// A teleport entity standing on one of the current scene's teleport points puts the point in the list.
    void AddToTeleports(const Creature* creature);
    void RemoveTeleports(const Creature* creature);
    void InitTelports();
    /// The first listed point whose squared distance from (x, z) is below `limit` and its client range.
    bool IsStandInTeleport(std::int32_t x, std::int32_t z, std::int32_t limit,
                           const ConfigData::teleportconfig*& row);
    const std::vector<const ConfigData::teleportconfig*>& CurrentSceneTeleports() const {
        return currentSceneTeleports;
    }

    // Client-only entities and followers.
    /// Made at start-up; none before.
    engine::Handle<ClientEntityManager> ClientEntityMgr() const { return mClientEntityMgr; }
    /// Removes every client-only NPC.
    void KillClientEntity();
    using Followers = engine::OrderedMap<std::int32_t, engine::Handle<ClientCreature>>;
    /// A key that has a follower already only changes its model.
    void CreateFollower(CreatureBase& owner, std::int32_t key, std::int32_t modelID, float speed,
                        float radius, bool follow);
    void DestroyFollower(std::int64_t owner, std::int32_t key);
    void DestroyAllFollower(std::int64_t owner);
    void SetFollowerSpeed(std::int64_t owner, std::int32_t key, float speed);
    void EnableFollow(std::int64_t owner, std::int32_t key, bool follow);
    void EnableAllFollow(std::int64_t owner, bool follow);
    /// Mount 0 dismounts.
    void FollowerMount(std::int64_t owner, std::int32_t key, std::int32_t mountID);
    /// The owner's followers when both are found, else null with a null follower.
    Followers* GetFollower(std::int64_t owner, std::int32_t key, engine::Handle<ClientCreature>& follower);

    // Lookups, in the registry's order.
    std::vector<engine::Handle<Creature>> GetEntitiesByID(std::uint32_t id, std::int32_t entity_type) const;
    /// A snapshot of every registered creature.
    std::vector<engine::Handle<Creature>> RegisteredCreatures() const;
    bool FindEntityTypeID(std::uint32_t id, const std::vector<std::int32_t>& types,
                          engine::Handle<Creature>& creature) const;
    static bool HasEntityOFType(std::int32_t entity_type);
    static bool FindEntityOFTypeAndID(std::int32_t entity_type, std::int32_t id, std::int64_t& handle);
    /// -1 when either is not registered.
    static float GetDistance_Entities(std::int64_t source, std::int64_t target);
    static float GetDistanceSQ_Entities(std::int64_t source, std::int64_t target);

    // Nearest entities; distances are squared and 3D. The out distance is -1 for an unregistered origin,
    // and stays at the limit when nothing is strictly closer.
    Creature* FindClosestEntity(std::int64_t origin, std::int32_t mask, float limit, float& distance) const;
    Creature* FindClosestSelectableEntity(std::int64_t origin, std::int32_t mask, float limit,
                                          float& distance) const;
    Creature* FindClosestEntityByID(std::int64_t origin, std::int32_t id, float limit, float& distance) const;
    Creature* FindClosestEntityByType(std::int64_t origin, std::int32_t entity_type, float limit,
                                      float& distance) const;
    /// Inserts at the front: every creature of the type for a limit of -1, otherwise a chain of ever closer
    /// ones, the closest first. The list is not emptied.
    void FindClosestEntitiesByType_All(std::int64_t origin, std::int32_t entity_type,
                                       std::vector<engine::Handle<Creature>>& list, float limit) const;

    // Hit shapes around an entity, nearest first, its current target first with distance 0. Nothing for an
    // unregistered source. The forms with a list append to it and allocate nothing when it has room; the
    // others empty and fill one list shared by all of them, valid until the next such query: a caller that
    // keeps the hits copies them.
    void DetectEntityInCircle(std::int64_t source, std::int32_t mask, float range, bool ignoreDead,
                              bool ignoreSelf, std::vector<CollideInfo>& list) const;
    void DetectEntityInRect(std::int64_t source, std::int32_t mask, float width, float height,
                            bool ignoreDead, bool ignoreSelf, std::vector<CollideInfo>& list) const;
    void DetectEntityInFan(std::int64_t source, std::int32_t mask, float radius, float angle, bool ignoreDead,
                           bool ignoreSelf, std::vector<CollideInfo>& list) const;
    const std::vector<CollideInfo>& DetectEntityInCircle(std::int64_t source, std::int32_t mask, float range,
                                                         bool ignoreDead, bool ignoreSelf) const;
    const std::vector<CollideInfo>& DetectEntityInRect(std::int64_t source, std::int32_t mask, float width,
                                                       float height, bool ignoreDead, bool ignoreSelf) const;
    const std::vector<CollideInfo>& DetectEntityInFan(std::int64_t source, std::int32_t mask, float radius,
                                                      float angle, bool ignoreDead, bool ignoreSelf) const;

    // The server's messages about entities, handled once a creature or record of the handle is there and
    // dropped otherwise. The scripts replay a stop and a teleport through the same handlers.
    /// The server's removal of an entity: no creature keeps it as its target, and it goes at once.
    void Recv_RemoveEntity(const Messages::RemoveEntity& message);
    /// Applied to the cached record, then to the scripts' listener record of the handle.
    void Recv_NPCAttributeChanged(const Messages::NPCAttributeChanged& message);
    /// Nothing when the creature stands there already, or lies dead within 2 m of it.
    void Recv_EntityStopMove(const Messages::EntityStopMove& message);
    /// A server walk to the target; an entity not spawned keeps the move in its cached record.
    void Recv_EntityMove(const Messages::EntityMove& message);
    /// A monster's extra state value, kept in its record without a change event; other kinds ignore it.
    void Recv_EntityChangeBZ(const Messages::EntityChangeBZ& message);
    /// Turns over time.
    void Recv_EntityChangeDir(const Messages::EntityChangeDir& message);
    void Recv_EntityTeleport(const Messages::EntityTeleport& message);
    /// Kills the creature, remembers it in the scene history, clears it from every target and announces it.
    void Recv_EntityDead(const Messages::EntityDead& message);
    /// The new name, shown over the head.
    void Recv_ChangeName(const Messages::ChangeName& message);

    /// Raised with the handle of every removed entity, after it left the registry.
    engine::Event<std::int64_t> mOnEntityRemoveEvent;
    /// Body-part change ids after which the body restores its animation; configured in the scene.
    std::vector<std::int32_t> RestoreAnimationWhenChangeBody;
    /// Seconds between two queued visibility steps.
    float initVisibleInterval = 0.1f;
    bool isQueueInitVisible = false;
    /// Handed to the client entity manager at start-up: seconds and metres.
    float mEntityChechDeltaTime = 0.2f;
    float mEntityChechRadiu = 20;

protected:
    void DidWake() override;
    void WillDestroy() override;
    /// The delayed calls, every frame, also when none is pending.
    void FrameStep() override;
    void LateStep() override;

private:
    /// The server's messages about entities that the manager handles itself.
    void RegisterMessages();
    /// Remembers a creature that dies or leaves in the scene history.
    static void RecordInHistory(const Creature& creature);
    /// To the record of the handle that the entity manager keeps, if any.
    static void ApplyAttributeChanges(std::int64_t handle,
                                      std::span<const NetWorkUnit::attributeStruct> changes);
    /// As Recv_NPCAttributeChanged, for an entity that a script's listener record mirrors too.
    static void ApplyAttributeChangesHeard(const Messages::NPCAttributeChanged& message);
    /// The entity pool's creatures made ahead of need get their components.
    void OnEntityPreloaded(PoolSystem::IPooledEntity& entity, int entity_type);
    static KindMaker& MakerOf(eCreatureKind kind);
    static engine::Handle<Creature> Make(eCreatureKind kind, const NetWorkUnit::entity_attr& record,
                                         bool name_after_record);
    /// Registered creature of the handle, or null.
    Creature* Registered(std::int64_t handle) const { return m_Entities.Find(handle); }
    /// The removal sequence without the parking question.
    void RemoveNow(std::int64_t handle, float delay);
    void InitVisibleUpdate();
    void LeaveWorld();
    template <class Filter>
    Creature* FindClosest(std::int64_t origin, float limit, float& distance, Filter&& filter) const;
    /// The source's collider, placed by `place`, finds its hits nearest first.
    template <class Place>
    void Detect(std::int64_t source, std::int32_t mask, bool ignoreDead, bool ignoreSelf,
                std::vector<CollideInfo>& list, Place&& place) const;

    /// Forgets the points, so that the next question rebuilds them for the scene of that time.
    void ClearTeleports();

    bool bInitTeleports = false;
    std::vector<const ConfigData::teleportconfig*> currentSceneTeleports;
    engine::Handle<engine::Transform> m_entityRoot;
    /// Configured in the scene.
    engine::Handle<engine::Collider> m_inputMainPlane;
    /// The actor-model load configuration, configured in the scene.
    engine::Shared<engine::TextAsset> m_loadConfig;
    /// The attribute records by handle, for every change that the server sends.
    HandleMap<engine::Shared<NetWorkUnit::entity_attr>> mEntityAttrs;
    std::vector<std::int32_t> queueVisibleFilterTypes;
    std::deque<CreaturePtr> initVisibleQueue;
    float minitVisibleInterval = 0;
    std::vector<std::int64_t> m_OutterAOIEntities;
    engine::Handle<ClientEntityManager> mClientEntityMgr;
    std::unordered_map<std::int64_t, Followers> m_entityFollowers;
    /// The hits of the last hit query that returns its list.
    static inline std::vector<CollideInfo> s_sharedCollideInfoResult;
};

}  // namespace GameLogic

#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "config/models/game_mode_listeners.h"
#include "config/models/game_state_listener.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/object.h"
#include "engine/math/vector.h"
#include "engine/scene/frame/routine.h"
#include "entity/creature/creature_ptr.h"

namespace ConfigData {
struct sceneconfig;
}

namespace Messages {
struct ClientDropObject;
struct PickupDropObjectResult;
struct RemoveDropObject;
struct UpdateDropTimeOut;
}  // namespace Messages

namespace GameLogic {

class Creature;
class DropObject;

/// The drops that one monster throws out, one after another, onto rings around where it stood. Scripts read
/// it as a record.
struct MonsterDropGroup : engine::Object {
    /// True once the group has nothing left to release.
    bool Update(float delta);

    std::int64_t handle = 0;
    engine::Vector3 position;
    std::deque<std::int64_t> drops;
    /// Unscaled seconds.
    float duetime = 0;
    float timepassed = 0;
    std::int32_t dropIndex = 0;
    /// -1 until the first release.
    std::int32_t dropCount = -1;
    float dropRadius = 1.5f;
    std::vector<engine::Vector3> temPosList;
};

/// A client-only drop, waiting to be shown.
struct ClientDropEvent {
    std::int32_t sceneId = 0;
    float x = 0;
    float z = 0;
    std::int32_t type = 0;
    std::int32_t count = 0;
    std::int32_t itemId = 0;
};

/// The single drop service: it speaks the drop protocol with the server, releases the drops that monsters
/// throw out, queues and shows the client-only drops, packs up the scripts' fake drops, and keeps the pickup
/// settings that the collector, the drops and the AI share. It lives on a persistent object of the loading
/// scene.
class DropObjectInterface final : public GameCore::SharedSingletonBehaviour<DropObjectInterface>,
                                  public GameState::IGameStateListener,
                                  public GameState::ISceneMapListener {
public:
    using OnRecvDropObjectPickup = engine::Delegate<void(std::uint8_t, std::int64_t)>;

    static constexpr float MAX_COLLECT_RANGE = 20;
    static constexpr float MinCollectCD = 0;
    static constexpr float MinCollectRange = 0.3f;
    static constexpr float MinCollectRangeSQR = 0.09f;
    /// How far from the main player a client-only drop may lie, in metres.
    static constexpr float kClientDropRange = 20;
    /// Seconds between two client-only drops.
    static constexpr float kClientDropInterval = 0.1f;
    static constexpr const char* kBagFullText = "背包已经满了无法拾取，请清理背包";
    static constexpr const char* kReservedText = "该掉落包属于其他玩家，{0}秒后可拾取";
    static constexpr const char* kCollectFunction = "NativeCallOnDropObjectCollect";

    static void Describe(engine::Type<DropObjectInterface>& type);

    static inline std::set<std::int32_t> MonsterEntityTypes;
    static std::vector<std::int32_t>& EffectMovement();
    static inline std::int32_t LastPickupResult = 0;
    static inline bool NotifyLuaWhenDropObjectCreated = false;
    static inline float MonsterDropGroupDelay = 0.1f;
    static inline std::vector<MonsterDropGroup> mMonsterDropGroup;
    static inline bool BagIsMax = false;
    static inline float CollectCD = 1;
    static inline float CollectRange = 0.5f;
    static inline float CollectCDTimestamp = 0;
    static inline float CollectAITimeout = 1;
    static inline float NotifyMsgCoolDown = 5;
    static inline bool HasDropObjectPickUp = false;
    static inline bool IsOutSideLoot = false;
    /// The scene's pickup pause, reach and outside-loot rule.
    static void ApplyLootConfig(const ConfigData::sceneconfig& scene);

    // Game life and maps.
    void StartupApplication() override;
    void LeaveSceneMap(bool flag) override;
    void EnterSceneMap(bool /*flag*/) override {}
    void OnSceneLoadStart() override {}
    void OnSceneLoadFinish() override {}

    std::int32_t DropObjectCount() const;

    // Pickup.
    /// Selectable and then unselectable for a second, and asked for.
    static void Request_PickupDropObject(DropObject& drop);
    /// The item id is not sent.
    static void Req_PickupDropObject(std::int64_t handle, std::int32_t ItemID);
    /// True while the last granted attempt is at most CollectCD seconds old; otherwise grants this one.
    static bool IsCollectCD();
    static void Create_DropObjectCollector(std::int64_t handler, float radius, float AIRadius);
    static void Enable_DropObjectCollector(std::int64_t handler, bool pickupItem, bool pickupMoney);
    static void SetOnRecvDropObjectPickup(OnRecvDropObjectPickup okcb, OnRecvDropObjectPickup errcb);
    static void Recv_UpdateDropTimeOut(std::int64_t handle, std::int32_t timeout);

    // Monster drop groups.
    static void SetMonsterDropAnimation(std::int32_t ease, float speed);
    /// Switches the per-frame call on, so that a group made after a map change is released too.
    static void AddDropObjectGroup(std::int64_t monsterHandle, engine::Vector3 position, float dropRadius,
                                   float delay, std::int64_t drophandle);

    // Client-only drops.
    static void Spawn_ClientDropObject(float x, float z, std::int32_t mt, std::int32_t count,
                                       std::int32_t monsterId, std::int32_t sceneId, std::int32_t itemId);
    void ClearClientDropObject();
    const std::deque<ClientDropEvent>& QueuedClientDrops() const { return QueueClientDropEvent; }

    // The scripts' fake drops, which fly to the player and vanish.
    static void Recv_ClientDropObjec_Carges(float waitTime, std::int32_t monsterId, std::int32_t id,
                                            std::int32_t type, std::int32_t count, float deadTime);
    void ClearFakeDropObject();
    /// Destroys the creature's object after `t` seconds, while the handle is valid.
    engine::Routine TimeOut(float t, CreaturePtr ptr);

    OnRecvDropObjectPickup OnRecvDropObjectPickupSuccessHandler;
    OnRecvDropObjectPickup OnRecvDropObjectPickupErrorHandler;
    std::int32_t MonsterDropGroupEase = 6;
    float MonsterDropGroupMoveSpeed = 5;

protected:
    void DidWake() override;
    void FrameStep() override;

private:
    static void OnPickupResult(const Messages::PickupDropObjectResult& message);
    static void OnRemove(const Messages::RemoveDropObject& message);
    static void OnTimeout(const Messages::UpdateDropTimeOut& message);
    static void OnClientDrop(const Messages::ClientDropObject& message);
    static void Queue(ClientDropEvent event);
    void UpdateDropGroups();
    void UpdateClientDrops();
    void SpawnClientDrop(const ClientDropEvent& event, Creature& player);
    engine::Routine SpawnFakeDrop(float waitTime, std::int32_t id, std::int32_t type, std::int32_t count,
                                  engine::Vector3 spot);
    engine::Routine PackUpFakeDrops();

    std::deque<ClientDropEvent> QueueClientDropEvent;
    float QueueTimePass = 0;
    std::deque<engine::Handle<DropObject>> m_FakeDropObject;
    bool m_FakeDropObjectCoroutineActive = false;
    engine::RoutineHandle m_FakeDropObjectPickCoroutine;
    std::vector<std::int32_t> mEffectMovement;
};

/// Moves the point (`x`, `z`) by up to `range` metres along each axis, at random, when the grid lets one walk
/// there; nothing for a range of 0 or less.
void ScatterDrop(float range, float& x, float& z);

}  // namespace GameLogic

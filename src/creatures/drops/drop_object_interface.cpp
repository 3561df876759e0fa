/*
 * Connects drops in the scene with the server's messages and sends pickup requests back.
 * StartupApplication registers the message handlers. Monster drop groups and client-only drops are
 * queued, and FrameStep releases them one by one while the component is enabled; leaving a map
 * disables it, and adding a group or announcing a client drop enables it again. Fake drops run on
 * coroutines instead, which spawn them near the player and later fly them to the player. Collect
 * range and cooldown are static state that DropObjectCollector reads too, and static entry points
 * look the instance up and cope with its absence.
 */
#include "creatures/drops/drop_object_interface.h"

#include <algorithm>

#include "config/models/monster_model.h"
#include "config/rows/creature_rows.h"
#include "config/rows/scene_rows.h"
#include "core/logging/player_notices.h"
#include "core/text/language.h"
#include "creatures/drops/client_drop_object.h"
#include "creatures/drops/drop_object.h"
#include "creatures/drops/drop_object_collector.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/drop_messages.h"
#include "net/messages/message_io.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "scene/helpers/map_helper.h"
#include "scene/loading/load_scene.h"
#include "scene/loading/scene_interface.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

namespace {

using ConfigData::eEntityType;

constexpr int kDropType = static_cast<int>(eEntityType::TYPE_DROP_ITEM_CLIENT);
/// Seconds that a requested drop stays unselectable, so that it is not asked for twice.
constexpr float kRequestedUnselectable = 1;
/// The whole-metre spot of an announced drop is the middle of its metre.
constexpr float kMetreMiddle = 0.5f;
/// How far from walkable ground a scattered drop may land, in metres.
constexpr float kMeshTolerance = 0.25f;
// Seconds before the fake-drop collection starts its first interval, so the first drop flies after
// 0.5 + 1 = 1.5 seconds.
constexpr float kFakeDropWait = 0.5f;
constexpr float kFakeDropInterval = 1;
// Bound of the random whole-metre offset from the player, on x and on z separately.
constexpr int kFakeDropScatter = 3;
// Scatter range in metres for a split drop whose list does not have exactly four elements.
constexpr float kDefaultScatter = 1.5f;
/// The first element of a monster's `falseDrop` list: no client drop, or one split into pieces. The list
/// gives the pieces' bounds from its third element on, and the scatter range as its fourth.
constexpr int kNoClientDrop = 0;
constexpr int kSplitClientDrop = 1;
constexpr std::size_t kListWithPieces = 3;
constexpr std::size_t kListWithScatter = 4;
/// The pickup answer's result for a full bag.
constexpr std::uint8_t kBagFullResult = 2;

engine::Handle<EntityManager> Manager() {
    return EntityManager::Instance();
}

/// Every creature that targets the handle lets it go.
void ClearTargetsOf(std::int64_t handle) {
    if (const engine::Handle<EntityManager> manager = Manager()) {
        manager->ClearCurrentTarget(handle);
    }
}

// Null when the handle is unknown or belongs to another kind of creature, so callers test the
// result.
engine::Handle<DropObject> RegisteredDrop(std::int64_t handle) {
    return EntityManager::FindInWorld(handle).As<DropObject>();
}

}  // namespace

REGISTER_CLASS(DropObjectInterface, engine::Component);

void DropObjectInterface::Describe(engine::Type<DropObjectInterface>& type) {
    type.Field("MonsterDropGroupEase", &DropObjectInterface::MonsterDropGroupEase,
               engine::Scripted("MonsterDropGroupEaseEnum"))
        .Field("MonsterDropGroupMoveSpeed", &DropObjectInterface::MonsterDropGroupMoveSpeed,
               engine::Scripted());
}

// One list for the whole program, empty until StartupApplication copies the component's own list
// into it. Project receives it for real and fake pickups alike.
std::vector<std::int32_t>& DropObjectInterface::EffectMovement() {
    static std::vector<std::int32_t> movement;
    return movement;
}

void DropObjectInterface::DidWake() {
    SharedSingletonBehaviour::DidWake();
    MonsterEntityTypes.insert({static_cast<int>(eEntityType::TYPE_HUMAN_MONSTER),
                               static_cast<int>(eEntityType::TYPE_DISPLAY_MONSTER),
                               static_cast<int>(eEntityType::TYPE_MONSTER)});
    GetNode().KeepAcrossScenes();
    SceneInterface::LootConfigChanged().Add(&DropObjectInterface::ApplyLootConfig);
}

// Scales the scene's integer settings to seconds and metres. A value below MinCollectCD or
// MinCollectRange is raised to that minimum, so a row with zeros cannot turn the limits off.
// CollectRange is also written by Create_DropObjectCollector; the later call wins.
void DropObjectInterface::ApplyLootConfig(const ConfigData::sceneconfig& scene) {
    CollectCD =
        std::max(MinCollectCD, static_cast<float>(scene.lootCD) * ConfigData::EntityDefines::MSEC_TO_SEC);
    CollectRange = std::max(MinCollectRange,
                            static_cast<float>(scene.lootRange) * ConfigData::EntityDefines::CMETER_TO_METER);
    IsOutSideLoot = scene.field;
}

void DropObjectInterface::StartupApplication() {
    NetWorkUnit::Register(&DropObjectInterface::OnPickupResult);
    NetWorkUnit::Register(&DropObjectInterface::OnRemove);
    NetWorkUnit::Register(&DropObjectInterface::OnTimeout);
    NetWorkUnit::Register(&DropObjectInterface::OnClientDrop);
    // The built-in movement fills an empty list; one that was already set on the component is
    // kept.
    if (mEffectMovement.empty()) {
        mEffectMovement = {5, 800, 6, 0, 1, 300, 50, -100, 200, 200};
    }
    EffectMovement() = mEffectMovement;
}

// Fake drops go first, together with the routines that would spawn more of them. The second call
// also disables the component, which stops FrameStep until something new is queued.
void DropObjectInterface::LeaveSceneMap(bool /*flag*/) {
    ClearFakeDropObject();
    ClearClientDropObject();
}

std::int32_t DropObjectInterface::DropObjectCount() const {
    return DropObject::sDropObjectCount;
}

// Pickup.

void DropObjectInterface::Request_PickupDropObject(DropObject& drop) {
    drop.SetIsSelectable(true);
    drop.TemporaryDisableSelection(kRequestedUnselectable);
    NetWorkUnit::Send(Messages::PickupDropObject{.drop = drop.Handle()});
}

// Sends the handle alone, without looking the drop up or blocking its selection as
// Request_PickupDropObject does.
void DropObjectInterface::Req_PickupDropObject(std::int64_t handle, std::int32_t /*ItemID*/) {
    NetWorkUnit::Send(Messages::PickupDropObject{.drop = handle});
}

bool DropObjectInterface::IsCollectCD() {
    const float now = engine::Time::Now();
    if (now - CollectCDTimestamp <= CollectCD) {
        return true;
    }
    CollectCDTimestamp = now;
    return false;
}

// A second call for the same owner reuses its collector and updates the ranges. `radius` goes to
// the static CollectRange, which applies to all collectors, while `AIRadius` belongs to this one.
void DropObjectInterface::Create_DropObjectCollector(std::int64_t handler, float radius, float AIRadius) {
    const engine::Handle<EntityManager> manager = Manager();
    engine::Handle<Creature> owner;
    if (!manager || !manager->FindEntity(handler, owner) || !owner) {
        return;
    }
    engine::Handle<DropObjectCollector> collector = owner->GetNode().GetComponent<DropObjectCollector>();
    if (!collector) {
        collector = owner->GetNode().AddComponent<DropObjectCollector>();
    }
    CollectRange = std::max(MinCollectRange, radius);
    collector->DropObject_AIHook_Radius = std::max(MinCollectRange, AIRadius);
}

// With both switches off the collector is disabled as a whole, so its frame step no longer
// searches. An owner without a collector is left as it is.
void DropObjectInterface::Enable_DropObjectCollector(std::int64_t handler, bool pickupItem,
                                                     bool pickupMoney) {
    const engine::Handle<EntityManager> manager = Manager();
    engine::Handle<Creature> owner;
    if (!manager || !manager->FindEntity(handler, owner) || !owner) {
        return;
    }
    if (const auto collector = owner->GetNode().GetComponent<DropObjectCollector>()) {
        collector->IsPickupItem = pickupItem;
        collector->IsPickupMoney = pickupMoney;
        collector->SetEnabled(pickupItem || pickupMoney);
    }
}

// Replaces both callbacks together; an empty one is skipped when the answer arrives. Without an
// instance they are not stored.
void DropObjectInterface::SetOnRecvDropObjectPickup(OnRecvDropObjectPickup okcb,
                                                    OnRecvDropObjectPickup errcb) {
    if (const engine::Handle<DropObjectInterface> self = Instance()) {
        self->OnRecvDropObjectPickupSuccessHandler = std::move(okcb);
        self->OnRecvDropObjectPickupErrorHandler = std::move(errcb);
    }
}

// Result 0 is success: targets are released, the drop flies to the player, the script hears of
// item and count, and the entity is removed. These steps keep their order because the flight needs
// the drop while it is still registered. Any other result leaves the drop in place. In both cases
// the matching callback runs last.
void DropObjectInterface::OnPickupResult(const Messages::PickupDropObjectResult& message) {
    if (!Instance()) {
        return;
    }
    LastPickupResult = message.result;
    const std::int64_t handle = message.drop;
    if (message.result == kBagFullResult) {
        GameCore::PlayerNotices::SendPlayerNotify(GameCore::Language::Get(kBagFullText));
    }
    if (message.result == 0) {
        ClearTargetsOf(handle);
        const engine::Handle<DropObject> drop = RegisteredDrop(handle);
        const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
        if (drop && player) {
            // Item and count first: the flight and the script may remove the drop.
            const std::int32_t item = drop->EntityAttr() ? drop->EntityAttr()->drop_item_id() : 0;
            const std::int32_t count = drop->EntityAttr() ? drop->EntityAttr()->drop_count() : 0;
            drop->Project(player->ThisWeakPtr(), EffectMovement());
            if (const engine::lua::Table* table = player->GetLuaTable()) {
                table->Call(kCollectFunction, item, count);
            }
        }
        // Looked up after the script call, and outside the drop and player test, so the entity is
        // removed even when no flight could be shown.
        if (const engine::Handle<EntityManager> manager = Manager()) {
            manager->RemoveEntity(handle, 0);
        }
    }
    // The scripts above may have taken the interface away.
    const engine::Handle<DropObjectInterface> self = Instance();
    if (!self) {
        return;
    }
    // A copy, so a callback that installs new handlers does not replace the one that is running.
    const OnRecvDropObjectPickup callback = message.result == 0 ? self->OnRecvDropObjectPickupSuccessHandler
                                                                : self->OnRecvDropObjectPickupErrorHandler;
    if (callback) {
        callback(message.result, handle);
    }
}

// The removal without a pickup: no flight, no script call and no callback.
void DropObjectInterface::OnRemove(const Messages::RemoveDropObject& message) {
    ClearTargetsOf(message.drop);
    if (const engine::Handle<EntityManager> manager = Manager()) {
        manager->RemoveEntity(message.drop, 0);
    }
}

void DropObjectInterface::OnTimeout(const Messages::UpdateDropTimeOut& message) {
    Recv_UpdateDropTimeOut(message.drop, message.timeout);
}

// Writes the new timeout into the drop's attributes. A message for a drop that is not registered,
// or has no attributes, is ignored.
void DropObjectInterface::Recv_UpdateDropTimeOut(std::int64_t handle, std::int32_t timeout) {
    if (const engine::Handle<DropObject> drop = RegisteredDrop(handle)) {
        if (drop->EntityAttr()) {
            drop->EntityAttr()->set_drop_timeout(timeout);
        }
    }
}

// Monster drop groups.

void DropObjectInterface::SetMonsterDropAnimation(std::int32_t ease, float speed) {
    if (const engine::Handle<DropObjectInterface> self = Instance()) {
        self->MonsterDropGroupEase = ease;
        self->MonsterDropGroupMoveSpeed = speed;
    }
}

// The first drop of a monster fixes the group's position, radius and due time; later ones just
// join the list. If the first comes at 10.0 with a delay of 1, the group is due at 11.0, even if a
// second arrives at 10.2 with a delay of 3.
void DropObjectInterface::AddDropObjectGroup(std::int64_t monsterHandle, engine::Vector3 position,
                                             float dropRadius, float delay, std::int64_t drophandle) {
    const auto same = std::ranges::find(mMonsterDropGroup, monsterHandle, &MonsterDropGroup::handle);
    if (same != mMonsterDropGroup.end()) {
        same->drops.push_back(drophandle);
    } else {
        MonsterDropGroup group;
        group.handle = monsterHandle;
        group.position = position;
        group.drops.push_back(drophandle);
        group.duetime = engine::Time::Unscaled() + delay;
        group.dropRadius = dropRadius;
        mMonsterDropGroup.push_back(std::move(group));
    }
    // Leaving a map switched the per-frame call off; without this the group would never be released.
    if (const engine::Handle<DropObjectInterface> self = Instance()) {
        self->SetEnabled(true);
    }
}

// Releases at most one drop per call and returns true once the group is due and empty, which tells
// UpdateDropGroups to erase it. The last drop is therefore released in one call and the group goes
// in a later one.
bool MonsterDropGroup::Update(float delta) {
    if (engine::Time::Unscaled() < duetime) {
        return false;
    }
    if (drops.empty()) {
        return true;
    }
    timepassed += delta;
    // A negative dropCount marks a group that has not started: its first drop skips the interval
    // and leaves as soon as the group is due.
    if (dropCount >= 0 && timepassed < DropObjectInterface::MonsterDropGroupDelay) {
        return false;
    }
    timepassed = 0;
    // The ring of landing places is laid out once, for the number of drops present at the start.
    // Drops that join later reuse these places.
    if (dropCount < 0) {
        dropCount = static_cast<std::int32_t>(drops.size());
        temPosList = ConfigData::EntityDefines::GetMutilCirclePositionList(dropRadius, dropCount);
    }
    const std::int64_t next = drops.front();
    drops.pop_front();
    const engine::Handle<DropObject> drop = RegisteredDrop(next);
    // A drop that is already gone uses up its turn, but not a landing place, as dropIndex has not
    // moved yet.
    if (!drop) {
        return false;
    }
    const engine::Vector3 offset = dropIndex < static_cast<std::int32_t>(temPosList.size())
                                       ? temPosList[static_cast<std::size_t>(dropIndex)]
                                       : engine::Vector3{0, 0, 0};
    // With a count of 3 the index runs 0, 1, 2 and back to 0, so a fourth drop that joined late
    // lands on the first place.
    dropIndex = dropIndex + 1 >= dropCount ? 0 : dropIndex + 1;
    // The group may move while the drop dresses: keep what the throw needs.
    const engine::Vector3 from = position;
    // True leaves out the placing on the ground, since the throw below moves the drop. The handle
    // is tested again because dressing may remove it.
    drop->DOInitVisible(true);
    if (drop) {
        drop->DOMonsterDrop(from, offset);
    }
    return false;
}

// Erases at most one finished group per frame and stops there, as the erase shifts the indices;
// the groups behind it continue in the next frame.
void DropObjectInterface::UpdateDropGroups() {
    const float delta = engine::Time::Delta();
    for (std::size_t i = 0; i < mMonsterDropGroup.size(); ++i) {
        // A release can reach a script that adds a group and moves the list: index, never hold.
        if (mMonsterDropGroup[i].Update(delta)) {
            mMonsterDropGroup.erase(mMonsterDropGroup.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void DropObjectInterface::FrameStep() {
    UpdateDropGroups();
    UpdateClientDrops();
}

// Client-only drops.

void DropObjectInterface::Queue(ClientDropEvent event) {
    if (const engine::Handle<DropObjectInterface> self = Instance()) {
        self->QueueClientDropEvent.push_back(event);
    }
}

// Metre 12, 7 becomes the spot 12.5, 7.5. The message names no item, so the item id is 0.
void DropObjectInterface::OnClientDrop(const Messages::ClientDropObject& message) {
    Spawn_ClientDropObject(static_cast<float>(message.x) + kMetreMiddle,
                           static_cast<float>(message.z) + kMetreMiddle, message.money_type, message.count,
                           message.monster_id, message.scene_id, 0);
}

// Turns one announcement into queued events, guided by the monster's falseDrop list. An unknown
// monster counts as one with an empty list and gives one whole drop. The scene id travels with the
// event because the player may have changed maps before its turn comes.
void DropObjectInterface::Spawn_ClientDropObject(float x, float z, std::int32_t mt, std::int32_t count,
                                                 std::int32_t monsterId, std::int32_t sceneId,
                                                 std::int32_t itemId) {
    const ConfigData::monsterconfig* monster = ConfigData::MonsterModel::Instance().GetMonster(monsterId);
    const ClientDropEvent whole{
        .sceneId = sceneId, .x = x, .z = z, .type = mt, .count = count, .itemId = itemId};
    const std::vector<int> none;
    const std::vector<int>& list = monster ? monster->falseDrop : none;
    // A hidden drop still switches the per-frame call on below.
    const bool shown = list.empty() || list[0] != kNoClientDrop;
    if (shown && (list.empty() || list[0] != kSplitClientDrop)) {
        Queue(whole);
    } else if (shown) {
        // A shared setting rather than part of the event: a later split drop overwrites it for
        // pieces still in the queue.
        OptionInterface::ClientDropObject_random_range =
            list.size() == kListWithScatter ? static_cast<float>(list[3]) : kDefaultScatter;
        if (list.size() < kListWithPieces) {
            Queue(whole);
        } else {
            for (std::int32_t left = count; left > 0;) {
                // The lower limit 1 makes the loop end even for bounds of zero or less, and the
                // upper limit makes the pieces add up to count. With 10 and a constant draw of 4
                // the pieces are 4, 4 and 2. A count of 0 queues nothing.
                const std::int32_t piece = std::clamp(engine::Random::Range(list[1], list[2]), 1, left);
                ClientDropEvent event = whole;
                event.count = piece;
                Queue(event);
                left -= piece;
            }
        }
    }
    if (const engine::Handle<DropObjectInterface> self = Instance()) {
        self->SetEnabled(true);
    }
}

// Takes one event from the queue per kClientDropInterval. Its scene and distance are checked now,
// not when it was queued, and an event that fails is discarded for good. The timer stands still
// while the queue is empty. Without a player the whole queue is dropped.
void DropObjectInterface::UpdateClientDrops() {
    if (QueueClientDropEvent.empty()) {
        return;
    }
    const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
    if (!player) {
        QueueClientDropEvent.clear();
        return;
    }
    QueueTimePass += engine::Time::Delta();
    if (QueueTimePass < kClientDropInterval) {
        return;
    }
    QueueTimePass = 0;
    // Copied and removed before the spawn, so the queue no longer holds the event whichever way
    // the method returns.
    const ClientDropEvent event = QueueClientDropEvent.front();
    QueueClientDropEvent.pop_front();
    if (event.sceneId != SceneMap::LoadScene::sceneID) {
        return;
    }
    const engine::Vector3 at = player->GetPosition3D();
    // Measured on the ground plane, ignoring height; a drop exactly at the limit is refused.
    if (glm::distance(engine::Vector2{at.x, at.z}, engine::Vector2{event.x, event.z}) >= kClientDropRange) {
        return;
    }
    SpawnClientDrop(event, *player);
}

void DropObjectInterface::SpawnClientDrop(const ClientDropEvent& event, Creature& player) {
    const engine::Handle<Framework::EntityStaticPrefabs> prefabs = Framework::EntityStaticPrefabs::Instance();
    const engine::Handle<PoolSystem::PooledAsset> asset =
        prefabs ? prefabs->CreateClientDropObject(event.itemId) : nullptr;
    if (!asset) {
        return;
    }
    // A pooled asset may still carry the component from an earlier use, so it is added just when
    // absent.
    const engine::Handle<ClientDropObject> drop = asset->GetNode().GetOrAddComponent<ClientDropObject>();
    drop->Spawn(event.type, event.count, player.ThisWeakPtr(), event.x, event.z, event.itemId);
}

// Disabling the component also pauses the monster drop groups, which share FrameStep.
// AddDropObjectGroup and Spawn_ClientDropObject enable it again.
void DropObjectInterface::ClearClientDropObject() {
    QueueClientDropEvent.clear();
    SetEnabled(false);
    // Despawning removes each from the list.
    const std::vector<engine::Handle<ClientDropObject>> alive = ClientDropObject::sAliveClientDropObjects();
    for (const engine::Handle<ClientDropObject>& drop : alive) {
        if (drop) {
            drop->Despawn();
        }
    }
    ClientDropObject::sAliveClientDropObjects().clear();
}

// Fake drops.

void DropObjectInterface::Recv_ClientDropObjec_Carges(float waitTime, std::int32_t /*monsterId*/,
                                                      std::int32_t id, std::int32_t type, std::int32_t count,
                                                      float /*deadTime*/) {
    const engine::Handle<DropObjectInterface> self = Instance();
    const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
    if (!self || !player) {
        return;
    }
    // The spot is fixed around the player's present position, before the wait; the drop does not
    // follow a player who walks on.
    const engine::Vector3 at = player->GetPosition3D();
    const engine::Vector3 spot{
        at.x + static_cast<float>(engine::Random::Range(-kFakeDropScatter, kFakeDropScatter)), 0,
        at.z + static_cast<float>(engine::Random::Range(-kFakeDropScatter, kFakeDropScatter))};
    self->StartRoutine(self->SpawnFakeDrop(waitTime, id, type, count, spot));
}

// Builds an attribute record locally, as if a server had announced the drop, and spawns an entity
// from it with handle 0. The arguments are taken by value because they must outlive the wait.
// ClearFakeDropObject stops this routine, so a drop still waiting then does not appear.
engine::Routine DropObjectInterface::SpawnFakeDrop(float waitTime, std::int32_t id, std::int32_t type,
                                                   std::int32_t count, engine::Vector3 spot) {
    co_await engine::Seconds(waitTime);
    const engine::Handle<EntityManager> manager = Manager();
    if (!manager) {
        co_return;
    }
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    record->set_drop_item_id(id);
    record->set_drop_count(count);
    record->set_drop_money_id(type);
    record->set_handle(0);
    record->set_name(std::string());
    record->set_type(kDropType);
    // Hundredths of a metre, cut to whole numbers: 12.5 becomes 1250. The record's y holds the
    // ground plane's z.
    record->set_x(static_cast<std::int32_t>(spot.x * 100));
    record->set_y(static_cast<std::int32_t>(spot.z * 100));
    const engine::Handle<DropObject> drop = EntityManager::CreateDropObject(*record).As<DropObject>();
    if (!drop) {
        co_return;
    }
    drop->InitWithAttr(record);
    manager->SpawnCreature(*drop, kDropType, -2);
    // Spawning may remove the drop again, so the handle is tested once more before it is queued.
    if (!drop || !PlayerAvatar::Current()) {
        co_return;
    }
    m_FakeDropObject.push_back(drop);
    if (const engine::Handle<engine::Transform> root = manager->entityRoot()) {
        drop->GetTransform().SetParent(root);
    }
    // One collecting routine serves the whole queue; the flag keeps a second drop from starting
    // another, which would double the pace.
    if (!m_FakeDropObjectCoroutineActive) {
        m_FakeDropObjectCoroutineActive = true;
        m_FakeDropObjectPickCoroutine = StartRoutine(PackUpFakeDrops());
    }
}

// Sends the fake drops to the player in the order they were queued. Three drops present at the
// start fly after about 1.5, 2.5 and 3.5 seconds.
engine::Routine DropObjectInterface::PackUpFakeDrops() {
    co_await engine::Seconds(kFakeDropWait);
    while (!m_FakeDropObject.empty() && PlayerAvatar::Current()) {
        co_await engine::Seconds(kFakeDropInterval);
        // The queue may have been emptied during the wait, and front() needs an element.
        if (m_FakeDropObject.empty()) {
            break;
        }
        const engine::Handle<DropObject> drop = m_FakeDropObject.front();
        m_FakeDropObject.pop_front();
        const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
        if (drop && player) {
            drop->Project(player->ThisWeakPtr(), EffectMovement());
            if (drop) {
                drop->KillSelfImmediate();
            }
        }
    }
    // Lets the next fake drop start a new routine.
    m_FakeDropObjectCoroutineActive = false;
}

void DropObjectInterface::ClearFakeDropObject() {
    // Stops pending spawns as well as the collecting routine. A stopped routine never reaches its
    // last line, so its flag is reset here; otherwise later fake drops would not be collected.
    StopAllRoutines();
    m_FakeDropObjectCoroutineActive = false;
    m_FakeDropObjectPickCoroutine = {};
    // The drops are moved out first, so anything that touches the member queue during a kill
    // cannot disturb the loop.
    const std::deque<engine::Handle<DropObject>> queued = std::move(m_FakeDropObject);
    m_FakeDropObject.clear();
    for (const engine::Handle<DropObject>& drop : queued) {
        if (drop) {
            drop->KillSelfImmediate();
        }
    }
}

// The creature is looked up after the wait; if it is gone by then, nothing happens.
engine::Routine DropObjectInterface::TimeOut(float t, CreaturePtr ptr) {
    co_await engine::Seconds(t);
    if (const engine::Handle<Creature> creature = ptr.Object()) {
        engine::DestroyNow(engine::Handle<engine::Node>(creature->GetNode()));
    }
}

// Makes a single try within a square: range 1.5 around x = 10 gives 8.5 to 11.5, and the same for
// z. Both offsets are applied or neither, so a spot that cannot be walked on leaves the drop where
// it was.
void ScatterDrop(float range, float& x, float& z) {
    if (range <= 0) {
        return;
    }
    const float dx = engine::Random::Range(-range, range);
    const float dz = engine::Random::Range(-range, range);
    if (Helpers::MapHelper::CanMove(x + dx, z + dz, kMeshTolerance)) {
        x += dx;
        z += dz;
    }
}

}  // namespace GameLogic

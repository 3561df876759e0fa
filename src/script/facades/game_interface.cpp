#include "script/facades/game_interface.h"

#include "app/modes/game_mode_manager.h"
#include "config/models/player_avatar_model.h"
#include "config/models/scene_model.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/log.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/protocols.h"
#include "net/network_manager.h"
#include "net/schema/protocol_info.h"
#include "net/schema/protocol_parser.h"
#include "scene/loading/map_manager.h"
#include "script/facades/pet_interface.h"

namespace GameLogic {
namespace {

using NetWorkUnit::NetPacket;
using namespace Protocols;

}  // namespace

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

void GameInterface::StartupApplication() {
    StartupApplicationNetwork();
    MsgDispatcher::AddEventListener(GlobalEventType::ARPG_MAPLOAD_FINISH,
                                    {this, &GameInterface::OnMessageMapLoadFinish});
    PetInterface::StartupApplication();
}

void GameInterface::QuitApplication() {
    MsgDispatcher::RemoveEventListener(GlobalEventType::ARPG_MAPLOAD_FINISH,
                                       {this, &GameInterface::OnMessageMapLoadFinish});
}

void GameInterface::EnterGameState() {
    // A request left over from the last stay would count against this one.
    WaitingForResponse = false;
}

void GameInterface::LeaveGameState() {
    EntityEventListeners.clear();
    WaitingForResponse = false;
}

void GameInterface::AddEntityEventListener(std::int64_t handle, int type,
                                           NetWorkUnit::OnIntChangeEVT::Listener on_int,
                                           NetWorkUnit::OnUIntChangeEVT::Listener on_uint,
                                           NetWorkUnit::OnLongChangeEVT::Listener on_long,
                                           NetWorkUnit::OnUlongChangeEVT::Listener on_ulong) {
    if (EntityEventListeners.contains(handle)) {
        engine::LogWarning("AddEntityEventListener already listenered call remove first");
        return;
    }
    auto record = engine::MakeShared<NetWorkUnit::entity_attr>();
    // Without a loaded schema the record has no lookup, and reports each change that it cannot decode.
    if (const auto& schema = NetWorkUnit::NetWorkProtocolParser::Instance().netWorkProtocolInfo()) {
        if (const auto* lookup = schema->attrstruct_typelookup.Find(type != 0 ? "monster" : "actor")) {
            record->SetTypeLookup(*lookup);
        }
    }
    // Empty callbacks are not added.
    record->OnIntChangeEvent->AddListener(std::move(on_int));
    record->OnUIntChangeEvent->AddListener(std::move(on_uint));
    record->OnLongChangeEvent->AddListener(std::move(on_long));
    record->OnUlongChangeEvent->AddListener(std::move(on_ulong));
    EntityEventListeners.emplace(handle, std::move(record));
}

void GameInterface::RemoveEntityEventListener(std::int64_t handle) {
    EntityEventListeners.erase(handle);
}

void GameInterface::OnMessageMapLoadFinish(const engine::Values& args) {
    engine::At(args, 0).As<std::int32_t>();
    engine::At(args, 1).As<bool>();
    engine::At(args, 2).As<std::string>();
    Req_ObstacleChange();
    SceneMap::MapManager::Instance()->OnSceneLoadFinish();
}

void GameInterface::DoLoadScene() {
    ConfigData::SceneModel& scenes = ConfigData::SceneModel::Instance();
    const engine::Shared<ConfigData::SceneEnterParam> entry = scenes.CurrentSceneConfig();
    if (!entry) {
        return;
    }
    // TODO(entity): through the IEntityWorld that entity/ fills in: when a main player exists, stop all its
    // commands, and turn it at once to the scene row's defaultDirection when that is not 0
    // A map without a name has no bundle.
    if (entry->MapName.empty()) {
        return;
    }
    const std::string level = ConfigData::SceneModel::GetSceneFileName(entry->MapName);
    const std::string data = scenes.GetSceneDataName(entry->Scene_id).value_or("");
    if (const auto modes = GameState::GameModeManager::Instance()) {
        modes->OnSceneLoadStart();
    }
    SceneMap::MapManager::Instance()->LoadLevel(level, data, entry->Scene_id);
}

void GameInterface::Req_ObstacleChange() {
    Protocol_20::Protocol_10_send();
}

void GameInterface::Req_JumpToServer(std::int32_t teleport_id) {
    Protocol_0::Protocol_27_send(teleport_id);
}

void GameInterface::Req_TransferToServer() {
    Protocol_0::Protocol_14_send();
}

void GameInterface::StartupApplicationNetwork() {
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    network.Register(0, 1, &Recv_PlayerSetPosition);
    network.Register(0, 5, &Recv_RemoveEntity);
    network.Register(0, 6, &Recv_NPCAttributeChanged);
    network.Register(0, 7, &Recv_PlayerAttributeChanged);
    network.Register(0, 8, &Recv_EntityStopMove);
    network.Register(0, 9, &Recv_EntityMove);
    network.Register(0, 15, &Recv_EntityChangeBZ);
    network.Register(0, 25, &Recv_EntityChangeDir);
    network.Register(0, 27, &Recv_EntityTeleport);
    network.Register(0, 35, &Recv_EntityDead);
    network.Register(0, 49, &Recv_Lantency);
    network.Register(20, 10, &Recv_ObstacleList);
    network.Register(20, 11, &Recv_ObstacleChange);
    network.Register(26, 12, &Recv_EnterFlowableState);
    network.Register(0, 40, &Recv_ChangeName);
}

void GameInterface::Recv_PlayerSetPosition(NetPacket& packet) {
    std::int32_t unused = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    Protocol_0::Protocol_1_recv(packet, unused, x, z, unused);
    // TODO(control): PlayerAvatarControl::ResetLocation(x, z, true), through an IPlayerControl that control/
    // fills in
}

void GameInterface::Recv_RemoveEntity(NetPacket& packet) {
    std::int64_t handle = 0;
    Protocol_0::Protocol_5_recv(packet, handle);
    // TODO(entity): IEntityWorld: clear the handle from every creature's target, then RemoveEntity(handle, 0)
}

void GameInterface::Recv_NPCAttributeChanged(NetPacket& packet) {
    std::int64_t handle = 0;
    std::vector<NetWorkUnit::attributeStruct> changes;
    Protocol_0::Protocol_6_recv(packet, handle, changes);
    // TODO(entity): apply the changes to the record of IEntityWorld's GetAttr(handle) as well
    const auto& listeners = Instance().EntityEventListeners;
    if (const auto found = listeners.find(handle); found != listeners.end()) {
        // Held, since a callback may remove the record.
        const engine::Shared<NetWorkUnit::entity_attr> record = found->second;
        record->OnAttributeChanged(changes);
    }
}

void GameInterface::Recv_PlayerAttributeChanged(NetPacket& packet) {
    std::vector<NetWorkUnit::attributeStruct> changes;
    Protocol_0::Protocol_7_recv(packet, changes);
    if (const auto record = ConfigData::PlayerAvatarModel::Instance().Attributes()) {
        record->OnAttributeChanged(changes);
    }
}

void GameInterface::Recv_EntityStopMove(NetPacket& packet) {
    std::int64_t handle = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    Protocol_0::Protocol_8_recv(packet, handle, x, z);
    // TODO(entity): IEntityWorld: stop the creature at (x, z), or reset the main player's location when far
}

void GameInterface::Recv_EntityMove(NetPacket& packet) {
    std::int64_t handle = 0;
    std::int32_t source_x = 0;
    std::int32_t source_z = 0;
    std::int32_t target_x = 0;
    std::int32_t target_z = 0;
    Protocol_0::Protocol_9_recv(packet, handle, source_x, source_z, target_x, target_z);
    // TODO(entity): IEntityWorld: a server walk of the creature, or UpdateMovePosition on an unspawned record
}

void GameInterface::Recv_EntityChangeBZ(NetPacket& packet) {
    std::int64_t handle = 0;
    std::int32_t value = 0;
    Protocol_0::Protocol_15_recv(packet, handle, value);
    // TODO(creatures): store the value as placeholder0 of a monster's record, through an IMonsterRecords that
    // creatures/ fills in
}

void GameInterface::Recv_EntityChangeDir(NetPacket& packet) {
    std::int64_t handle = 0;
    std::uint16_t direction = 0;
    Protocol_0::Protocol_25_recv(packet, handle, direction);
    // TODO(entity): IEntityWorld: ChangeDir(direction, false) of the creature
}

void GameInterface::Recv_EntityTeleport(NetPacket& packet) {
    std::int64_t handle = 0;
    std::uint16_t teleport_id = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    std::uint16_t direction = 0;
    std::uint8_t kind = 0;
    Protocol_0::Protocol_27_recv(packet, handle, teleport_id, x, z, direction, kind);
    // TODO(entity): IEntityWorld's HandleEntityTeleport, with all six fields
}

void GameInterface::Recv_EntityDead(NetPacket& packet) {
    std::int64_t handle = 0;
    std::int64_t killer = 0;
    std::int32_t kick = 0;
    Protocol_0::Protocol_35_recv(packet, handle, killer, kick);
    // TODO(entity): IEntityWorld: stop and kill the creature, record it in the scene history, clear it from
    // the targets and announce GAMELOGIC_ENTITY_DEAD_BROACAST
}

void GameInterface::Recv_ChangeName(NetPacket& packet) {
    std::int64_t handle = 0;
    std::string name;
    Protocol_0::Protocol_40_recv(packet, handle, name);
    // TODO(entity): IEntityWorld: the creature's EntityName, shown on its head-over display
}

void GameInterface::Recv_ObstacleList(NetPacket& packet) {
    std::vector<std::int32_t> obstacle_ids;
    Protocol_20::Protocol_10_recv(packet, obstacle_ids);
    const engine::Handle<SceneMap::MapManager> map = SceneMap::MapManager::Instance();
    map->HideAllTriggeredEffects();
    if (map->SetObstacleActive(obstacle_ids)) {
        // TODO(entity): stop every walking creature (IEntityWorld's StopWalkers)
    }
}

void GameInterface::Recv_ObstacleChange(NetPacket& packet) {
    std::int32_t obstacle_id = 0;
    std::int8_t active = 0;
    Protocol_20::Protocol_11_recv(packet, obstacle_id, active);
    SceneMap::MapManager::Instance()->SetObstacleActive(obstacle_id, active);
    // TODO(entity): stop every walking creature (IEntityWorld's StopWalkers)
}

void GameInterface::Recv_EnterFlowableState(NetPacket& packet) {
    packet.ReadInt64();
    [[maybe_unused]] const std::int64_t handle = packet.ReadInt64();
    [[maybe_unused]] const std::int32_t skill_id = packet.ReadInt();
    packet.ReadInt();
    // TODO(control): IPlayerControl: run a FlowReactCommand(-1, 0, skill_id) on the creature of the handle
}

}  // namespace GameLogic

#include "config/models/player_avatar_model.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/entity_messages.h"
#include "net/messages/message_io.h"
#include "script/facades/game_interface.h"
#include "script/facades/player_control.h"

// The entity messages of system 0. Until the entity folder exists they only keep the scripts' and the main
// player's attribute records in step.
// TODO(entity): the entity folder takes the registration of these handlers, with their bodies, as the entity
// manager did for the removal

namespace GameLogic {
namespace {

using namespace Messages;

void Recv_PlayerSetPosition(const PlayerSetPosition& message) {
    if (IPlayerControl* control = IPlayerControl::Installed()) {
        control->ResetLocation(message.x, message.z, true);
    }
}

void Recv_NPCAttributeChanged(const NPCAttributeChanged& message) {
    // TODO(entity): apply the changes to the record of IEntityWorld's GetAttr(handle) as well
    const auto& listeners = GameInterface::Instance().EntityEventListeners;
    if (const auto found = listeners.find(message.handle); found != listeners.end()) {
        // Held, since a callback may remove the record.
        const engine::Shared<NetWorkUnit::entity_attr> record = found->second;
        record->OnAttributeChanged(message.changes);
    }
}

/// Dropped until the player model holds the main player's record.
void Recv_PlayerAttributeChanged(const PlayerAttributeChanged& message) {
    if (const auto record = ConfigData::PlayerAvatarModel::Instance().Attributes()) {
        record->OnAttributeChanged(message.changes);
    }
}

void Recv_EntityStopMove([[maybe_unused]] const EntityStopMove& message) {
    // TODO(entity): IEntityWorld: stop the creature at (x, z), or reset the main player's location when far
}

void Recv_EntityMove([[maybe_unused]] const EntityMove& message) {
    // TODO(entity): IEntityWorld: a server walk of the creature, or UpdateMovePosition on an unspawned record
}

void Recv_EntityChangeBZ([[maybe_unused]] const EntityChangeBZ& message) {
    // TODO(creatures): store the value as placeholder0 of a monster's record, through an IMonsterRecords that
    // creatures/ fills in
}

void Recv_EntityChangeDir([[maybe_unused]] const EntityChangeDir& message) {
    // TODO(entity): IEntityWorld: ChangeDir(direction, false) of the creature
}

void Recv_EntityTeleport([[maybe_unused]] const EntityTeleport& message) {
    // TODO(entity): IEntityWorld's HandleEntityTeleport, with all six fields
}

void Recv_EntityDead([[maybe_unused]] const EntityDead& message) {
    // TODO(entity): IEntityWorld: stop and kill the creature, record it in the scene history, clear it from
    // the targets and announce GAMELOGIC_ENTITY_DEAD_BROACAST
}

void Recv_ChangeName([[maybe_unused]] const ChangeName& message) {
    // TODO(entity): IEntityWorld: the creature's EntityName, shown on its head-over display
}

}  // namespace

void GameInterface::RegisterEntityMessages() {
    NetWorkUnit::Register(&Recv_PlayerSetPosition);
    NetWorkUnit::Register(&Recv_NPCAttributeChanged);
    NetWorkUnit::Register(&Recv_PlayerAttributeChanged);
    NetWorkUnit::Register(&Recv_EntityStopMove);
    NetWorkUnit::Register(&Recv_EntityMove);
    NetWorkUnit::Register(&Recv_EntityChangeBZ);
    NetWorkUnit::Register(&Recv_EntityChangeDir);
    NetWorkUnit::Register(&Recv_EntityTeleport);
    NetWorkUnit::Register(&Recv_EntityDead);
    NetWorkUnit::Register(&Recv_ChangeName);
}

}  // namespace GameLogic

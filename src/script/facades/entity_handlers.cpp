#include "config/models/player_avatar_model.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/entity_messages.h"
#include "net/messages/message_io.h"
#include "script/facades/game_interface.h"
#include "script/facades/player_control.h"

// The messages of system 0 that are the main player's. The entity manager handles those of the other
// entities, and the monsters their extra state value.

namespace GameLogic {
namespace {

using namespace Messages;

void Recv_PlayerSetPosition(const PlayerSetPosition& message) {
    if (IPlayerControl* control = IPlayerControl::Installed()) {
        control->ResetLocation(message.x, message.z, true);
    }
}

/// Dropped until the player model holds the main player's record.
void Recv_PlayerAttributeChanged(const PlayerAttributeChanged& message) {
    if (const auto record = ConfigData::PlayerAvatarModel::Instance().Attributes()) {
        record->OnAttributeChanged(message.changes);
    }
}

}  // namespace

void GameInterface::RegisterEntityMessages() {
    NetWorkUnit::Register(&Recv_PlayerSetPosition);
    NetWorkUnit::Register(&Recv_PlayerAttributeChanged);
}

}  // namespace GameLogic

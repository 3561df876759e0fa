/*
 * Reads the main player's data for the chat code through the avatar control. The number getters
 * ask MainPlayerRecord on each call and keep nothing, so they follow a change of player at once.
 */
#include "chat/service/main_player.h"

#include "control/player/player_avatar_control.h"
#include "entity/creature/creature.h"
#include "net/attributes/actor_attr.h"

namespace GameLogic {

const NetWorkUnit::actor_attr* MainPlayerRecord() {
    if (!GameState::PlayerAvatarControl::HasPlayer()) {
        return nullptr;
    }
    // The cast yields null when the avatar's attributes are of another type, so callers have to
    // test the result.
    return dynamic_cast<const NetWorkUnit::actor_attr*>(
        GameState::PlayerAvatarControl::PlayerAvatar()->EntityAttr().get());
}

int MainPlayerLevel() {
    const NetWorkUnit::actor_attr* record = MainPlayerRecord();
    return record ? record->level() : 0;
}

std::uint32_t MainPlayerId() {
    const NetWorkUnit::actor_attr* record = MainPlayerRecord();
    return record ? static_cast<std::uint32_t>(record->id()) : 0;
}

std::int32_t MainPlayerServerId() {
    const NetWorkUnit::actor_attr* record = MainPlayerRecord();
    return record ? record->serverid() : 0;
}

std::string MainPlayerEntityName() {
    return GameState::PlayerAvatarControl::HasPlayer()
               ? GameState::PlayerAvatarControl::PlayerAvatar()->EntityName()
               : std::string();
}

}  // namespace GameLogic

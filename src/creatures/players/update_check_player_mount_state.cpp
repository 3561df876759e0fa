/*
 * Registers a component with a single number and exposes that number by name, so scene data can
 * fill it in.
 */
#include "creatures/players/update_check_player_mount_state.h"

#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(UpdateCheckPlayerMountState, engine::Component);

void UpdateCheckPlayerMountState::Describe(engine::Type<UpdateCheckPlayerMountState>& type) {
    type.Field("playerMountId", &UpdateCheckPlayerMountState::playerMountId);
}

}  // namespace GameLogic

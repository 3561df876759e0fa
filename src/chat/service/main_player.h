#pragma once

#include <cstdint>
#include <string>

namespace NetWorkUnit {
class actor_attr;
}

namespace GameLogic {

/// The main player's record, or null when there is none or it is no player's.
const NetWorkUnit::actor_attr* MainPlayerRecord();
/// 0 without a main player.
int MainPlayerLevel();
std::uint32_t MainPlayerId();
/// 0 without a main player.
std::int32_t MainPlayerServerId();
/// The name its scene object shows.
std::string MainPlayerEntityName();

}  // namespace GameLogic

#pragma once

#include <cstdint>

/// The entity facade that scripts see as "EntityInterface": its members are bound by the folders that own
/// what they drive, the calls on one creature through creature_call.h. It keeps one setting of its own.

namespace GameLogic {

class EntityInterface {
public:
    /// How another player ranks among the targets of a hit test; scripts read and write it.
    static inline std::int32_t OtherPlayerSwitchPriority = 1000;
};

}  // namespace GameLogic

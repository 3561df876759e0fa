#pragma once

#include <cstdint>
#include <string>

#include "core/timing/date_time.h"

namespace GameLogic {

/// One private-chat contact.
struct LianXiRenItem {
    std::uint8_t Job = 0;
    std::uint32_t ActorId = 0;
    std::string Name;
    std::int32_t Level = 0;
    std::uint8_t Icon = 0;
    /// When the contact last wrote, or was added.
    GameCore::DateTime LastChatTime{};
    bool HasUnReadMsg = false;
};

}  // namespace GameLogic

#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vector.h"

namespace CSGUI {

/// The notice calls of the game facade. Each reaches the notice hub, or the bottom list, that woke last;
/// before one has, a notice has nowhere to go and is dropped.
class GameNotices {
public:
    static void SendHorseLampMessage(std::string message);
    static void SendSystemNotify(std::string message, bool merge);
    /// Nothing for an empty message.
    static void SendPlayerNotify(std::string message);
    static void SendPlayerWarning(std::string message);
    static void SendAttrChangeNotify(std::string message);
    static void SendSealTip(std::string message);
    static void SendPlayerWarnNotifyXY(std::string message, engine::Vector3 position);
    static void SendFightTip(std::int32_t newvalue, std::int32_t oldvalue);
    static void SendAdvanceTipXY(std::string message, engine::Vector3 position, int index);
    static void ClearAdvanceTipXY();
    /// The hub's notices, then the bottom list.
    static void ClearAllMsg();
};

}  // namespace CSGUI

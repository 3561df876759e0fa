#pragma once

#include <string_view>

namespace GameCore {

/// Where the client's own short notices and warnings for the player go. The HUD fills it in.
class IPlayerNotices {
public:
    virtual ~IPlayerNotices() = default;

    virtual void SendPlayerNotify(std::string_view message) = 0;
    virtual void SendPlayerWarning(std::string_view message) = 0;
};

/// Native code tells the player something through these. Until the HUD has installed its notices nothing
/// shows.
class PlayerNotices {
public:
    /// The object must outlive its installation; none uninstalls.
    static void Install(IPlayerNotices* notices);
    static void SendPlayerNotify(std::string_view message);
    static void SendPlayerWarning(std::string_view message);
};

}  // namespace GameCore

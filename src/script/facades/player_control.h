#pragma once

#include <cstdint>

namespace GameLogic {

/// What the facades and their message handlers ask of the main player's control, which the control folder
/// installs when the game starts. Without it the calls do nothing.
class IPlayerControl {
public:
    virtual ~IPlayerControl() = default;

    static IPlayerControl* Installed();
    static void Install(IPlayerControl* control);

    /// Centimetres on the ground plane; with `stop` the placement also stops the player.
    virtual void ResetLocation(std::int32_t x, std::int32_t z, bool stop) = 0;
};

}  // namespace GameLogic

#pragma once

#include "app/modes/game_mode.h"
#include "core/lifetime/shared_singleton_behaviour.h"

namespace GameState {

/// The one mode of this build: the world with its entities.
/// Its instance is set while the mode is entered, not on waking.
class ARPGMode : public GameCore::SharedSingletonBehaviour<ARPGMode, GameMode> {
public:
    void EnterMode(GameMode* oldMode) override;
    void LeaveMode(GameMode* newMode) override;
    bool IsDataReady() override { return true; }

    void CreateTouchInput() {}
    void DestroyTouchInput() {}

private:
    // Not the service base's: the mode becomes the instance when it is entered.
    void DidWake() override { GameMode::DidWake(); }  // NOLINT(bugprone-parent-virtual-call)
};

}  // namespace GameState

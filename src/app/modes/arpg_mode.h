#pragma once

#include "app/modes/game_mode.h"

namespace GameState {

/// The one mode of this build: the world with its entities.
class ARPGMode : public GameMode {
public:
    /// Set while the mode is entered.
    static engine::Handle<ARPGMode> Instance();

    void EnterMode(GameMode* oldMode) override;
    void LeaveMode(GameMode* newMode) override;
    bool IsDataReady() override { return true; }

    void CreateTouchInput() {}
    void DestroyTouchInput() {}
};

}  // namespace GameState

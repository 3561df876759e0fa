#pragma once

#include <string>
#include <vector>

#include "config/models/game_mode_listeners.h"
#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "engine/base/handle.h"

namespace GameLogic {
class Creature;
struct FormationUnit;
}  // namespace GameLogic

namespace GameState {

/// The player's pets in battle, whose AI can be started as a group.
class PetControl final : public GameCore::Singleton<PetControl>,
                         public IGameStateListener,
                         public IGameModeListener,
                         public ISceneMapListener {
public:
    /// Three empty lists, one per attack type.
    void StartupApplication() override;
    void LeaveGameState() override { mBattlePlayerPet.clear(); }

    void EnterMode(GameMode* /*oldMode*/) override {}
    void LeaveMode(GameMode* /*newMode*/) override { IsStartAIAsGroup = false; }
    bool IsDataReady() override { return true; }
    void EnterSceneMap(bool /*fromNewMap*/) override {}
    void LeaveSceneMap(bool /*fromNewMap*/) override { IsStartAIAsGroup = false; }
    void OnSceneLoadStart() override {}
    void OnSceneLoadFinish() override {}

    /// Every pet in battle into `state` of its current machine; an empty entry is logged and skipped.
    void StartAI(const std::string& state);
    /// The pets in battle keep their places when the player's formation changes.
    void FormationChanged(const std::vector<GameLogic::FormationUnit>& /*positions*/) const {}
    /// Places no pet: the pets follow their own formation slots.
    void SetupFormationPos(const std::vector<engine::Handle<GameLogic::Creature>>& /*pets*/,
                           const std::vector<GameLogic::FormationUnit>& /*list0*/,
                           const std::vector<GameLogic::FormationUnit>& /*list1*/,
                           const std::vector<GameLogic::FormationUnit>& /*list2*/) const {}

    std::vector<engine::Handle<GameLogic::Creature>> mBattlePlayerPet;
    std::vector<std::vector<engine::Handle<GameLogic::Creature>>> mBattlePetOfAttackType;
    bool IsStartAIAsGroup = false;
};

}  // namespace GameState

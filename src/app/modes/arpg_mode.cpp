/*
 * Brings the game world up and takes it down around the shared mode instance. EnterMode tells the
 * listeners first, then the entity manager, then the player control; LeaveMode undoes this in
 * reverse, clearing history, scheduled calls, commands and routines on the way.
 */
#include "app/modes/arpg_mode.h"

#include "app/modes/game_mode_manager.h"
#include "config/models/scene_model.h"
#include "control/player/player_avatar_control.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command_pool.h"
#include "entity/manager/entity_manager.h"
#include "hud/floating/hud_text_canvas.h"
#include "script/facades/scene/scene_history.h"

namespace GameState {

REGISTER_CLASS(ARPGMode, GameMode);

void ARPGMode::EnterMode(GameMode* oldMode) {
    GameMode::EnterMode(oldMode);
    // Set after the base call, so mode listeners run before this mode is the instance.
    SetInstance(this);
    if (const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance()) {
        entities->EnterMode(oldMode);
    }
    PlayerAvatarControl::EnterMode();
}

void ARPGMode::LeaveMode(GameMode* newMode) {
    if (const engine::Handle<GameLogic::SceneHistory> history = GameLogic::SceneHistory::Instance()) {
        history->CleanupHistory();
    }
    PlayerAvatarControl::Reset();
    PlayerAvatarControl::LeaveMode();
    if (const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance()) {
        entities->LeaveMode(newMode);
    }
    if (const auto manager = GameModeManager::Instance()) {
        manager->DisableRealTimeShadow();
    }
    CleanupScheduler();
    ConfigData::SceneModel::Instance().Cleannup();
    GameLogic::CommandPool::Clear();
    StopAllRoutines();
    // The listeners told by the base call below no longer find this mode as the instance.
    SetInstance(nullptr);
    if (const auto texts = CSGUI::CSGUIHUDTextCanvas::Instance()) {
        texts->ClearBuffer();
    }
    GameMode::LeaveMode(newMode);
}

}  // namespace GameState

/*
 * Registers the player control, the tail command, the AI tick intervals and the player input with
 * Lua. Free functions and tuning values become statics of the facades GameInterface,
 * EntityInterface and OptionInterface, while TailCommand and PlayerInput become classes of their
 * own. Calls mostly go straight to the C++ function; small lambdas stand in where an argument has
 * to be converted or several steps belong together.
 */
#include <cstdint>

#include "camera/rig/map_camera.h"
#include "control/ai/pet/ai_pet_states.h"
#include "control/ai/player/ai_player_states.h"
#include "control/commands/tail_command.h"
#include "control/input/player_input.h"
#include "control/player/player_avatar_control.h"
#include "creatures/players/player_avatar.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"

// The player control's members of the game and entity facades, and the player input.

namespace GameState {

// The quoted names are what scripts call, so changing one, even the spelling of UnSubcribe, breaks
// the scripts that use it.
LUA_BINDINGS(lua) {
    using Control = PlayerAvatarControl;
    lua.Statics("GameInterface")
        .Static("IsJoyMove", &Control::IsJoyMove)
        .Static("ResetWalkToAngleSet", &Control::ResetWalkToAngleSet)
        .Static("EnablePlayerInput", &Framework::PlayerInput::Enable)
        .Static("MainPlayerRelive", [](int /*relivetype*/, std::int32_t posX, std::int32_t PosZ) {
            // The location is reset first, so that the camera then jumps to the new place and not
            // to the old one. The reset happens without a camera too, but showing the HUD needs
            // both a camera and a player. The first script argument is ignored.
            Control::ResetLocation(posX, PosZ, true);
            if (const engine::Handle<GameLogic::MapCamera> camera = GameLogic::MapCamera::Instance()) {
                camera->ResetCameraPositionNow();
                if (Control::HasPlayer()) {
                    Control::PlayerAvatar()->SetHUDVisible(true);
                }
            }
        });
    // entity/ binds PlayerSendNextPosToServer.
    // The player's skill calls of GameInterface are bound with the skill facade (skills/skill_bindings.cpp).

    lua.Statics("EntityInterface")
        .Static("SetPlayerAvatar",
                [](engine::Handle<GameLogic::PlayerAvatar> avatar) { Control::SetPlayerAvatar(avatar); })
        .Static("PlayerAvatarControl_SetTeleportDisabled", &Control::SetTeleportDisabled)
        .Static("PlayerAvatarControl_SetAllTeleportDisabled", &Control::SetAllTeleportDisabled)
        .Static("PlayerAvatarControl_ResetTeleportDisabled", &Control::ResetTeleportDisabled)
        .Static("PlayerAvatarControl_SetTeleportCheckIntervals",
                // Whole seconds, kept as fractions.
                [](std::int32_t check, std::int32_t report) {
                    // Both intervals are statics of the control, so one call changes them for all
                    // of its checks. The parameters are integers, so a script can ask for 1 or 2
                    // seconds but not for 1.5.
                    Control::s_teleportCheckInterval = static_cast<float>(check);
                    Control::s_disabledTeleportErrorInterval = static_cast<float>(report);
                })
        .Static("ClearCurrentSelectEffect", &Control::ClearCurrentSelectEffect);

    using GameLogic::TailCommand;
    // The kind is handed out as a plain int through a getter. Apply is not bound, so a script can
    // look at a kept walk while its replay stays with C++.
    lua.Class<TailCommand>("TailCommand")
        .Property("type", [](const TailCommand& self) { return static_cast<int>(self.type); })
        .Field("param0", &TailCommand::param0)
        .Field("duetimeout", &TailCommand::duetimeout);

    // The tick intervals of the AI states, which the scripts tune.
    using AI::AIStatePlayerBase;
    // Bound by address, so scripts and AI states share the same variables and not copies of them.
    lua.Statics("OptionInterface")
        .StaticField("AIStatePlayerBase_TICK_INTERVAL", &AIStatePlayerBase::TICK_INTERVAL)
        .StaticField("AIStatePlayerBase_SKILL_TICK_INTERVAL", &AIStatePlayerBase::SKILL_TICK_INTERVAL)
        .StaticField("AIStatePetBase_TICK_INTERVAL", &AI::AIStatePetBase::TICK_INTERVAL)
        .StaticField("AIStatePetBase_SKILL_TICK_INTERVAL", &AI::AIStatePetBase::SKILL_TICK_INTERVAL)
        .StaticField("AIStatePetBase_FOLLOW_TICK_INTERVAL", &AI::AIStatePetBase::FOLLOW_TICK_INTERVAL);

    using Framework::PlayerInput;
    // The PlayerAvatarControl_ entries let a script that claimed a touch or joystick event still
    // run the default handling for it. Touch down and touch up go through wrappers of PlayerInput,
    // because a script names a touch filter by index while the control takes a pointer; the others
    // need no filter and are bound to the control directly.
    lua.Class<PlayerInput, engine::Component>("PlayerInput")
        .StaticProperty("Instance", &PlayerInput::Instance)
        .Method("SetTable", &PlayerInput::SetTable)
        .Method("SetParams", &PlayerInput::SetParams)
        .Method("SetTOUCHMASK", &PlayerInput::SetTOUCHMASK)
        .Static("CreateTouchFilters", &PlayerInput::CreateTouchFilters)
        .Static("AddTouchFilter", &PlayerInput::AddTouchFilter)
        .Method("BindJoyStick", &PlayerInput::BindJoyStick)
        .Method("FindAndBindJoyStick", &PlayerInput::FindAndBindJoyStick)
        .Method("UnBindJoyStick", &PlayerInput::UnBindJoyStick)
        .Method("Subscribe", &PlayerInput::Subscribe)
        .Method("UnSubcribe", &PlayerInput::UnSubcribe)
        .Static("Axis2Angle", &PlayerInput::Axis2Angle)
        .Method("IsScreenPositionOverUI", &PlayerInput::IsScreenPositionOverUI)
        .Static("PlayerAvatarControl_OnTouchStart", &Control::OnTouchStart)
        .Static("PlayerAvatarControl_OnTouchDown", &PlayerInput::PlayerAvatarControl_OnTouchDown)
        .Static("PlayerAvatarControl_OnTouchUp", &PlayerInput::PlayerAvatarControl_OnTouchUp)
        .Static("PlayerAvatarControl_OnDoubleTap", &Control::OnDoubleTap)
        .Static("PlayerAvatarControl_OnJoystickMoveStart", &Control::OnJoystickMoveStart)
        .Static("PlayerAvatarControl_OnJoystickMove", &Control::OnJoystickMove)
        .Static("PlayerAvatarControl_OnJoystickMoveEnd", &Control::OnJoystickMoveEnd)
        .Static("OnSelectTarget", &PlayerInput::OnSelectTarget)
        .Static("OnOtherPlayerAttack", &PlayerInput::OnOtherPlayerAttack)
        .Static("OnEntityDead", &PlayerInput::OnEntityDead)
        .Static("OnClickAreaMap", &PlayerInput::OnClickAreaMap)
        .Static("OnAreaEvent", &PlayerInput::OnAreaEvent);
}

}  // namespace GameState

/*
 * Gives Lua scripts access to the stick and the button through their C++ getters.
 */
#include "engine/input/joystick.h"
#include "engine/input/joystick_button.h"
#include "engine/lua/bindings.h"

namespace engine {

// These names are separate from those in Describe: the event called onMoveStart there is
// MoveStarted here, and onDown is Pressed.
LUA_BINDINGS(lua) {
    lua.Class<Joystick, Component>("Joystick")
        .Property("Deflection", &Joystick::Deflection)
        .Property("MoveStarted", &Joystick::MoveStarted)
        .Property("Moved", &Joystick::Moved)
        .Property("MoveEnded", &Joystick::MoveEnded);

    lua.Class<JoystickButton, Component>("JoystickButton")
        .Property("IsHeld", &JoystickButton::IsHeld)
        .Property("Pressed", &JoystickButton::Pressed)
        .Property("Held", &JoystickButton::Held)
        .Property("Released", &JoystickButton::Released);
}

}  // namespace engine

#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/lua/bindings.h"

namespace engine {

LUA_BINDINGS(lua) {
    lua.Statics("Input")
        .Static("IsKeyHeld", [](Key key) { return Input::IsHeld(key); })
        .Static("WasKeyPressed", [](Key key) { return Input::WasPressed(key); })
        .Static("WasKeyReleased", [](Key key) { return Input::WasReleased(key); })
        .Static("IsButtonHeld", [](MouseButton button) { return Input::IsHeld(button); })
        .Static("WasButtonPressed", [](MouseButton button) { return Input::WasPressed(button); })
        .Static("WasButtonReleased", [](MouseButton button) { return Input::WasReleased(button); })
        .StaticProperty("mousePosition", &Input::MousePosition)
        .StaticProperty("wheelDelta", &Input::WheelDelta)
        .StaticProperty("touchCount", [] { return static_cast<int>(Input::Touches().size()); })
        // Raises for an index outside 0 to touchCount - 1.
        .Static("GetTouchPosition", [](int index) -> Vector2 { return At(Input::Touches(), index).position; })
        // Moves the mouse there and presses or lifts a button, as the window would report it; the next frame
        // sees it. For a player who is not there.
        .Static("FeedMouseButton",
                [](MouseButton button, bool down, Vector2 position) {
                    Input::Feed(MouseMoveEvent{.position = position});
                    Input::Feed(MouseButtonEvent{.button = button, .down = down, .position = position});
                })
        // Moves the mouse there, with whatever buttons it holds: a drag when one is held.
        .Static("FeedMouseMove", [](Vector2 position) { Input::Feed(MouseMoveEvent{.position = position}); })
        // Presses or lifts a key, as the window would report it; the next frame sees it.
        .Static("FeedKey", [](Key key, bool down) { Input::Feed(KeyEvent{.key = key, .down = down}); });

    for (const Enumerator& key : Enumerators<Key>()) {
        lua.Statics("Key").Constant(key.name, key.value);
    }
}

}  // namespace engine

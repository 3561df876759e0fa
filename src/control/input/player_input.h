#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/models/game_state_listener.h"
#include "control/player/player_avatar_control.h"
#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace engine {
class Joystick;
class Transform;
struct Gesture;
}  // namespace engine

namespace engine::lua {
class Table;
}

namespace Lua {
class LuaFunctionTable;
}

namespace Framework {

/// Receives the player's touches on the scene and the on-screen joystick, offers each event to the scripts'
/// input table first and hands what they do not consume to the player control. On a desktop the mouse is a
/// finger: a click taps, a drag swipes, and it drives the joystick. Exactly one lives, on the game-mode
/// object.
class PlayerInput final : public engine::Component, public GameState::IGameStateListener {
public:
    /// The slots of the scripts' input table; each function has its enumerator's name.
    enum class InputEvent : std::int32_t {
        onJoystickMoveStartDelegate = 0,
        onJoystickMoveDelegate = 1,
        onJoystickMoveEndDelegate = 2,
        onSwipeStartDelegate = 3,
        onSwipeDelegate = 4,
        onSwipeEndDelegate = 5,
        onBtnClickDelegate = 6,
        onSingleTapDelegate = 7,
        onDoubleTapDelegate = 8,
        onSelectActorDelegate = 9,
        onTouchStartDelegate = 10,
        onTouchDownDelegate = 11,
        onTouchUpDelegate = 12,
        onPinchDelegate = 13,
        onPinchInDelegate = 14,
        onPinchOutDelegate = 15,
        onPinchEndDelegate = 16,
        onSelectTarget = 17,
        onOtherPlayerAttack = 18,
        onEntityDead = 19,
        onClickAreaMap = 20,
        onAreaEvent = 21,
        Max = 22,
    };

    static void Describe(engine::Type<PlayerInput>& type);

    PlayerInput();
    ~PlayerInput() override;

    /// Null until one wakes.
    static engine::Handle<PlayerInput> Instance() { return s_instance; }

    // Configuration, by the scripts.
    /// The global table of that name in the main Lua state.
    void SetTable(const std::string& name);
    /// Binds the slots to the table's functions; a missing one leaves its slot empty.
    void SetFunctionTable(const engine::lua::Table& table);
    /// Seconds between held-finger events, the control's walk angle and the hold that turns a touch into
    /// steering.
    void SetParams(float touchDownTime, int angle, float TouchSwitchToJoyStickInterval);
    void SetTOUCHMASK(std::int32_t mask) { TOUCHMASK = mask; }
    /// Raises for more than a thousand.
    static void CreateTouchFilters(int count);
    /// Raises IndexError for an index without a filter.
    static void AddTouchFilter(int index, std::int32_t type);
    /// Only while no living joystick is bound.
    void BindJoyStick(const engine::Handle<engine::Transform>& joystick);
    void FindAndBindJoyStick(const std::string& name);
    /// The reference stays: binding again waits until that joystick is gone.
    void UnBindJoyStick();
    /// Subscribes or unsubscribes the live component; raises NullError when there is none.
    static void Enable(bool enable);
    /// Each group once, however often it is called.
    void Subscribe();
    void UnSubcribe();
    static float Axis2Angle(engine::Vector2 axis);
    bool IsScreenPositionOverUI(engine::Vector2 position) const;

    // The player control's entry points for scripts that consumed an event. A negative filter index passes
    // no filter; one beyond the filters raises IndexError.
    static void PlayerAvatarControl_OnTouchDown(engine::Vector3 point, engine::Handle<engine::Node> go,
                                                int filterIndex, bool callWalkCommand);
    static void PlayerAvatarControl_OnTouchUp(engine::Vector3 point, engine::Handle<engine::Node> go,
                                              int filterIndex, bool callWalkCommand);

    // Notifications for the scripts; nothing without the component or its table.
    static void OnSelectTarget(std::int64_t handle);
    static void OnOtherPlayerAttack(std::int64_t handle);
    static void OnEntityDead(std::int64_t handle);
    static void OnClickAreaMap(engine::Vector3 position);
    static void OnAreaEvent(int type, int eventID, int index);

    /// Disposes the function table.
    void QuitApplication() override;

    /// Layers that touch rays hit.
    std::int32_t TOUCHMASK = 0;
    /// Game seconds between two held-finger events passed on.
    float touchDownInterval = 0.05f;
    float lastTouchDown = 0;

protected:
    void DidWake() override;
    void DidEnable() override { Subscribe(); }
    void DidDisable() override { UnSubcribe(); }
    void WillDestroy() override;
    void DidChangeFocus(bool focused) override;

private:
    static const GameState::TouchFilter* FilterAt(int index);
    bool HasSlot(InputEvent slot) const;
    static bool InstanceHasSlot(InputEvent slot);
    /// A notification that carries a creature's handle.
    static void NotifyHandle(InputEvent slot, std::int64_t handle);
    /// The gesture's screen point in the world of the map camera.
    static engine::Vector3 WorldPoint(const engine::Gesture& gesture);
    /// The start and end of a swipe, and a pinch's steps, go to the scripts while a map camera stands.
    void PassSwipeEdge(InputEvent slot, const engine::Gesture& gesture);
    void PassPinch(InputEvent slot, const engine::Gesture& gesture);
    /// Where a held or lifted touch lands, as the player control is to hear of it.
    struct Touch {
        engine::Vector3 point{0, 0, 0};
        engine::Handle<engine::Node> go;
        bool callWalkCommand = true;
    };
    /// Aims a touch: at what its ray hits, or else at the point that `missed` gives, and offers it to the
    /// slot. None when `missed` gives none or the scripts consumed the touch.
    std::optional<Touch> AimTouch(InputEvent slot, const engine::Gesture& gesture,
                                  const std::function<std::optional<engine::Vector3>()>& missed) const;
    /// Offers a touch that hit or missed to the held or lifted slot; false when the scripts consumed it.
    bool OfferTouch(InputEvent slot, engine::Vector3 point, const engine::Handle<engine::Node>& go, bool hit,
                    bool& callWalkCommand) const;
    /// The ray from the map camera through the gesture, against the touch layers.
    std::optional<engine::RaycastHit> CastTouch(const engine::Gesture& gesture) const;

    void OnTouchStart(const engine::Gesture& gesture);
    void OnTouchDown(const engine::Gesture& gesture);
    void OnTouchUp(const engine::Gesture& gesture);
    void OnDoubleTap(const engine::Gesture& gesture);
    void OnSwipeStart(const engine::Gesture& gesture);
    void OnSwipe(const engine::Gesture& gesture);
    void OnSwipeEnd(const engine::Gesture& gesture);
    void OnPinch(const engine::Gesture& gesture);
    void OnPinchIn(const engine::Gesture& gesture);
    void OnPinchOut(const engine::Gesture& gesture);
    void OnPinchEnd(const engine::Gesture& gesture);
    /// A client area trigger entered (1) or left (3).
    void OnAreaTrigger(int type, int eventID, int index);
    void OnJoystickMoveStart();
    void OnJoystickMove(engine::Vector2 move);
    void OnJoystickMoveEnd();

    static inline engine::Handle<PlayerInput> s_instance;
    static inline std::vector<GameState::TouchFilter> TouchFilters{1};

    std::unique_ptr<Lua::LuaFunctionTable> _LuaFunctionTable;
    engine::Handle<engine::Joystick> _joyStick;
    bool supportPinch = false;
    bool supportTouch = false;
    bool supportSwipe = false;
    bool supportTap = false;
};

}  // namespace Framework

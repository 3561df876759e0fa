/*
 * Turns gestures and joystick events into calls on the player control, offering many of them to a
 * Lua function table first. For a touch, the path runs from the gesture through a physics ray or a
 * fallback point to the script's slot, and from there to the control unless the script claims it.
 * Swipes and pinches go to the script alone. s_instance lets static notifications from elsewhere
 * in the game reach the same table. Nothing arrives from the gestures until Subscribe has run, and
 * the script slots stay silent until SetTable has.
 */
#include "control/input/player_input.h"

#include <cmath>
#include <string>

#include "core/loop/game_frame.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/canvas/events/event_system.h"
#include "engine/input/gestures.h"
#include "engine/input/joystick.h"
#include "engine/lua/reference.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "net/attributes/entity_attr.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/helpers/map_helper.h"
#include "scene/loading/scene_default.h"
#include "script/calls/callback_tables.h"
#include "script/host/lua_manager.h"

namespace Framework {

using engine::Gesture;
using engine::GestureKind;
using GameState::PlayerAvatarControl;

namespace {

/// Metres that a touch ray reaches.
constexpr float kTouchRayDistance = 1000;
/// Far more filters than any interface has kinds of touch; a script's count beyond it is a mistake.
constexpr int kMaxTouchFilters = 1024;
/// Metres of the straight walk that a lift on empty sky tests.
constexpr float kSkyWalkLength = 65535;

// The shift is done unsigned so that layer 31 may reach the sign bit. Layers wrap at 32: layer 33
// gives the same bit as layer 1, which is 2.
std::int32_t LayerBit(int layer) {
    return static_cast<std::int32_t>(1U << (static_cast<unsigned>(layer) % 32U));
}

}  // namespace

REGISTER_CLASS(PlayerInput, engine::Component);

void PlayerInput::Describe(engine::Type<PlayerInput>& type) {
    type.Field("TOUCHMASK", &PlayerInput::TOUCHMASK)
        .Field("touchDownInterval", &PlayerInput::touchDownInterval);
}

// CastTouch sees nothing outside these layers, so a touch on anything else counts as a miss or
// hits what lies behind it.
PlayerInput::PlayerInput()
    : TOUCHMASK(LayerBit(SceneMap::SceneDefault::LAYER_NAV) |
                LayerBit(SceneMap::SceneDefault::LAYER_TOUCH_GROUND) |
                LayerBit(SceneMap::SceneDefault::LAYER_ACTOR)) {}

PlayerInput::~PlayerInput() = default;

void PlayerInput::DidWake() {
    const engine::Handle<engine::Node> gestures = engine::Node::Create("#Gestures");
    gestures->AddComponent<engine::GestureRecognizer>();
    gestures->KeepAcrossScenes();
    s_instance = engine::Handle<PlayerInput>(this);
    // One empty filter exists from the start, because touch down and touch up ask for filter 0
    // even if no script has created any.
    TouchFilters.assign(1, {});
    SceneMap::AreaTriggerManager::AreaEvents().Add({this, &PlayerInput::OnAreaTrigger});
}

// A member function around the static OnAreaEvent, so that the area events can be bound to this
// object and unbound with it.
void PlayerInput::OnAreaTrigger(int type, int eventID, int index) {
    OnAreaEvent(type, eventID, index);
}

void PlayerInput::WillDestroy() {
    // Cleared only while it still points here, so an input that woke later keeps its place.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
    }
    SceneMap::AreaTriggerManager::AreaEvents().Remove({this, &PlayerInput::OnAreaTrigger});
    // The gesture handlers are bound to this object and must not remain after it is gone.
    UnSubcribe();
}

// Configuration.

void PlayerInput::SetTable(const std::string& name) {
    const engine::Handle<Lua::LuaManager> host = Lua::LuaManager::Instance();
    engine::lua::State* state = host ? host->GetState() : nullptr;
    if (!state) {
        throw engine::NullError("PlayerInput.SetTable({0}) without a Lua state", name);
    }
    SetFunctionTable(state->GetTable(name));
}

void PlayerInput::SetFunctionTable(const engine::lua::Table& table) {
    // The previous table is disposed before the new one takes its place; the two are never merged.
    if (_LuaFunctionTable) {
        _LuaFunctionTable->Dispose();
    }
    // One slot per InputEvent value, filled by the enumerators' names, so renaming an enumerator
    // also changes the script function it looks for.
    _LuaFunctionTable = std::make_unique<Lua::LuaFunctionTable>(table, static_cast<int>(InputEvent::Max));
    _LuaFunctionTable->SetMethodsByName<InputEvent>();
}

void PlayerInput::SetParams(float touchDownTime, int angle, float TouchSwitchToJoyStickInterval) {
    touchDownInterval = touchDownTime;
    // This and the next value are statics of the player control; only touchDownInterval belongs to
    // this input.
    PlayerAvatarControl::WalkAngleDiff = angle;
    PlayerAvatarControl::TouchSwitchToJoyStickInterval = TouchSwitchToJoyStickInterval;
}

void PlayerInput::CreateTouchFilters(int count) {
    // 1024 filters are accepted and 1025 throw before the present list is touched. A negative
    // count gives an empty list.
    if (count > kMaxTouchFilters) {
        throw engine::Error("CreateTouchFilters: {0} filters, at most {1}", count, kMaxTouchFilters);
    }
    TouchFilters.assign(static_cast<std::size_t>(std::max(count, 0)), {});
}

void PlayerInput::AddTouchFilter(int index, std::int32_t type) {
    // Types add up in a filter until CreateTouchFilters replaces the whole list.
    engine::At(TouchFilters, index).insert(static_cast<ConfigData::eEntityType>(type));
}

const GameState::TouchFilter* PlayerInput::FilterAt(int index) {
    // A negative index asks for no filter and gives null. Otherwise the pointer leads into
    // TouchFilters and holds only until CreateTouchFilters assigns the list anew.
    return index < 0 ? nullptr : &engine::At(TouchFilters, index);
}

void PlayerInput::QuitApplication() {
    // The table is moved out before it is disposed, so HasSlot already answers false if the
    // disposal leads back here. Later events fall through to the default handling.
    if (const std::unique_ptr<Lua::LuaFunctionTable> table = std::move(_LuaFunctionTable)) {
        table->Dispose();
    }
}

// The joystick.

void PlayerInput::BindJoyStick(const engine::Handle<engine::Transform>& joystick) {
    // While a live joystick is held, another call changes nothing, so its handlers are not added
    // twice.
    if (_joyStick || !joystick) {
        return;
    }
    _joyStick = joystick->GetNode().GetComponent<engine::Joystick>();
    if (!_joyStick) {
        return;
    }
    _joyStick->MoveStarted().Add({this, &PlayerInput::OnJoystickMoveStart});
    _joyStick->Moved().Add({this, &PlayerInput::OnJoystickMove});
    _joyStick->MoveEnded().Add({this, &PlayerInput::OnJoystickMoveEnd});
}

void PlayerInput::FindAndBindJoyStick(const std::string& name) {
    if (const engine::Handle<engine::Node> node = engine::Node::Find(name)) {
        BindJoyStick(node->GetTransform());
    }
}

void PlayerInput::UnBindJoyStick() {
    if (engine::Joystick* joystick = _joyStick.Get()) {
        joystick->MoveStarted().Remove({this, &PlayerInput::OnJoystickMoveStart});
        joystick->Moved().Remove({this, &PlayerInput::OnJoystickMove});
        joystick->MoveEnded().Remove({this, &PlayerInput::OnJoystickMoveEnd});
    }
}

void PlayerInput::OnJoystickMoveStart() {
    // The script is asked first, and a nonzero answer claims the event; without a slot, or on 0,
    // the player control handles it. HasSlot has to come first, since it also guards the table
    // pointer. The other joystick handlers, touch start and double tap follow the same rule.
    if (!(HasSlot(InputEvent::onJoystickMoveStartDelegate) &&
          _LuaFunctionTable->CallIntRet(InputEvent::onJoystickMoveStartDelegate) != 0)) {
        PlayerAvatarControl::OnJoystickMoveStart();
    }
}

void PlayerInput::OnJoystickMove(engine::Vector2 move) {
    if (!(HasSlot(InputEvent::onJoystickMoveDelegate) &&
          _LuaFunctionTable->CallIntRet(InputEvent::onJoystickMoveDelegate, move.x, move.y) != 0)) {
        PlayerAvatarControl::OnJoystickMove(move);
    }
}

void PlayerInput::OnJoystickMoveEnd() {
    if (!(HasSlot(InputEvent::onJoystickMoveEndDelegate) &&
          _LuaFunctionTable->CallIntRet(InputEvent::onJoystickMoveEndDelegate) != 0)) {
        PlayerAvatarControl::OnJoystickMoveEnd();
    }
}

void PlayerInput::DidChangeFocus(bool focused) {
    // The release of the stick may not arrive once the focus is lost, so a running joystick walk
    // is ended here, without asking the script.
    if (!focused && PlayerAvatarControl::IsJoyMove()) {
        PlayerAvatarControl::OnJoystickMoveEnd();
    }
}

// Gestures.

void PlayerInput::Enable(bool enable) {
    // Needs an input that is awake, since the gestures are bound to that object.
    PlayerInput& input = engine::Require(s_instance);
    if (enable) {
        input.Subscribe();
    } else {
        input.UnSubcribe();
    }
}

void PlayerInput::Subscribe() {
    using engine::Gestures::On;
    // Each group has a flag that says whether its handlers are bound, so repeated calls do not
    // bind them twice.
    if (!supportPinch) {
        supportPinch = true;
        On(GestureKind::Pinch).Add({this, &PlayerInput::OnPinch});
        On(GestureKind::PinchIn).Add({this, &PlayerInput::OnPinchIn});
        On(GestureKind::PinchOut).Add({this, &PlayerInput::OnPinchOut});
        On(GestureKind::PinchEnd).Add({this, &PlayerInput::OnPinchEnd});
    }
    if (!supportTouch) {
        supportTouch = true;
        On(GestureKind::TouchStart).Add({this, &PlayerInput::OnTouchStart});
        On(GestureKind::TouchHeld).Add({this, &PlayerInput::OnTouchDown});
        On(GestureKind::TouchUp).Add({this, &PlayerInput::OnTouchUp});
    }
    if (!supportSwipe) {
        supportSwipe = true;
        On(GestureKind::SwipeStart).Add({this, &PlayerInput::OnSwipeStart});
        On(GestureKind::Swipe).Add({this, &PlayerInput::OnSwipe});
        On(GestureKind::SwipeEnd).Add({this, &PlayerInput::OnSwipeEnd});
    }
    if (!supportTap) {
        supportTap = true;
        On(GestureKind::DoubleTap).Add({this, &PlayerInput::OnDoubleTap});
    }
}

void PlayerInput::UnSubcribe() {
    using engine::Gestures::On;
    // Reads the flag and clears it in one step, so a second call, such as the one from WillDestroy
    // after a script's own, removes nothing.
    if (std::exchange(supportSwipe, false)) {
        On(GestureKind::SwipeStart).Remove({this, &PlayerInput::OnSwipeStart});
        On(GestureKind::Swipe).Remove({this, &PlayerInput::OnSwipe});
        On(GestureKind::SwipeEnd).Remove({this, &PlayerInput::OnSwipeEnd});
    }
    if (std::exchange(supportTap, false)) {
        On(GestureKind::DoubleTap).Remove({this, &PlayerInput::OnDoubleTap});
    }
    if (std::exchange(supportTouch, false)) {
        On(GestureKind::TouchStart).Remove({this, &PlayerInput::OnTouchStart});
        On(GestureKind::TouchHeld).Remove({this, &PlayerInput::OnTouchDown});
        On(GestureKind::TouchUp).Remove({this, &PlayerInput::OnTouchUp});
    }
    if (std::exchange(supportPinch, false)) {
        On(GestureKind::Pinch).Remove({this, &PlayerInput::OnPinch});
        On(GestureKind::PinchIn).Remove({this, &PlayerInput::OnPinchIn});
        On(GestureKind::PinchOut).Remove({this, &PlayerInput::OnPinchOut});
        On(GestureKind::PinchEnd).Remove({this, &PlayerInput::OnPinchEnd});
    }
}

bool PlayerInput::HasSlot(InputEvent slot) const {
    // True promises both a table and a callable function, which is why callers use
    // _LuaFunctionTable right after it without a test of their own.
    return _LuaFunctionTable && _LuaFunctionTable->Callable(static_cast<int>(slot));
}

bool PlayerInput::InstanceHasSlot(InputEvent slot) {
    const engine::Handle<PlayerInput> input = s_instance;
    return input && input->HasSlot(slot);
}

engine::Vector3 PlayerInput::WorldPoint(const Gesture& gesture) {
    const engine::Handle<engine::Camera> camera = GameCore::GameFrame::mainMapCamera();
    // Without a camera the plain screen coordinates are passed instead, with 0 for z.
    return camera ? camera->ScreenToWorldPoint({gesture.position.x, gesture.position.y, 0})
                  : engine::Vector3(gesture.position.x, gesture.position.y, 0);
}

void PlayerInput::PassSwipeEdge(InputEvent slot, const Gesture& gesture) {
    // The script's return value is not looked at: a swipe has no default handling that it could
    // hold back.
    if (GameCore::GameFrame::hasMapCamera() && _LuaFunctionTable) {
        _LuaFunctionTable->Call(slot, WorldPoint(gesture), gesture.finger,
                                static_cast<int>(gesture.swipe_direction), gesture.swipe_vector.x,
                                gesture.swipe_vector.y, gesture.swipe_length);
    }
}

void PlayerInput::PassPinch(InputEvent slot, const Gesture& gesture) {
    if (GameCore::GameFrame::hasMapCamera() && _LuaFunctionTable) {
        _LuaFunctionTable->Call(slot, WorldPoint(gesture), gesture.pinch_delta);
    }
}

std::optional<engine::RaycastHit> PlayerInput::CastTouch(const Gesture& gesture) const {
    const engine::Handle<engine::Camera> camera = GameCore::GameFrame::mainMapCamera();
    // No camera and no hit look the same to the caller; both give an empty result.
    if (!camera) {
        return std::nullopt;
    }
    return engine::Physics::Raycast(camera->ScreenPointToRay(gesture.position), kTouchRayDistance, TOUCHMASK);
}

// Finds the touched point and offers it to the script. `missed` is called only when the ray hits
// nothing. An empty result ends the touch, either because there is no point or because the script
// swallowed it.
std::optional<PlayerInput::Touch> PlayerInput::AimTouch(
    InputEvent slot, const Gesture& gesture,
    const std::function<std::optional<engine::Vector3>()>& missed) const {
    Touch touch;
    const std::optional<engine::RaycastHit> hit = CastTouch(gesture);
    if (hit) {
        touch.point = hit->point;
        touch.go = hit->collider ? engine::Handle<engine::Node>(&hit->collider->GetNode()) : nullptr;
    } else if (const std::optional<engine::Vector3> point = missed()) {
        touch.point = *point;
    } else {
        return std::nullopt;
    }
    // A hit without a node is offered as a miss, since OfferTouch uses the node of a hit; the hit
    // point is still passed.
    if (!OfferTouch(slot, touch.point, touch.go, hit && touch.go, touch.callWalkCommand)) {
        return std::nullopt;
    }
    return touch;
}

// Asks the script what to do with a touch. An answer of -1 swallows it, 0 lets the control handle
// it and walk, and 1 lets the control handle it with callWalkCommand false. Without a slot the
// result is the same as for 0.
bool PlayerInput::OfferTouch(InputEvent slot, engine::Vector3 point, const engine::Handle<engine::Node>& go,
                             bool hit, bool& callWalkCommand) const {
    callWalkCommand = true;
    if (!HasSlot(slot)) {
        return true;
    }
    int answer = 0;
    if (!hit) {
        // The number of arguments tells the script what was touched: the point alone for a miss,
        // point and node for a plain object, and seven values for a creature.
        answer = _LuaFunctionTable->CallIntRet(slot, point);
    } else if (const engine::Handle<GameLogic::Creature> creature = go->GetComponent<GameLogic::Creature>()) {
        const engine::Handle<GameLogic::Creature> player = PlayerAvatarControl::PlayerAvatar();
        // The player is tested before the call, so with no player a creature counts as no enemy.
        const bool enemy = PlayerAvatarControl::HasPlayer() && player->IsEnemy(*creature);
        const engine::Shared<NetWorkUnit::entity_attr>& record = creature->EntityAttr();
        answer = _LuaFunctionTable->CallIntRet(slot, point, go, creature->StringHandle(), creature->Handle(),
                                               record ? record->type() : 0, record ? record->id() : 0, enemy);
    } else {
        answer = _LuaFunctionTable->CallIntRet(slot, point, go);
    }
    if (answer < 0) {
        return false;
    }
    callWalkCommand = answer == 0;
    return true;
}

void PlayerInput::OnTouchStart(const Gesture& gesture) {
    if (!GameCore::GameFrame::hasMapCamera()) {
        return;
    }
    if (!(HasSlot(InputEvent::onTouchStartDelegate) &&
          _LuaFunctionTable->CallIntRet(InputEvent::onTouchStartDelegate, WorldPoint(gesture)) != 0)) {
        PlayerAvatarControl::OnTouchStart();
    }
}

void PlayerInput::OnTouchDown(const Gesture& gesture) {
    if (!GameCore::GameFrame::hasMapCamera()) {
        return;
    }
    const float now = engine::Time::Now();
    // Held touches are thinned out: with an interval of 0.5 and the last one taken at 5.0, one at
    // 5.25 is dropped and one at 5.5 passes.
    if (now - lastTouchDown < touchDownInterval) {
        return;
    }
    // Restarted before the joystick test, so a touch ignored because of the joystick uses up its
    // interval as well.
    lastTouchDown = now;
    if (PlayerAvatarControl::IsJoyMove()) {
        return;
    }
    const std::optional<Touch> touch =
        AimTouch(InputEvent::onTouchDownDelegate, gesture, [&gesture]() -> std::optional<engine::Vector3> {
            const engine::Handle<engine::Camera> camera = GameCore::GameFrame::mainMapCamera();
            if (!camera) {
                return engine::Vector3{0, 0, 0};
            }
            // When the ray hits nothing, the control derives a point from the same ray; if it has
            // none, the touch ends.
            return PlayerAvatarControl::GetTouchPosition(camera->ScreenPointToRay(gesture.position));
        });
    if (touch) {
        PlayerAvatarControl::OnTouchDown(touch->point, touch->go, FilterAt(0), touch->callWalkCommand);
    }
}

void PlayerInput::OnTouchUp(const Gesture& gesture) {
    const engine::Handle<engine::Camera> camera = GameCore::GameFrame::mainMapCamera();
    // A lift is not thinned out as a held touch is. The player is required here because the
    // fallback below starts from its position.
    if (!GameCore::GameFrame::hasMapCamera() || !camera || !PlayerAvatarControl::HasPlayer() ||
        PlayerAvatarControl::IsJoyMove()) {
        return;
    }
    const std::optional<Touch> touch = AimTouch(
        InputEvent::onTouchUpDelegate, gesture, [&gesture, &camera]() -> std::optional<engine::Vector3> {
            // A lift on empty sky still gives a direction, and the target becomes the point the
            // grid path reaches from the player that way. If there is no such path, the lift is
            // dropped.
            const engine::Vector3 direction =
                PlayerAvatarControl::GetTouchDirection(camera->ScreenPointToRay(gesture.position));
            const engine::Vector3 from = PlayerAvatarControl::PlayerAvatar()->GetPosition3D();
            engine::Vector3 point{0, 0, 0};
            if (!Helpers::MapHelper::GridPathOnDirection(from, direction, kSkyWalkLength, point)) {
                return std::nullopt;
            }
            return point;
        });
    if (touch) {
        PlayerAvatarControl::OnTouchUp(touch->point, touch->go, FilterAt(0), touch->callWalkCommand);
    }
}

void PlayerInput::OnDoubleTap(const Gesture& gesture) {
    if (!GameCore::GameFrame::hasMapCamera()) {
        return;
    }
    const std::optional<engine::RaycastHit> hit = CastTouch(gesture);
    // Unlike a held touch or a lift, a double tap has no fallback point, so a miss does nothing.
    if (!hit) {
        return;
    }
    if (!(HasSlot(InputEvent::onDoubleTapDelegate) &&
          _LuaFunctionTable->CallIntRet(InputEvent::onDoubleTapDelegate, hit->point) != 0)) {
        PlayerAvatarControl::OnDoubleTap(GetNode(), hit->point);
    }
}

void PlayerInput::OnSwipeStart(const Gesture& gesture) {
    PassSwipeEdge(InputEvent::onSwipeStartDelegate, gesture);
}

void PlayerInput::OnSwipe(const Gesture& gesture) {
    // Passes the same values as the swipe's start and end except the finger, so it does not go
    // through PassSwipeEdge.
    if (GameCore::GameFrame::hasMapCamera() && _LuaFunctionTable) {
        _LuaFunctionTable->Call(InputEvent::onSwipeDelegate, WorldPoint(gesture),
                                static_cast<int>(gesture.swipe_direction), gesture.swipe_vector.x,
                                gesture.swipe_vector.y, gesture.swipe_length);
    }
}

void PlayerInput::OnSwipeEnd(const Gesture& gesture) {
    PassSwipeEdge(InputEvent::onSwipeEndDelegate, gesture);
}

void PlayerInput::OnPinch(const Gesture& gesture) {
    PassPinch(InputEvent::onPinchDelegate, gesture);
}

void PlayerInput::OnPinchIn(const Gesture& gesture) {
    PassPinch(InputEvent::onPinchInDelegate, gesture);
}

void PlayerInput::OnPinchOut(const Gesture& gesture) {
    PassPinch(InputEvent::onPinchOutDelegate, gesture);
}

void PlayerInput::OnPinchEnd(const Gesture& gesture) {
    PassPinch(InputEvent::onPinchEndDelegate, gesture);
}

// Queries and entry points.

float PlayerInput::Axis2Angle(engine::Vector2 axis) {
    const engine::Vector2 n = engine::Normalized(axis);
    // With x as the first argument the angle is measured from the y axis, clockwise: (0, 1) gives
    // 0, (1, 0) gives 90, (-1, 0) gives -90 and (0, -1) gives 180.
    return std::atan2(n.x, n.y) * engine::kRadiansToDegrees;
}

bool PlayerInput::IsScreenPositionOverUI(engine::Vector2 position) const {
    const engine::Handle<engine::EventSystem> events = engine::EventSystem::Current();
    // Without a current event system no position counts as being over the interface.
    return events && !events->RaycastAll(position).empty();
}

void PlayerInput::PlayerAvatarControl_OnTouchDown(engine::Vector3 point, engine::Handle<engine::Node> go,
                                                  int filterIndex, bool callWalkCommand) {
    // The index is turned into a pointer here; a script passes -1 to apply no filter.
    PlayerAvatarControl::OnTouchDown(point, go, FilterAt(filterIndex), callWalkCommand);
}

void PlayerInput::PlayerAvatarControl_OnTouchUp(engine::Vector3 point, engine::Handle<engine::Node> go,
                                                int filterIndex, bool callWalkCommand) {
    PlayerAvatarControl::OnTouchUp(point, go, FilterAt(filterIndex), callWalkCommand);
}

// Notifications.

void PlayerInput::NotifyHandle(InputEvent slot, std::int64_t handle) {
    // A notification without an awake input or a matching script function is dropped, not kept for
    // later. After this test s_instance and its table can be used directly.
    if (!InstanceHasSlot(slot)) {
        return;
    }
    // The scripts get the handle as text, or nothing for none.
    if (handle != 0) {
        s_instance->_LuaFunctionTable->Call(slot, std::to_string(handle));
    } else {
        s_instance->_LuaFunctionTable->Call(slot);
    }
}

void PlayerInput::OnSelectTarget(std::int64_t handle) {
    NotifyHandle(InputEvent::onSelectTarget, handle);
}

void PlayerInput::OnOtherPlayerAttack(std::int64_t handle) {
    NotifyHandle(InputEvent::onOtherPlayerAttack, handle);
}

void PlayerInput::OnEntityDead(std::int64_t handle) {
    if (InstanceHasSlot(InputEvent::onEntityDead)) {
        // The handle goes out as a number here, and 0 is passed too, unlike in NotifyHandle.
        s_instance->_LuaFunctionTable->Call(InputEvent::onEntityDead, handle);
    }
}

void PlayerInput::OnClickAreaMap(engine::Vector3 position) {
    if (InstanceHasSlot(InputEvent::onClickAreaMap)) {
        s_instance->_LuaFunctionTable->Call(InputEvent::onClickAreaMap, position);
    }
}

void PlayerInput::OnAreaEvent(int type, int eventID, int index) {
    // Serves both the area events that OnAreaTrigger forwards and direct calls from scripts.
    if (InstanceHasSlot(InputEvent::onAreaEvent)) {
        s_instance->_LuaFunctionTable->Call(InputEvent::onAreaEvent, type, eventID, index);
    }
}

}  // namespace Framework

/*
 * Raises gestures and joystick events, calls the input functions directly and from Lua, and checks
 * what reaches the script table and what reaches the player. A gesture at the screen centre
 * travels down the camera's ray to the ground or to a creature and is offered to the script;
 * depending on the reply it goes on as a walk or a target. The global `answer` is that reply, and
 * `heard` gathers the calls until Heard() reads and empties it. The joystick flag and the walk
 * settings are static state of PlayerAvatarControl, shared by the component, the scripts and the
 * tests.
 */
#include "control/input/player_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/input/gestures.h"
#include "engine/input/joystick.h"
#include "engine/physics/collider.h"
#include "entity/defines/entity_defines.h"
#include "scene/loading/scene_default.h"
#include "support/engine/frames.h"
#include "walk_fixture.h"

namespace GameLogic::testing_walk {
namespace {

using engine::GestureKind;
using Framework::PlayerInput;
using GameState::PlayerAvatarControl;

/// The input component with a script table that notes its calls in `heard` and answers `answer`, a camera
/// looking straight down on (20, 10) from 10 m, and touch ground under it.
class Input : public WalkFixture {
protected:
    Input() {
        support::AddNavSurface(support::NavGeometry().Floor({0, 0}, {40, 40}).Bake());
        const engine::Handle<engine::Node> eye = engine::Node::Create("camera");
        eye->GetTransform().SetPosition({20, 10, 10});
        // A pitch of 90 degrees turns the view straight down, so the ray through the screen centre
        // keeps the camera's x and z and lands on (20, 10).
        eye->GetTransform().SetEulerAngles({90, 0, 0});
        const engine::Handle<CameraRoot> root = eye->AddComponent<CameraRoot>();
        root->camera = eye->AddComponent<engine::Camera>();
        // AtCentre() asks GameFrame for the main map camera, so the root has to be registered
        // before a test builds a gesture.
        GameCore::GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(root.Get()));

        const engine::Handle<engine::Node> ground = engine::Node::Create("ground");
        ground->SetLayer(SceneMap::SceneDefault::LAYER_TOUCH_GROUND);
        ground->AddComponent<engine::BoxCollider>()->SetSize({100, 0.1f, 100});

        input = engine::Node::Create("input")->AddComponent<PlayerInput>();
        // The noting function records how many arguments it got, counted with select so that a nil
        // counts too. It reads the global `answer` when it is called, so a test changes the reply
        // by setting the global, without handing the table over again.
        RunLua(R"lua(heard = {} answer = 0
            local function note(name) return function(...)
                heard[#heard + 1] = name .. "(" .. select("#", ...) .. ")" return answer end end
            inputs = {onTouchUpDelegate = note("up"), onTouchStartDelegate = note("start"),
                onJoystickMoveDelegate = note("move"), onSelectTarget = note("target")})lua");
        input->SetFunctionTable(Eval<engine::lua::Table>("inputs"));
        player = AddPlayer({10, 0, 10});
    }

    // Joins the calls noted since the last read with spaces and then starts a new list, so a later
    // check sees just what came after this one.
    std::string Heard() {
        std::string text = Eval<std::string>("table.concat(heard, ' ')");
        RunLua("heard = {}");
        return text;
    }

    engine::Gesture AtCentre() const {
        engine::Gesture gesture;
        gesture.position = GameCore::GameFrame::mainMapCamera()->PixelSize() / 2.0f;
        return gesture;
    }

    engine::Handle<PlayerInput> input;
    engine::Handle<Walker> player;
};

// The reply decides how far the tap gets: -1 ends it, 1 also leaves the player standing, and 0
// lets it become a walk to the hit point. The player is stopped before each lift, so a walk left
// from an earlier one cannot pass for the result.
TEST_F(Input, TheTouchUpScriptStopsTheTapForbidsTheWalkOrLetsItGo) {
    const auto lift = [&](int answer) {
        SetGlobal("answer", answer);
        player->StopMoveCommand(false);
        engine::Gestures::On(GestureKind::TouchUp).Raise(AtCentre());
    };
    lift(-1);
    EXPECT_EQ(Heard(), "up(2)") << "the hit point and the ground it hit";
    EXPECT_FALSE(player->IsRunningMoveCommand());
    lift(1);
    EXPECT_FALSE(player->IsRunningMoveCommand()) << "told, but not to walk";
    lift(0);
    ASSERT_TRUE(WalkTarget(*player));
    EXPECT_NEAR(WalkTarget(*player)->x, 20, 0.01);
    EXPECT_NEAR(WalkTarget(*player)->z, 10, 0.01);
}

// A joystick move in progress shuts the touch out before the script hears of it, hence the empty
// text and not just a refused walk.
TEST_F(Input, WhileTheJoystickMovesTouchesAreIgnoredAndAConsumedMoveStaysWithTheScripts) {
    SetGlobal("answer", 1);
    PlayerAvatarControl::OnJoystickMove({0, 1});
    engine::Gestures::On(GestureKind::TouchUp).Raise(AtCentre());
    EXPECT_EQ(Heard(), "");
    PlayerAvatarControl::OnJoystickMoveEnd();
    player->StopMoveCommand(false);

    // Subscribing must not stack: one removal silences the gesture after two calls, and after
    // subscribing anew a single gesture is noted once.
    input->Subscribe();
    input->Subscribe();
    input->UnSubcribe();
    engine::Gestures::On(GestureKind::TouchStart).Raise(AtCentre());
    EXPECT_EQ(Heard(), "") << "one unsubscription undoes any number of subscriptions";
    input->Subscribe();
    engine::Gestures::On(GestureKind::TouchStart).Raise(AtCentre());
    EXPECT_EQ(Heard(), "start(1)");
}

// With a script function bound, a joystick move is offered to it first, and a reply of 1 consumes
// it, so the player control's flag stays off. Without the function the same move turns the flag
// on.
TEST_F(Input, TheBoundJoystickGoesToTheScriptsFirstAndToThePlayerControlWithoutAFunction) {
    const engine::Handle<engine::Joystick> stick =
        engine::Node::Create("stick")->AddComponent<engine::Joystick>();
    input->FindAndBindJoyStick("stick");
    SetGlobal("answer", 1);
    stick->Moved().Raise({0, 1});
    EXPECT_EQ(Heard(), "move(2)");
    EXPECT_FALSE(PlayerAvatarControl::IsJoyMove()) << "consumed";

    RunLua("inputs.onJoystickMoveDelegate = nil");
    // After a function in the table is changed, the table is handed over again before the next
    // event is raised.
    input->SetFunctionTable(Eval<engine::lua::Table>("inputs"));
    stick->Moved().Raise({0, 1});
    EXPECT_TRUE(PlayerAvatarControl::IsJoyMove());

    stick->MoveEnded().Raise();
    EXPECT_FALSE(PlayerAvatarControl::IsJoyMove());
    // The move has already ended here, so the flag is off before the last event; if the stick were
    // still bound, that event would turn it on again.
    input->UnBindJoyStick();
    stick->Moved().Raise({0, 1});
    EXPECT_FALSE(PlayerAvatarControl::IsJoyMove()) << "unbound";
}

// 12345678901 is above 4294967295, the largest unsigned 32-bit value, so a handle cut short on its
// way would show up here. Handle 0 reaches the script as a call without arguments.
TEST_F(Input, TargetNotificationsPassTheHandleAsTextOrNothing) {
    PlayerInput::OnSelectTarget(0);
    PlayerInput::OnSelectTarget(12345678901);
    EXPECT_EQ(Heard(), "target(0) target(1)");
    RunLua("inputs.onSelectTarget = function(handle) heard[#heard + 1] = handle end");
    input->SetFunctionTable(Eval<engine::lua::Table>("inputs"));
    PlayerInput::OnSelectTarget(12345678901);
    EXPECT_EQ(Heard(), "12345678901");
}

// Two filters give the valid indices 0 and 1, so adding to 2 throws, and so does a tap with filter
// 5. Index -1 is a case of its own that means no filter, not an error. With filter 1, which holds
// the NPC kind, the same tap selects the creature and does not walk to it.
TEST_F(Input, TouchFiltersAreChosenByIndex) {
    const auto npc = Add(7, ConfigData::eEntityType::TYPE_NPC, {20, 0, 10});
    npc->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    PlayerInput::CreateTouchFilters(2);
    PlayerInput::AddTouchFilter(1, static_cast<int>(ConfigData::eEntityType::TYPE_NPC));
    EXPECT_THROW(PlayerInput::AddTouchFilter(2, 3), engine::Error);
    EXPECT_THROW(PlayerInput::PlayerAvatarControl_OnTouchUp({20, 0, 10}, npc->GetNode(), 5, true),
                 engine::Error);

    PlayerInput::PlayerAvatarControl_OnTouchUp({20, 0, 10}, npc->GetNode(), -1, true);
    EXPECT_EQ(player->CurrentTargetHandle(), 0) << "no filter: the player walks to it";
    EXPECT_TRUE(player->IsRunningMoveCommand());
    PlayerInput::PlayerAvatarControl_OnTouchUp({20, 0, 10}, npc->GetNode(), 1, true);
    EXPECT_EQ(player->CurrentTargetHandle(), 7);
}

TEST_F(Input, ScriptsPassTheNotificationsOnToTheirTable) {
    // This note writes out the arguments themselves, with points as x,z, where the fixture's note
    // counts them. onSelectTarget keeps the fixture's function, hence "target(1)" beside
    // "attack(42)". A handle of 0 is passed as no argument, which gives "attack()".
    RunLua(R"lua(
        local function note(name) return function(...)
            local shown = {}
            for i, value in ipairs({...}) do
                shown[i] = type(value) == "table" and (value.x .. "," .. value.z) or tostring(value)
            end
            heard[#heard + 1] = name .. "(" .. table.concat(shown, " ") .. ")"
        end end
        inputs.onOtherPlayerAttack = note("attack")
        inputs.onEntityDead = note("dead")
        inputs.onClickAreaMap = note("map")
        inputs.onAreaEvent = note("area"))lua");
    input->SetFunctionTable(Eval<engine::lua::Table>("inputs"));
    RunLua(R"lua(
        PlayerInput.OnSelectTarget(Int64("12345678901"))
        PlayerInput.OnOtherPlayerAttack(42)
        PlayerInput.OnOtherPlayerAttack(0)
        PlayerInput.OnEntityDead(43)
        PlayerInput.OnClickAreaMap({x = 1, y = 2, z = 3})
        PlayerInput.OnAreaEvent(1, 2, 3))lua");
    EXPECT_EQ(Heard(), "target(1) attack(42) attack() dead(43) map(1,3) area(1 2 3)");
}

TEST_F(Input, ScriptsSetTheInputsParametersFiltersAndSubscriptions) {
    SetGlobal("input", input);
    // SetParams fills values in two places: the first belongs to this component, the other two are
    // static members of PlayerAvatarControl and so are shared by whatever reads them.
    RunLua("input:SetParams(0.25, 30, 0.75)  input:SetTOUCHMASK(5)");
    EXPECT_FLOAT_EQ(input->touchDownInterval, 0.25f);
    EXPECT_EQ(PlayerAvatarControl::WalkAngleDiff, 30);
    EXPECT_FLOAT_EQ(PlayerAvatarControl::TouchSwitchToJoyStickInterval, 0.75f);
    EXPECT_EQ(input->TOUCHMASK, 5);
    // The angle runs clockwise from +y and ignores the length of the axis: (1, 0) gives 90 and (0,
    // -2) gives 180.
    EXPECT_FLOAT_EQ(Eval<float>("PlayerInput.Axis2Angle({x = 1, y = 0})"), 90);
    EXPECT_FLOAT_EQ(Eval<float>("PlayerInput.Axis2Angle({x = 0, y = -2})"), 180);

    const auto npc = Add(7, ConfigData::eEntityType::TYPE_NPC, {20, 0, 10});
    npc->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    SetGlobal("npc", &npc->GetNode());
    RunLua("PlayerInput.CreateTouchFilters(2)  PlayerInput.AddTouchFilter(1, " +
           std::to_string(static_cast<int>(ConfigData::eEntityType::TYPE_NPC)) + ")");
    EXPECT_FALSE(Eval<bool>("pcall(PlayerInput.AddTouchFilter, 2, 3)")) << "past the filters made";
    RunLua("PlayerInput.PlayerAvatarControl_OnTouchUp({x = 20, y = 0, z = 10}, npc, 1, true)");
    EXPECT_EQ(player->CurrentTargetHandle(), 7);

    SetGlobal("answer", 1);
    RunLua("input:UnSubcribe()");
    engine::Gestures::On(GestureKind::TouchStart).Raise(AtCentre());
    EXPECT_EQ(Heard(), "");
    RunLua("input:Subscribe()");
    engine::Gestures::On(GestureKind::TouchStart).Raise(AtCentre());
    EXPECT_EQ(Heard(), "start(1)");
}

// Scripts reach the joystick flag in two ways: through a bound stick whose move has no script
// function to consume it, and by calling the player control's start, move and end themselves.
TEST_F(Input, ScriptsBindTheJoystickAndDriveThePlayerControl) {
    const engine::Handle<engine::Joystick> stick =
        engine::Node::Create("stick")->AddComponent<engine::Joystick>();
    RunLua("inputs.onJoystickMoveDelegate = nil");
    input->SetFunctionTable(Eval<engine::lua::Table>("inputs"));
    SetGlobal("input", input);
    RunLua("input:FindAndBindJoyStick('stick')");
    stick->Moved().Raise({0, 1});
    EXPECT_TRUE(Eval<bool>("GameInterface.IsJoyMove()"));
    stick->MoveEnded().Raise();
    EXPECT_FALSE(Eval<bool>("GameInterface.IsJoyMove()"));

    RunLua(
        "PlayerInput.PlayerAvatarControl_OnJoystickMoveStart()  "
        "PlayerInput.PlayerAvatarControl_OnJoystickMove({x = 0, y = 1})");
    EXPECT_TRUE(PlayerAvatarControl::IsJoyMove());
    RunLua("PlayerInput.PlayerAvatarControl_OnJoystickMoveEnd()");
    EXPECT_FALSE(PlayerAvatarControl::IsJoyMove());

    PlayerAvatarControl::IsWalkToAngleSet = true;
    RunLua("GameInterface.ResetWalkToAngleSet()");
    EXPECT_FALSE(PlayerAvatarControl::IsWalkToAngleSet);
}

// A finger put down on a creature soon after the touch began taps it; held longer, it walks the player
// the way it points.
TEST_F(Input, AScriptsTouchDownSoonAfterTheStartTapsAndLaterWalksTheWayItPoints) {
    const auto npc = Add(7, ConfigData::eEntityType::TYPE_NPC, {20, 0, 10});
    npc->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    SetGlobal("npc", &npc->GetNode());
    RunLua("PlayerInput.CreateTouchFilters(2)  PlayerInput.AddTouchFilter(1, " +
           std::to_string(static_cast<int>(ConfigData::eEntityType::TYPE_NPC)) + ")");
    PlayerAvatarControl::IsWalkToAngleSet = true;
    // The touch start clears the walk angle flag and begins the time by which the later touch
    // downs are judged.
    RunLua("PlayerInput.PlayerAvatarControl_OnTouchStart()");
    EXPECT_FALSE(PlayerAvatarControl::IsWalkToAngleSet);
    RunLua("PlayerInput.PlayerAvatarControl_OnTouchDown({x = 20, y = 0, z = 10}, npc, 1, true)");
    EXPECT_EQ(player->CurrentTargetHandle(), 7);
    EXPECT_FALSE(player->IsMoving());

    // The wait is read from the setting itself, with 0.1 s to spare, because SetParams can change
    // it. From here on the touch counts as held and steers the player.
    support::RunFor(PlayerAvatarControl::TouchSwitchToJoyStickInterval + 0.1);
    RunLua("PlayerInput.PlayerAvatarControl_OnTouchDown({x = 20, y = 0, z = 10}, nil, 1, true)");
    support::RunFrames(2);
    EXPECT_TRUE(player->IsMoving());
    EXPECT_GT(player->GetPosition3D().x, 10);
}

// A held finger is offered to the scripts at most once per interval; a creature under it comes with its
// handle, kind, id and whether the player counts it an enemy; a negative answer keeps the player out of it.
TEST_F(Input, AHeldFingerReachesTheScriptsOncePerIntervalWithTheCreatureItHolds) {
    const ConfigData::EntityDefineValues& camps = ConfigData::EntityDefines::Values();
    ConfigData::EntityDefines::DefineEntityEnemyCamp(camps.CampPlayerFriendlyValue, camps.CampHostileValue);
    player->SetCampValue(camps.CampPlayerFriendlyValue);
    // Argument 3 comes with a creature and is missing for bare ground, so it decides the form of
    // the text. Ground gives "down(2)"; a creature gives the count 7 and then arguments 3, 5, 6
    // and 7.
    RunLua(R"lua(inputs.onTouchDownDelegate = function(...)
        local a = {...}
        heard[#heard + 1] = "down(" .. select("#", ...) .. (a[3] and (" " .. a[3] .. " " .. a[5] .. " " ..
            a[6] .. " " .. tostring(a[7])) or "") .. ")"
        return answer end)lua");
    input->SetFunctionTable(Eval<engine::lua::Table>("inputs"));
    const auto hold = [this] { engine::Gestures::On(GestureKind::TouchHeld).Raise(AtCentre()); };

    // No frame runs between the two holds, so no time passes and the second falls within the
    // interval.
    hold();
    hold();
    EXPECT_EQ(Heard(), "down(2)") << "the ground it holds, once within the interval";
    player->StopMoveCommand(false);

    const auto monster = Add(7, ConfigData::eEntityType::TYPE_MONSTER, {20, 0, 10});
    monster->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    // The box stands in the centre ray above the ground, so the ray meets the creature first.
    monster->GetNode().AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    monster->SetCampValue(camps.CampHostileValue);
    monster->EntityAttr()->set_id(44);
    SetGlobal("answer", -1);
    // The frames move time on past the last offer; without them the next hold would be dropped
    // like the second one above.
    support::RunFrames(2);
    hold();
    EXPECT_EQ(Heard(), "down(7 " + monster->StringHandle() + " 1 44 true)");
    EXPECT_EQ(player->CurrentTarget(), nullptr) << "the script kept it";
    EXPECT_FALSE(player->IsRunningMoveCommand());
}

}  // namespace
}  // namespace GameLogic::testing_walk

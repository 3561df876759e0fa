/*
 * Scripts call the helper tables and register callbacks, and C++ then advances frames of a chosen
 * length or raises the native event. Most callbacks append to the Lua global fired, which the
 * tests read and empty in one step, so the text shows both which callbacks ran and in what order.
 * The helper functions and placement setters are checked through tables of calls with their
 * expected text.
 */
#include "control/input/player_input.h"
#include "engine/base/time.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/types/type.h"
#include "host_fixture.h"
#include "script/facades/performance_interface.h"
#include "script/facades/timers/timer_helper.h"
#include "support/engine/frames.h"
#include "update/update_defines.h"

namespace Lua {
namespace {

using support::RunFrames;
using testing::ElementsAre;

class Facades : public HostTest {
protected:
    // The host has to stand before Run can define anything, and the timer component is added
    // before a test starts its first timer. A callback made by note appends its fixed text or,
    // without one, the third argument that the timer passes: the firings left.
    Facades() {
        StartHost();
        engine::Node::Create("timers")->AddComponent<Framework::TimerHelper>();
        Run("fired = ''  function note(text) return function(_, _, left) fired = fired .. (text or left) end "
            "end");
    }

    // The argument is evaluated before the body clears the global, so the old text is returned and
    // the next check starts from an empty one.
    static std::string TakeFirings() {
        return Eval<std::string>("(function(f) fired = '' return f end)(fired)");
    }
};

TEST_F(Facades, TimersCountDownPauseAndStop) {
    Run("id = TimerHelper.StartTimer(1, 0.45, 3, true, note())  late = TimerHelper.StartTimer(2, 0, 0, true, "
        "note('L'))");
    // After 0.25 s only the timer with interval 0 fires. At 0.5 s the 0.45 s timer fires too,
    // first in the frame, and reports 3 left, its own firing included: L, then 3L.
    RunFrames(2, 0.25);
    EXPECT_EQ(TakeFirings(), "L3L");

    Run("TimerHelper.StopTimer(late)  TimerHelper.PauseTimer(id, true)");
    // Two seconds pass without a firing, yet the paused timer is still listed as running. Once
    // resumed it gives its last two firings and is dead, as is an id that was never started.
    RunFrames(8, 0.25);
    EXPECT_THAT(Eval<std::vector<int>>("TimerHelper.GetRunningID()"), ElementsAre(1));
    Run("TimerHelper.PauseTimer(id, false)");
    RunFrames(8, 0.25);
    EXPECT_EQ(TakeFirings(), "21");
    EXPECT_TRUE(Eval<bool>("TimerHelper.IsDead(id) and TimerHelper.IsDead(77)"));

    Run("first = TimerHelper.StartTimer(0, 1, 0, true, note())  second = TimerHelper.StartTimer(2, 1, 0, "
        "true, "
        "note())  TimerHelper.StopAllTimer()");
    // Stopped timers count as dead at once, before another frame runs.
    EXPECT_TRUE(Eval<bool>("TimerHelper.IsDead(first) and TimerHelper.IsDead(second)"));
    RunFrames(2, 0.25);
    EXPECT_THAT(Eval<std::vector<int>>("TimerHelper.GetRunningID()"), testing::IsEmpty());
}

TEST_F(Facades, AfterAStallATimerCatchesUpUnlessToldToIgnoreIt) {
    Run("TimerHelper.StartTimer(1, 0.5, 0, false, note('c'))  TimerHelper.StartTimer(1, 0.5, 0, true, "
        "note('i'))");
    engine::Time::SetScale(10);
    // At scale 10 the frame lasts 2.1 s of game time, which is four intervals of 0.5 s. Both
    // timers fire once in it; the one that doesn't ignore the stall then makes up its other three
    // firings, one in each of the following frames, although these add no time.
    RunFrames(1, 0.21);
    RunFrames(5, 0);
    EXPECT_EQ(TakeFirings(), "ciccc");
}

TEST_F(Facades, AFailingTimerFiresOnceAndCostsTheNextOneAFrame) {
    Run("TimerHelper.StartTimer(1, 0, 0, true, function() error('failed') end)  TimerHelper.StartTimer(1, 0, "
        "0, true, note('x'))");
    // The error ends the timer pass of the first frame, so the second timer fires only in the
    // other two. The failed timer does not fire again, hence the single logged error.
    RunFrames(3);
    EXPECT_EQ(TakeFirings(), "xx");
    EXPECT_EQ(log.Errors().size(), 1U);
}

TEST_F(Facades, HelperCallsGiveTheirKnownAnswers) {
    // Some answers hang on integer width. The shift count wraps at 32, so shifting by 33 shifts by
    // 1 and -8 becomes -4 with its sign kept; 1 shifted left by 31 lands in the sign bit. UBor and
    // UXor give unsigned results where Bor and Xor give signed ones. The same eight set bits of
    // FF00 read as 255 or as -1.
    const std::pair<std::string, std::string> cases[] = {
        {"LowByte(0x51234)", "4660"},
        {"RShift(-8, 33)", "-4"},
        {"LShift(1, 31)", "-2147483648"},
        {"UBor(0x80000000, 1)", "2147483649"},
        {"IsSysEnabled(5, 2)", "false"},
        {"DataOfUInt64String('FF00', 2, 8)", "255"},
        {"DataOfInt64String('FF00', 2, 8)", "-1"},
        {"GetMD5UTF8('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"StringToHex('abc')", "616263"},
        {"ConvertUnit(9999)", "9999"},
        {"GenerateShortGuidString():match('^[%da-f]+$') ~= nil", "true"},
        {"Low8Word(0x1234)", "52"},
        {"High8Word(0x123456)", "4660"},
        {"Low16(0x51234)", "4660"},
        {"High16(0x51234)", "5"},
        {"Band(0xF0F0, 0xFF00)", "61440"},
        {"UXor(0xFFFFFFFF, 1)", "4294967294"},
        {"Bor(-8, 1)", "-7"},
        {"Xor(-1, 1)", "-2"},
        {"Int64ToString(-5)", "-5"},
        {"UInt64ToString(7)", "7"},
        {"GetTypeName(GameObject.Find('timers'))", "engine.Node"},
        {"GetYTD(0) == TimeHelper.GetYTD(0)", "true"},
        {"GetStyle1(0)", "wu"},
        {"GetStyle1(90061) == TimeHelper.GetStyle1(90061)", "true"},
        {"GetServerTimeInSecond() >= 0", "true"},
    };
    for (const auto& [call, answer] : cases) {
        EXPECT_EQ(Eval<std::string>("tostring(LuaHelper." + call + ")"), answer) << call;
    }
    // Seventeen hexadecimal digits don't fit in 64 bits, and the overflow must reach the script as
    // an error.
    EXPECT_THROW(Run("LuaHelper.DataOfUInt64String('10000000000000000', 1, 8)"), lua::ScriptError);
    EXPECT_THROW(Run("LuaHelper.SetPosition(nil, 1, 2, 3)"), lua::ScriptError);
}

TEST_F(Facades, HelperPlacementSettersMoveTheObjectOrItsTransform) {
    const auto node = engine::Node::Create("placed", engine::Node::Create("parent"));
    // The parent's offset tells world from local placement: world x 11 is local x 1, so
    // SetPosition and SetLocalPosition can share one expected answer.
    node->Parent()->GetTransform().SetLocalPosition({10, 0, 0});
    node->AddComponent<engine::RectTransform>();
    const std::pair<std::string, std::string> cases[] = {
        {"SetPosition(placed, 11, 2, 3)", "LocalPosition"},
        {"SetLocalPosition(placed.Transform, 1, 2, 3)", "LocalPosition"},
        {"SetLocalPosition(placed, 1, 2, 3)", "LocalPosition"},
        {"SetPosition(placed.Transform, 11, 2, 3)", "LocalPosition"},
        {"SetLocalScale(placed, 1, 2, 3)", "LocalScale"},
        {"SetLocalScale(placed.Transform, 1, 2, 3)", "LocalScale"},
        {"SetLocalRotation(placed, 1, 2, 3)", "LocalEulerAngles"},
        {"SetLocalRotation(placed.Transform, 1, 2, 3)", "LocalEulerAngles"},
        {"SetRotation(placed, 1, 2, 3)", "EulerAngles"},
        {"SetRotation(placed.Transform, 1, 2, 3)", "EulerAngles"},
        {"SetAnchoredPosition(placed, 1, 2)", "AnchoredPosition"},
        {"SetAnchoredPosition(placed.Transform, 1, 2)", "AnchoredPosition"},
        {"SetSizeDelta(placed, 1, 2)", "SizeDelta"},
        {"SetSizeDelta(placed.Transform, 1, 2)", "SizeDelta"},
    };
    Run("placed = GameObject.Find('placed')");
    for (const auto& [call, property] : cases) {
        // Position, scale and angles go back to neutral values first, so that these don't carry
        // over from the row before.
        Run("placed.Transform.LocalPosition = Vector3(0, 0, 0)  placed.Transform.LocalScale = Vector3(1, 1, "
            "1)  "
            "placed.Transform.LocalEulerAngles = Vector3(0, 0, 0)");
        Run("LuaHelper." + call);
        // Rounding to whole numbers absorbs small errors in the angles. Two-part vectors have no
        // z, and the 3 put in its place lets them share the expected text.
        EXPECT_EQ(
            Eval<std::string>("(function(v) return string.format('%.0f,%.0f,%.0f', v.x, v.y, v.z or 3) end)("
                              "placed.Transform." +
                              property + ")"),
            "1,2,3")
            << call;
    }
    engine::Node::Create("plain");
    EXPECT_THROW(Run("LuaHelper.SetSizeDelta(GameObject.Find('plain'), 1, 2)"), lua::ScriptError);
}

TEST_F(Facades, TheEventTableNamedByTheScriptsHearsGroupDownloadProgress) {
    // No table has been named yet, so this progress goes unheard and must not show up in the final
    // text.
    UpdateSystem::UpdateDefines::groupDownloadProgress.CallIfSet(1, 10);
    Run("Events = {onDownloadGroupProgress = function(group, done) fired = fired .. group .. ':' .. done "
        "end}");
    Run("ApplicationInterface.SetEventHandleTable('Events')");
    UpdateSystem::UpdateDefines::groupDownloadProgress.CallIfSet(3, 100);
    EXPECT_EQ(TakeFirings(), "3:100");
}

TEST_F(Facades, OnlyASustainedLowFrameRateIsReported) {
    Run("Events = {onPerformanceLevelChange = function(fps) fired = fired .. math.floor(fps + 0.5) end}");
    Run("ApplicationInterface.SetEventHandleTable('Events')");
    const auto watcher = engine::Node::Create("watcher")->AddComponent<Framework::PerformanceInterface>();
    const auto sample = [&](std::initializer_list<int> rates) {
        watcher->Resume();
        for (const int rate : rates) {
            // Each rate is held for 5.005 s, just over five seconds. At 50 the measured rate is
            // about 49.95, which is why the callback rounds it.
            RunFrames(5 * rate, 1.001 / rate);
        }
        return TakeFirings();
    };
    // Four low rates in a row are not enough, five are. The value reported is that of the sixth
    // stretch, 50, not one of the low rates.
    EXPECT_EQ(sample({30, 10, 12, 14, 13, 50}), "");
    EXPECT_EQ(sample({10, 11, 12, 13, 14, 50}), "50");
}

// The table stays alive for as long as the debugger holds it, whoever else lets it go.
TEST_F(Facades, ADebuggerKeepsTheScriptTableThatItIsGiven) {
    engine::Node::Create("debugged")->AddComponent(*engine::TypeInfo::Find("LuaMonoDebugger"));
    Run(R"(
        local debugger = GameObject.Find("debugged"):GetComponent("LuaMonoDebugger")
        kept = setmetatable({{}, {}}, {__mode = "v"})
        debugger:SetTable(kept[1])
        collectgarbage()
        collectgarbage())");
    // The second entry is the control: its disappearance proves that a collection ran, so the
    // first must have survived because the debugger holds it.
    EXPECT_TRUE(Eval<bool>("kept[1] ~= nil and kept[2] == nil"));
}

TEST_F(Facades, ThePlayerInputTellsTheTableThatAScriptNamesOfItsTarget) {
    engine::Node::Create("input")->AddComponent<Framework::PlayerInput>();
    Run(R"(
        inputs = {onSelectTarget = function(handle) fired = fired .. tostring(handle) end}
        PlayerInput.Instance:SetTable("inputs"))");
    // The native side raises the event without naming a receiver; it reaches the table that the
    // script gave by its global name.
    Framework::PlayerInput::OnSelectTarget(5);
    EXPECT_EQ(TakeFirings(), "5");
}

}  // namespace
}  // namespace Lua

/*
 * Lua snippets and C++ calls meet here in both directions: C++ calls script functions through slot
 * tables and by name, script tables become property bags, and messages travel over the bus to
 * script listeners. The tests share the Lua state that the fixture starts, so a global set by one
 * Run is there for the next Run or Eval in the same test. Frames are run by hand where a result
 * depends on the loop.
 */
#include "core/loop/looper.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/lua/bindings.h"
#include "host_fixture.h"
#include "script/calls/callback_tables.h"
#include "script/calls/data_prop.h"
#include "support/engine/frames.h"

namespace Lua {
namespace {

using Bag = engine::Shared<DataProp>;
using testing::ElementsAre;

class Calls : public HostTest {
protected:
    Calls() { StartHost(); }
};

// The enumerator names are the keys looked up in the script table, and their values are the slot
// indexes. No script function is called missing, so slot 2 stays empty.
enum class Slot { count, cut, missing, fail };

TEST_F(Calls, SlotsCallPlainlyOrAsMethodsAndPassErrorsOn) {
    // The functions sit behind __index, so finding them takes a lookup that honours metatables.
    // The table's own field, text, is a string, for the attempt to bind something that can't be
    // called.
    const auto table = Eval<lua::Table>(R"(setmetatable({text = "x"}, {__index = {
        count = function(...) return select("#", ...) end,
        cut = function(x) return x end,
        fail = function() error("failed") end}}))");
    LuaFunctionTable functions(table, 4);
    LuaMethodTable methods(table, 4);
    functions.SetMethodsByName<Slot>();
    methods.SetMethodsByName<Slot>();

    // The script counts its arguments: the plain call passes just 7, while the method call puts
    // the table in front and so gives 2.
    EXPECT_EQ(functions.CallIntRet(Slot::count, 7), 1);
    EXPECT_EQ(methods.CallIntRet(Slot::count, 7), 2);
    EXPECT_EQ(functions.CallIntRet(Slot::cut, -2.9), -2);
    // An empty slot, an index just past the four slots and a negative index all answer false
    // instead of throwing.
    EXPECT_FALSE(functions.Call(Slot::missing) || functions.Call(4) || functions.Call(-1));
    // Without an argument cut returns nil, which is an error where an integer is wanted; an empty
    // slot gives 0 instead, as the disposed table shows below.
    EXPECT_ANY_THROW(functions.CallIntRet(Slot::cut));
    EXPECT_THROW(methods.Call(Slot::fail), lua::ScriptError);
    EXPECT_ANY_THROW(methods.SetMethod(0, "text"));
    EXPECT_EQ(State().StackHeight(), 0);

    functions.Dispose();
    EXPECT_EQ(functions.CallIntRet(Slot::count), 0);

    LuaMethodTable missing(State().GetTable("NoSuchTable"), 4);
    missing.SetMethodsByName<Slot>();
    EXPECT_FALSE(missing.Callable(0) || missing.Call(Slot::count));
    EXPECT_EQ(missing.CallIntRet(Slot::cut, 1), 0);
}

TEST_F(Calls, ByNameCachesOnlyWhatItFoundAndMayBeDestroyedInItsCall) {
    Run("window = {}");
    auto holder = std::make_unique<LuaStringMethodTable>(State().GetTable("window"));
    EXPECT_FALSE(holder->Call("Show"));
    Run("function window:Show(text) self.shown = text end");
    EXPECT_TRUE(holder->Call("Show", "first"));
    // The second call still runs the first function, because the holder kept it after finding it.
    // The earlier miss was not kept, or the first definition would have gone unnoticed.
    Run("function window:Show() error('replaced') end");
    EXPECT_TRUE(holder->Call("Show", "second"));
    EXPECT_EQ(Eval<std::string>("window.shown"), "second");

    State().Bind([](lua::Binder& lua) { lua.Function("Invoke", [](engine::Action action) { action(); }); });
    Run("function window:Close(destroy) Invoke(destroy) end");
    // The script destroys the holder while the holder's own Call is still running, so Call must
    // not touch its members after the script returns.
    EXPECT_TRUE(holder->Call("Close", engine::Action([&] { holder.reset(); })));
    EXPECT_FALSE(holder);
}

TEST_F(Calls, BagsConvertTheirValuesAndNestAsArrays) {
    const auto bag = Eval<Bag>("{2.5, 3.5, '12', true, 'x', Int64('9007199254740993'), [18] = {{5}, 0, {}}}");

    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(bag->GetInt32(1, 0), 2);
    EXPECT_EQ(bag->GetInt32(2, 0), 4);
    EXPECT_EQ(bag->GetSingle(3, 0), 12);
    EXPECT_EQ(bag->GetInt32(4, 0), 1);
    EXPECT_THROW(bag->GetInt32(5, 0), engine::FormatError);
    // This is 2^53 + 1, which a double can't hold, so the check fails if the value passes through
    // a Lua number on its way.
    EXPECT_EQ(bag->Find(DataPropKey::eGUID)->As<std::int64_t>(), 9007199254740993);
    EXPECT_EQ(bag->GetInt32(99, -1), -1);
    EXPECT_FALSE(bag->GetArray(1));
    const DataPropArray children = bag->GetArray(DataPropKey::eChilds).value();
    ASSERT_EQ(children.size(), 3U);
    EXPECT_EQ(children[0]->GetInt32(1, 0), 5);
    // The 0 between the two tables keeps its place as a null entry, whereas an empty table becomes
    // a bag without entries.
    EXPECT_FALSE(children[1]);
    EXPECT_TRUE(children[2]->Entries().empty());
}

TEST_F(Calls, BadBagsAreRefusedAndThePoolStaysSmall) {
    Run("cycle = {}  cycle[1] = {cycle}");
    EXPECT_THROW(Eval<Bag>("cycle"), engine::Error);
    EXPECT_THROW(Eval<Bag>("{a = 1, b = 2}"), engine::KeyError);
    EXPECT_FALSE(Eval<Bag>("5"));
    EXPECT_THAT(log.Errors(), ElementsAre("CheckStringDict type error"));

    support::RunFrames();
    EXPECT_EQ(LuaManager::Instance()->PooledDataPropCount(), 8U);
    // A bag taken after the refused conversions must be empty, with nothing left from the tables
    // that failed halfway.
    EXPECT_TRUE(LuaManager::GetDataProp()->Entries().empty());
}

TEST_F(Calls, BusEventsArriveWithTheirKindsUntilTheSameFunctionIsRemoved) {
    Run(R"(
        heard = {}
        function listen(...)
            for i = 1, select("#", ...) do
                local value = select(i, ...)
                table.insert(heard, TypeName(value) .. " " .. tostring(value))
            end
        end
        MessageInterface.AddEventListener(900, listen)
        MessageInterface.AddEventListener(900, nil))");

    GameCore::MsgDispatcher::SendMessage(900,
                                         {7, (std::int64_t{1} << 53) + 1, UINT64_MAX, 1.5f, nullptr, "x"});
    // The send without arguments adds nothing to heard, since the listener loops over no values.
    Run("MessageInterface.SendMessage(900, {true})  MessageInterface.SendMessage(900)");
    Run("MessageInterface.RemoveEventListener(900, listen)  MessageInterface.SendMessage(900, {1})");

    EXPECT_THAT(Eval<std::vector<std::string>>("heard"),
                ElementsAre("number 7", "Int64 9007199254740993", "UInt64 18446744073709551615", "number 1.5",
                            "nil nil", "string x", "boolean true"));
}

TEST_F(Calls, ABusListenerWithASelfGetsItFirstOnEveryEvent) {
    Run(R"(
        heard = ""
        owner = {name = "owner"}
        function owner:hear(...) heard = heard .. self.name .. select("#", ...) .. ";" end
        MessageInterface.AddEventListener(902, {owner.hear, owner}))");
    Run("MessageInterface.SendMessage(902, {1, 'x'})  MessageInterface.SendMessage(902)");
    EXPECT_EQ(Eval<std::string>("heard"), "owner2;owner0;");
}

TEST_F(Calls, ADelayedBusEventWaitsForTheLoopAndACleanupCollectsTheScripts) {
    GameCore::Looper::Create()->AddLoopAble(GameCore::MsgDispatcher::Instance());
    Run("got = 0  MessageInterface.AddEventListener(901, function(v) got = got + (v or 10) end)  "
        "MessageInterface.SendMessageDelay(901, {2})  MessageInterface.SendMessageDelay(901)");
    // Each frame delivers one delayed message: 2 after the first, then 10 more from the message
    // without a value.
    EXPECT_EQ(Eval<int>("got"), 0);
    support::RunFrames();
    EXPECT_EQ(Eval<int>("got"), 2);
    support::RunFrames();
    EXPECT_EQ(Eval<int>("got"), 12);

    // Automatic collection is stopped before the weak table is made, so its entry can vanish only
    // through an explicit collection. The first three calls leave it alone; FullCleanup clears it.
    Run("collectgarbage('stop')  weak = setmetatable({{}}, {__mode = 'v'})  "
        "MemoryInterface.ClearEntityPools()  "
        "MemoryInterface.UnloadUnusedAssets()  MemoryInterface.GC_Collect()");
    EXPECT_TRUE(Eval<bool>("weak[1] ~= nil"));
    Run("MemoryInterface.FullCleanup()  collectgarbage('restart')");
    EXPECT_TRUE(Eval<bool>("weak[1] == nil"));
}

}  // namespace
}  // namespace Lua

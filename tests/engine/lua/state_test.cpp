/*
 * Exercises the Lua state itself: errors that cross native code, runaway recursion, the lifetime
 * of references, module loading, the limits put on scripts and the bundled modules. Most tests use
 * the fixture's state, while the closing test creates its own because it destroys it in the middle
 * of a call. Relay calls back into Lua from C++ and so puts native frames between script frames,
 * and the use count of g_held tells whether those frames were properly unwound.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/lua/bindings.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using testing::HasSubstr;

// Its use count is 1 whenever no Relay call is in progress.
const auto g_held = std::make_shared<int>();

LUA_BINDINGS(lua) {
    lua.Function("Relay", [](const lua::Function& function) {
        // The copy lives as long as this call. If an error left the function without running
        // destructors, the count would stay above 1.
        const auto held_during_call = g_held;
        return function.Call<Value>();
    });
}

using LuaState = support::LuaFixture;

TEST_F(LuaState, AnErrorTravelsThroughNativeCodeWithItsTextAndOneTraceback) {
    // The error passes through two Relay calls before pcall catches it, and select picks the
    // message. The text holds {0} and %s because either could be changed if a message were ever
    // used as a format string on the way.
    const auto text =
        Eval<std::string>("select(2, pcall(Relay, function() Relay(function() error('{0} %s') end) end))");
    EXPECT_THAT(text, HasSubstr("{0} %s\nstack traceback:"));
    // The first and the last match are the same, so no level has added a second traceback.
    EXPECT_EQ(text.find("stack traceback:"), text.rfind("stack traceback:"));
    EXPECT_EQ(g_held.use_count(), 1);

    // Raised values need not be strings: a plain table gets a general description, and one with
    // __tostring supplies its own text.
    EXPECT_THAT(ErrorOf("error({})"), HasSubstr("a table was raised"));
    EXPECT_THAT(ErrorOf("error(setmetatable({}, {__tostring = function() return 'told' end}))"),
                HasSubstr("told"));
    EXPECT_THROW(Run("syntax error"), lua::ScriptError);
    // The script itself succeeds here, and it is the conversion of nil to int that fails, hence
    // the other exception type.
    EXPECT_THROW(Eval<int>("nil"), lua::TypeError);
}

TEST_F(LuaState, EndlessRecursionIsAnError) {
    // Three ways to recurse: through native calls alone, through a new coroutine at each level,
    // and through Lua calls with a short native call at each level. The last must fail too, but
    // its text is left open. Afterwards no native frame may be left over and the state must still
    // work.
    EXPECT_THAT(ErrorOf("local function f() Relay(f) end f()"), HasSubstr("too deeply"));
    EXPECT_THAT(ErrorOf("local function f() Relay(coroutine.wrap(f)) end f()"), HasSubstr("too deeply"));
    EXPECT_NE(ErrorOf("local function f() Relay(os.time); f() end f()"), "");
    EXPECT_EQ(g_held.use_count(), 1);
    EXPECT_EQ(Eval<int>("Relay(function() return 3 end)"), 3);
}

TEST_F(LuaState, AReferenceOutlivesTheCoroutineThatGaveIt) {
    // The reference is made inside a coroutine, which is then dropped and collected; the function
    // it yielded must still work and return 5. On the way, an error and a yield from inside Relay
    // must both fail in a way that pcall can catch.
    Run(R"(
        step = coroutine.wrap(function()
            local got = Relay(function() return 5 end)
            assert(not pcall(Relay, error) and not pcall(Relay, coroutine.yield))
            coroutine.yield(function() return got end)
        end)
    )");
    const auto function = Eval<lua::Function>("step()");
    Run("step = nil");
    Lua().Collect();
    EXPECT_EQ(function.Call<int>(), 5);
}

TEST_F(LuaState, TablesIndexLikeScripts) {
    Run(R"(
        Game = {Events = setmetatable({10, 20, text = "x"}, {__index = {Mark = function(self, n) self.mark = n end}})}
        Strict = setmetatable({}, {__index = function() error("undefined") end})
    )");
    // The path is followed one dot at a time. Mark comes from the metatable, but the mark it
    // writes lands in the table itself, which is why the traversal below lists mark and not Mark.
    const lua::Table events = Lua().GetTable("Game.Events");
    EXPECT_TRUE(events.CallMethod("Mark", 3));
    // Calling a field that is not a function reports false instead of throwing.
    EXPECT_FALSE(events.Call("text"));
    EXPECT_EQ(events.Get<int>("mark"), 3);
    EXPECT_EQ(events.Length(), 2);
    EXPECT_THROW(events.Get<lua::Function>("text"), lua::TypeError);
    // An error raised by __index on the way comes through as a script error, while a path that
    // simply does not exist gives an empty function.
    EXPECT_THROW(Lua().GetTable("Strict.x"), lua::ScriptError);
    EXPECT_FALSE(Lua().GetFunction("No.Such.Thing"));

    std::vector<std::string> keys;
    // Integer keys are read as text in the middle of the traversal. Lua's own lua_tolstring
    // converts a number in place, which would confuse lua_next, so this must not disturb the walk.
    events.ForEach([&](lua::Stack& stack, int key, int) { keys.emplace_back(stack.ToTextView(key)); });
    EXPECT_THAT(keys, testing::UnorderedElementsAre("1", "2", "text", "mark"));
}

TEST_F(LuaState, TheSweepFreesReferencesDroppedOnAnyThread) {
    // The weak table lets go of its value once nothing else refers to it, and stopping the
    // collector leaves collection to the explicit calls below. The sweep clears references dropped
    // earlier, so the count that follows is a steady baseline.
    Run("weak = setmetatable({{}}, {__mode = 'v'}); collectgarbage('stop')");
    Lua().Sweep();
    const int before = Lua().ReferenceCount();
    auto table = Eval<lua::Table>("weak[1]");
    Lua().Collect();
    EXPECT_TRUE(Eval<bool>("weak[1] ~= nil"));

    // The reference is dropped on another thread, and the next Collect on this one brings the
    // count back and frees the table.
    std::thread([&] { table.Reset(); }).join();
    Lua().Collect();
    EXPECT_EQ(Lua().ReferenceCount(), before);
    EXPECT_TRUE(Eval<bool>("weak[1] == nil"));
}

TEST(LuaClosing, ReferencesAreHarmlessAfterwardsAndARunningScriptFinishes) {
    // Static, so that the lambda bound as Close can reach it without a capture.
    static std::unique_ptr<lua::State> state;
    state = std::make_unique<lua::State>();
    state->Bind([](lua::Binder& lua) { lua.Function("Close", [] { state = nullptr; }); });
    const lua::Function function = state->Load("Close(); return 7");
    const Action callback = lua::MakeDelegate<void()>({function, nullptr});

    // Close destroys the state while its own script is running, yet the script goes on and returns
    // 7. After that the function tests as empty and throws when called, whereas the delegate made
    // from it does nothing.
    EXPECT_EQ(function.Call<int>(), 7);
    EXPECT_EQ(lua::State::Current(), nullptr);
    EXPECT_FALSE(function);
    EXPECT_THROW(function.Call(), NullError);
    EXPECT_NO_THROW(callback());
}

TEST_F(LuaState, ModulesComeFromTheReader) {
    // The reader gets the module name with slashes for dots. An empty result means that there is
    // no such module, while an exception is a failure whose text reaches the script.
    Lua().SetModuleReader([](const std::string& name) -> std::optional<Bytes> {
        if (name == "lua/locked") {
            throw Error("no bundle");
        }
        return name == "lua/ui/main" ? std::optional(ToBytes("loaded_as = ...")) : std::nullopt;
    });
    Lua().Require("lua.ui.main");
    // The chunk receives the name as it was required, with its dots.
    EXPECT_EQ(Eval<std::string>("loaded_as"), "lua.ui.main");
    EXPECT_THAT(ErrorOf("require 'lua.gone'"), HasSubstr("no file 'lua/gone'"));
    EXPECT_THAT(ErrorOf("require 'lua.locked'"), HasSubstr("no bundle"));
}

TEST_F(LuaState, ScriptsCannotReachNativeCode) {
    // Precompiled chunks are refused by load and loadstring, and by Run below. The 64-bit literal
    // still works although ffi cannot be required, and the metatables of native values stay
    // hidden.
    Run(R"(
        assert(loadstring("return 1LL")() and not pcall(require, "ffi") and not pcall(require, "jit.util"))
        assert(not (os.execute or io.popen or package.loadlib or debug.getregistry or debug.setmetatable))
        assert(not load(string.dump(function() end)) and not loadstring(string.dump(function() end)))
        assert(not getmetatable(Int64(1)) and not getmetatable(GameObject("a")))
    )");
    EXPECT_THROW(Run(Eval<std::string>("string.dump(function() end)")), lua::ScriptError);
}

TEST_F(LuaState, TheBundledModulesWork) {
    Lua().OpenSocketLibrary();
    // The number 258 is 1 * 256 + 2, so its big-endian bytes are 1 and 2; four bytes of 255 read
    // as a signed number are -1. The safe decoder returns nil on bad input instead of raising.
    Run(R"(
        assert(require("cjson").decode('{"a":[1,2]}').a[2] == 2 and require("cjson.safe").decode("{") == nil)
        local lpeg, struct = require "lpeg", require "struct"
        assert(lpeg.match(lpeg.C(lpeg.R("09") ^ 1), "42x") == "42")
        assert(struct.pack(">I2", 258) == "\1\2" and struct.unpack("<i4", "\255\255\255\255") == -1)
        assert(require("socket").gettime() > 0 and require("socket.http").request)
        assert(require("mime").b64("abc") == "YWJj")
    )");
}

TEST_F(LuaState, ProtocolBuffersMatchThePublishedExamples) {
    // A tag is the field number times 8 plus the wire type, so (1, 0) is 8 and (2, 2) is 18, or
    // 0x12. A varint holds seven bits per byte, lowest first: 150 is 128 + 22, giving 0x96 and
    // 0x01. A negative number is extended to 64 bits and takes ten bytes. The failing inputs
    // announce 8 bytes but hold 5, or end where another byte must follow.
    Run(R"(
        local pb = require "pb"
        assert(pb.encode_tag(1, 0) .. pb.encode_varint(150) == "\x08\x96\x01")
        assert(pb.encode_tag(2, 2) .. pb.encode_bytes("testing") == "\x12\x07testing")
        assert(pb.encode_varint(-2) == "\xfe\xff\xff\xff\xff\xff\xff\xff\xff\x01")
        assert(pb.decode_int32(pb.encode_varint(-2), 1) == -2)
        assert(pb.encode_zigzag32(-1) == 1 and pb.encode_zigzag32(-2147483648) == 4294967295)
        assert(pb.decode_zigzag32(4294967294) == 2147483647 and pb.decode_zigzag64(3) == Int64(-2))
        assert(pb.encode_float(1) == "\0\0\x80\x3f" and pb.decode_double(pb.encode_double(0.1), 1) == 0.1)

        local field, wire_type, next = pb.decode_tag("\x12\x07testing", 1)
        assert(field == 2 and wire_type == 2 and pb.decode_bytes("\x12\x07testing", next) == "testing")
        assert(not pcall(pb.decode_bytes, "\x08short", 1) and not pcall(pb.decode_uint64, "\x80", 1))
    )");
}

// Each fixed-size and 64-bit coding reads back what it wrote, at the position given, and says where it ended.
TEST_F(LuaState, ProtocolBuffersCodeFixedAnd64BitValues) {
    // Each case pairs a result with what it should be. The 64-bit results are compared as text,
    // since a Lua number cannot hold a value like 18446744073709551615 exactly. Positions count
    // from 1 and the second result is the next unread one: four bytes from 3 end at 7, eight from
    // 2 at 10. Too few bytes, or a position of 0, must raise an error.
    Run(R"(
        local pb = require "pb"
        local cases = {
            {pb.encode_fixed32(1), "\1\0\0\0"},
            {pb.encode_fixed64(258), "\2\1\0\0\0\0\0\0"},
            {pb.decode_fixed32("\255\255\255\255", 1), 4294967295},
            {pb.decode_sfixed32("\255\255\255\255", 1), -1},
            {tostring(pb.decode_fixed64(string.rep("\255", 8), 1)), "18446744073709551615"},
            {tostring(pb.decode_sfixed64(string.rep("\255", 8), 1)), "-1"},
            {pb.decode_float(pb.encode_float(0.5), 1), 0.5},
            {pb.decode_float("\0\0\128\127", 1), math.huge},
            {pb.decode_uint32(pb.encode_varint(4294967295), 1), 4294967295},
            {tostring(pb.decode_int64(pb.encode_varint(-2), 1)), "-2"},
            {tostring(pb.encode_zigzag64(-2)), "3"},
            {tostring(pb.encode_zigzag64(Int64("-9223372036854775808"))), "18446744073709551615"},
        }
        for i, case in ipairs(cases) do
            assert(case[1] == case[2], "case " .. i .. ": " .. tostring(case[1]))
        end
        local value, next = pb.decode_fixed32("xx\1\0\0\0y", 3)
        assert(value == 1 and next == 7)
        value, next = pb.decode_sfixed64("x" .. pb.encode_fixed64(5), 2)
        assert(tostring(value) == "5" and next == 10)
        assert(not pcall(pb.decode_fixed32, "\1\2\3", 1) and not pcall(pb.decode_fixed64, pb.encode_fixed64(1), 0))
        assert(not pcall(pb.decode_float, "\0\0\0\0", 2))
    )");
}

}  // namespace
}  // namespace engine

// Calls between native code and scripts, against the same calls made with Lua's own C interface.

#include <algorithm>
#include <string>

#include <lua.hpp>

#include "engine/lua/bindings.h"
#include "engine/lua/state.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "figure.h"
#include "game.h"
#include "script/calls/callback_tables.h"

namespace tolvane::bench {
namespace {

/// Calls of a figure's script loop in one iteration.
constexpr int kCallsPerIteration = 1000;

/// Something with a method of three numbers.
class Mover : public engine::Component {
public:
    // Adds up all its arguments, so that the calls leave a result that Sum can hand to
    // DoNotOptimize after the timing.
    void Move(float x, float y, float z) {
        m_x += x;
        m_y += y;
        m_z += z;
    }

    float Sum() const { return m_x + m_y + m_z; }

private:
    float m_x = 0;
    float m_y = 0;
    float m_z = 0;
};

REGISTER_CLASS(Mover, engine::Component);

LUA_BINDINGS(lua) {
    lua.Class<Mover, engine::Component>("BenchMover").Method("Move", &Mover::Move);
}

lua_State* Thread() {
    return Lua().GetStack().Thread();
}

// The same loop serves both sides of lua-to-native: only the object differs.
constexpr std::string_view kMoveLoop = R"lua(
    local object, count = ...
    for i = 1, count do
        object:Move(i, 2.5, 3)
    end
)lua";

engine::Handle<Mover> MakeMover() {
    return engine::Node::Create("mover")->AddComponent<Mover>();
}

// The chunk is loaded and the mover made before the timing. One iteration is one call from native
// code, whose two arguments become the chunk's object and count, and 1,000 calls of Move back from
// the script.
void BoundMethod(benchmark::State& state) {
    const engine::Handle<Mover> mover = MakeMover();
    const engine::lua::Function loop = Lua().Load(kMoveLoop, "move loop");
    for (auto _ : state) {
        loop.Call(mover, kCallsPerIteration);
    }
    benchmark::DoNotOptimize(mover->Sum());
    engine::Destroy(mover->GetNode());
}

constexpr const char* kRawMoverName = "bench.RawMover";

int RawMove(lua_State* thread) {
    // The userdata holds a pointer, not a Mover, hence the second dereference. Argument 1 is the
    // object that the colon call passes; a value with another metatable raises a Lua error here,
    // which the caller's lua_pcall catches.
    Mover* mover = *static_cast<Mover**>(luaL_checkudata(thread, 1, kRawMoverName));
    mover->Move(static_cast<float>(luaL_checknumber(thread, 2)),
                static_cast<float>(luaL_checknumber(thread, 3)),
                static_cast<float>(luaL_checknumber(thread, 4)));
    return 0;
}

/// A userdata that points at the mover, with a metatable whose __index is a table of C functions.
void PushRawMover(lua_State* thread, Mover* mover) {
    *static_cast<Mover**>(lua_newuserdata(thread, sizeof(Mover*))) = mover;
    // True only the first time for this name in a Lua state; later calls push the metatable
    // already registered. Either way it ends on top of the userdata.
    if (luaL_newmetatable(thread, kRawMoverName)) {
        lua_newtable(thread);
        lua_pushcfunction(thread, &RawMove);
        // The function goes into the new table and the next line puts that table into the
        // metatable. Each call pops what it stored, so -2 names the right target both times.
        lua_setfield(thread, -2, "Move");
        lua_setfield(thread, -2, "__index");
    }
    // Pops the metatable and leaves the userdata on the stack for the caller. The userdata does
    // not own the mover, which must outlive its use.
    lua_setmetatable(thread, -2);
}

void HandWrittenMethod(benchmark::State& state) {
    const engine::Handle<Mover> mover = MakeMover();
    lua_State* thread = Thread();
    if (luaL_loadbuffer(thread, kMoveLoop.data(), kMoveLoop.size(), "move loop") != 0) {
        state.SkipWithError(lua_tostring(thread, -1));
        lua_pop(thread, 1);
        return;
    }
    // The reference keeps the chunk from being collected and takes it off the stack, so that each
    // iteration can push it afresh.
    const int loop = luaL_ref(thread, LUA_REGISTRYINDEX);
    PushRawMover(thread, mover.Get());
    const int object = luaL_ref(thread, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(thread, LUA_REGISTRYINDEX, loop);
        lua_rawgeti(thread, LUA_REGISTRYINDEX, object);
        lua_pushinteger(thread, kCallsPerIteration);
        if (lua_pcall(thread, 2, 0, 0) != 0) {
            state.SkipWithError(lua_tostring(thread, -1));
            lua_pop(thread, 1);
            break;
        }
    }
    luaL_unref(thread, LUA_REGISTRYINDEX, object);
    luaL_unref(thread, LUA_REGISTRYINDEX, loop);
    benchmark::DoNotOptimize(mover->Sum());
    engine::Destroy(mover->GetNode());
}

TOLVANE_FIGURE("lua-to-native", 1.5, BoundMethod, HandWrittenMethod);

// A window's script table with a method of five arguments.
constexpr std::string_view kWindowTable = R"lua(
    local window = {count = 0}
    function window:OnItemChanged(index, weight, selected, label, amount)
        self.count = self.count + 1
        self.last = amount
    end
    return window
)lua";

const std::string kLabel = "Iron Sword";

// Runs the chunk anew on each call, so a run starts from its own table with a count of 0.
engine::lua::Table MakeWindowTable() {
    return Lua().Load(kWindowTable, "window").Call<engine::lua::Table>();
}

/// The calls that reached the window in an iteration, as the figure's work.
void RecordCalls(const engine::lua::Table& window, const benchmark::State& state) {
    // At least 1, so that a run without iterations does not divide by zero. Dividing makes the
    // work independent of how many iterations a run took: 3 iterations leave a count of 3,000 and
    // record 1,000.
    const auto iterations = std::max<benchmark::IterationCount>(state.iterations(), 1);
    RecordWork(static_cast<std::uint64_t>(window.Get<double>("count") / static_cast<double>(iterations)));
}

void MethodTableCall(benchmark::State& state) {
    Lua::LuaMethodTable window(MakeWindowTable(), 1);
    window.SetMethod(0, "OnItemChanged");
    for (auto _ : state) {
        for (int i = 0; i < kCallsPerIteration; ++i) {
            window.Call(0, i, 2.5, true, kLabel, 42);
        }
    }
    RecordCalls(window.GetLuaTable(), state);
}

void BarePcall(benchmark::State& state) {
    lua_State* thread = Thread();
    const engine::lua::Table table = MakeWindowTable();
    engine::lua::Stack stack = Lua().GetStack();
    table.PushTo(stack);
    const int self = luaL_ref(thread, LUA_REGISTRYINDEX);
    lua_rawgeti(thread, LUA_REGISTRYINDEX, self);
    // Looks the method up once, outside the timing. The reference pops the function, and the pop
    // after it removes the window pushed for the lookup.
    lua_getfield(thread, -1, "OnItemChanged");
    const int method = luaL_ref(thread, LUA_REGISTRYINDEX);
    lua_pop(thread, 1);
    for (auto _ : state) {
        for (int i = 0; i < kCallsPerIteration; ++i) {
            lua_rawgeti(thread, LUA_REGISTRYINDEX, method);
            lua_rawgeti(thread, LUA_REGISTRYINDEX, self);
            lua_pushinteger(thread, i);
            lua_pushnumber(thread, 2.5);
            lua_pushboolean(thread, 1);
            lua_pushlstring(thread, kLabel.data(), kLabel.size());
            lua_pushinteger(thread, 42);
            // Six arguments: the window as self, then the five of OnItemChanged. The call pops
            // them and the function, and with no results asked for the stack is level again.
            if (lua_pcall(thread, 6, 0, 0) != 0) {
                state.SkipWithError(lua_tostring(thread, -1));
                lua_pop(thread, 1);
                break;
            }
        }
    }
    // `table` still refers to the window, so its count can be read after these references are
    // gone.
    luaL_unref(thread, LUA_REGISTRYINDEX, method);
    luaL_unref(thread, LUA_REGISTRYINDEX, self);
    RecordCalls(table, state);
}

TOLVANE_FIGURE("native-to-lua", 2, MethodTableCall, BarePcall);

}  // namespace
}  // namespace tolvane::bench

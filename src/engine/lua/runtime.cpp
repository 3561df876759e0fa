#include "engine/lua/runtime.h"

#include <cstddef>

#include <lua.hpp>

#include "engine/base/text/text.h"

namespace engine::lua {
namespace {

lua_State* NewVirtualMachine() {
    lua_State* thread = luaL_newstate();
    if (!thread) {
        throw Error("there is no memory for a Lua state");
    }
    return thread;
}

int AddTraceback(lua_State* thread) {
    if (!lua_isstring(thread, 1) && !(luaL_callmeta(thread, 1, "__tostring") && lua_isstring(thread, -1))) {
        lua_pushfstring(thread, "a %s was raised as an error", luaL_typename(thread, 1));
    }
    const char* message = lua_tostring(thread, -1);
    // An error that has come through native code already carries the deeper traceback.
    if (!Contains(message, "\nstack traceback:")) {
        luaL_traceback(thread, thread, message, 1);
    }
    return 1;
}

/// How many collected objects the sweep's two lists hold before either grows.
constexpr std::size_t kSweepCapacity = 1024;

}  // namespace

Runtime::Runtime() : main(NewVirtualMachine()) {
    references->runtime = this;
    // Room for what a collection cycle frees in a settled game, made now, so that the sweeps of an idle
    // frame allocate nothing even when a cycle happens to end in it.
    collected.reserve(kSweepCapacity);
    swept.reserve(kSweepCapacity);
    Stack stack = GetStack();

    lua_pushcfunction(main, &AddTraceback);
    error_handler = Anchor(stack);

    stack.PushTable();
    stack.PushTable();
    stack.SetField(-1, "__mode", "v");
    lua_setmetatable(main, -2);
    userdata_cache = Anchor(stack);

    lua_pushvalue(main, LUA_GLOBALSINDEX);
    globals = Table(stack, -1);
    stack.Pop();

    AnchorValueKeys(*this);
}

Runtime::~Runtime() {
    references->runtime = nullptr;
    lua_close(main);
}

void Runtime::Close(std::unique_ptr<Runtime> runtime) {
    runtime->references->runtime = nullptr;
    if (runtime->m_call_depth > 0) {
        // The outermost LeaveCall takes over.
        runtime.release()->m_closing = true;
    }
}

void Runtime::ThrowTooDeep() {
    throw ScriptError("scripts and native code call each other too deeply");
}

int Anchor(Stack& stack) {
    return luaL_ref(stack.Thread(), LUA_REGISTRYINDEX);
}

void PushAnchored(Stack& stack, int key) {
    lua_rawgeti(stack.Thread(), LUA_REGISTRYINDEX, key);
}

}  // namespace engine::lua

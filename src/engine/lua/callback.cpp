/*
 * Turns what a script gives for a callback, a function or a `{f, self}` table, into a Callback and
 * back. Get and Fits share one test for the pair, so choosing an overload and reading its argument
 * agree on the shape. Only the first item is tested.
 */
#include "engine/lua/callback.h"

#include <lua.hpp>

namespace engine::lua {
namespace {

bool IsFunctionWithSelf(Stack& stack, int index) {
    if (!stack.IsTable(index)) {
        return false;
    }
    const StackGuard guard(stack);
    stack.PushItem(index, 1);
    return stack.TypeAt(-1) == Type::Function;
}

/// `{f, self}` called as a function calls `f(self, ...)`.
int CallWithSelf(lua_State* thread) {
    // For `t(a, b)` the stack goes from t, a, b, f, self to self, a, b, f and then f, self, a, b,
    // so f is called with 2 + 1 arguments.
    const int arguments = lua_gettop(thread) - 1;
    lua_rawgeti(thread, 1, 1);
    lua_rawgeti(thread, 1, 2);
    lua_replace(thread, 1);
    lua_insert(thread, 1);
    lua_call(thread, arguments + 1, LUA_MULTRET);
    return lua_gettop(thread);
}

/// So that a script that reads back what it gave can call it.
void MakeCallable(Stack& stack) {
    lua_State* thread = stack.Thread();
    // Returns 0 when the metatable exists already but pushes it either way, so __call is set once
    // per Lua state.
    if (luaL_newmetatable(thread, "engine.callback_with_self") != 0) {
        lua_pushcfunction(thread, &CallWithSelf);
        lua_setfield(thread, -2, "__call");
    }
    lua_setmetatable(thread, -2);
}

}  // namespace

Callback Convert<Callback>::Get(Stack& stack, int index) {
    if (!IsFunctionWithSelf(stack, index)) {
        return {Function(stack, index), nullptr};
    }
    const StackGuard guard(stack);
    stack.PushItem(index, 1);
    stack.PushItem(index, 2);
    return {Function(stack, -2), Table(stack, -1)};
}

void Convert<Callback>::Push(Stack& stack, const Callback& callback) {
    if (!callback.self) {
        stack.Push(callback.function);
        return;
    }
    stack.PushTable(2);
    stack.SetItem(-1, 1, callback.function);
    stack.SetItem(-1, 2, callback.self);
    MakeCallable(stack);
}

Match Convert<Callback>::Fits(Stack& stack, int index) {
    return IsFunctionWithSelf(stack, index) ? Match::Exact
                                            : detail::FitsTypeOrNil(stack, index, Type::Function);
}

}  // namespace engine::lua

/*
 * Gives scripts a few helpers for native objects and makes a native List behave much like a Lua
 * table. The functions named with two underscores are picked up by the object metatable when a
 * script indexes with a number or asks for the length.
 */
#include "engine/base/numbers.h"
#include "engine/lua/runtime.h"

namespace engine::lua {
namespace {

int IsAlive(Stack& stack) {
    stack.PushBool(stack.TryObject(1) != nullptr);
    return 1;
}

int TypeName(Stack& stack) {
    stack.PushText(stack.TypeName(1));
    return 1;
}

/// Scripts count from 1.
int PositionAt(Stack& stack, int index) {
    // Script position 1 becomes 0, and 0 becomes -1, which GetItem answers with nil. The
    // subtraction wraps, so the lowest int causes no undefined behaviour.
    return WrappingSubtract(Truncate(stack.ToNumber(index)), 1);
}

/// Nil beyond the ends, as with a table.
int GetItem(Stack& stack) {
    const List& list = stack.Get<List>(1);
    const int position = PositionAt(stack, 2);
    position >= 0 && position < list.Count() ? list.PushItem(stack, position) : stack.PushNil();
    return 1;
}

int SetItem(Stack& stack) {
    stack.Get<List>(1).SetItem(PositionAt(stack, 2), stack, 3);
    return 0;
}

int Add(Stack& stack) {
    // The list itself is the first argument, so 2 means the list and one item.
    stack.RequireCount(2);
    stack.Get<List>(1).Add(stack, 2);
    return 0;
}

int RemoveAt(Stack& stack) {
    stack.Get<List>(1).RemoveAt(PositionAt(stack, 2));
    return 0;
}

int ToTable(Stack& stack) {
    const List& list = stack.Get<List>(1);
    // The result is a separate table: adding to it or removing from it leaves the list alone.
    stack.PushTable(list.Count());
    for (int position = 0; position < list.Count(); ++position) {
        list.PushItem(stack, position);
        stack.StoreItem(-2, position + 1);
    }
    return 1;
}

}  // namespace

void BindObjectHelpers(Binder& lua) {
    lua.Function("IsAlive", &IsAlive).Function("TypeName", &TypeName);
    lua.Class<List>("NativeList")
        .Property("Count", &List::Count)
        .Method("__len", &List::Count)
        .Method("__getitem", &GetItem)
        .Method("__setitem", &SetItem)
        .Method("Add", &Add)
        .Method("RemoveAt", &RemoveAt)
        .Method("Clear", &List::Clear)
        .Method("ToTable", &ToTable);
}

}  // namespace engine::lua

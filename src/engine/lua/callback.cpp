#include "engine/lua/callback.h"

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
}

Match Convert<Callback>::Fits(Stack& stack, int index) {
    return IsFunctionWithSelf(stack, index) ? Match::Exact
                                            : detail::FitsTypeOrNil(stack, index, Type::Function);
}

}  // namespace engine::lua

/*
 * Gives boxed 64-bit integers their operators, their text form and their constructors.
 * OpenIntegerBoxes builds the one metatable and keeps it in the runtime; BindIntegerBoxes offers
 * Int64 and UInt64 to scripts. The operators read both sides through Operand, which lets a plain
 * number stand in for a box.
 */
#include <compare>

#include "engine/base/numbers.h"
#include "engine/lua/runtime.h"
#include "engine/lua/userdata.h"

// What scripts can do with Int64 and UInt64. Arithmetic wraps, and is unsigned when either operand is.

namespace engine::lua {
namespace {

// A value that is not a box counts as signed, so adding 1 to an Int64 stays signed.
BoxedInteger Operand(Stack& stack, int index) {
    const BoxedInteger* integer = IntegerAt(stack, index);
    return integer ? *integer : BoxedInteger{stack.ToInteger(index), true};
}

std::strong_ordering Compare(Stack& stack) {
    const BoxedInteger a = Operand(stack, 1);
    const BoxedInteger b = Operand(stack, 2);
    // The sign is compared before the bits. Int64(-1) and the largest UInt64 have the same bits,
    // yet -1 sorts first. Between two negatives the bits already run in the right order: -2 ends
    // in FE, -1 in FF.
    return std::pair(!a.IsNegative(), a.bits) <=> std::pair(!b.IsNegative(), b.bits);
}

template <auto Holds>
int Comparison(Stack& stack) {
    stack.PushBool(Holds(Compare(stack)));
    return 1;
}

template <auto Operation>
int Arithmetic(Stack& stack) {
    const BoxedInteger a = Operand(stack, 1);
    const BoxedInteger b = Operand(stack, 2);
    // With mixed operands the bits are taken as unsigned: Int64(-1) + UInt64(2) wraps to
    // UInt64(1). The choice matters most for Divide and Remainder, where the same bits give
    // different results.
    if (a.is_signed && b.is_signed) {
        stack.PushInt64(Operation(static_cast<std::int64_t>(a.bits), static_cast<std::int64_t>(b.bits)));
    } else {
        stack.PushUInt64(Operation(a.bits, b.bits));
    }
    return 1;
}

int Negate(Stack& stack) {
    const BoxedInteger operand = Operand(stack, 1);
    // Subtracting unsigned bits wraps without undefined behaviour: the lowest Int64 negates to
    // itself, and UInt64(1) becomes 2^64 - 1.
    PushInteger(stack, {0 - operand.bits, operand.is_signed});
    return 1;
}

std::string TextOf(Stack& stack, int index) {
    if (const BoxedInteger* integer = IntegerAt(stack, index)) {
        return integer->ToString();
    }
    // Joining with nil raises, as Lua's own `..` does.
    if (stack.IsNil(index)) {
        stack.ThrowExpected(index, "string");
    }
    return stack.ToText(index);
}

int ToString(Stack& stack) {
    stack.PushText(TextOf(stack, 1));
    return 1;
}

int Concatenate(Stack& stack) {
    stack.PushText(TextOf(stack, 1) + TextOf(stack, 2));
    return 1;
}

int ToNumber(Stack& stack) {
    stack.PushNumber(stack.ToNumber(1));
    return 1;
}

/// Unlike an argument, a text must spell a number of that very kind.
template <class T>
int Construct(Stack& stack) {
    stack.RequireCount(1);
    stack.Push(stack.TypeAt(1) == Type::String ? Parse<T>(stack.ToTextView(1)) : stack.Get<T>(1));
    return 1;
}

// Lua does not call __eq for operands of different types, so a box and a plain number are unequal
// without reaching Comparison.
constexpr std::pair<const char*, RawFunction> kMetamethods[] = {
    {"__eq", &Comparison<[](auto order) { return order == 0; }>},
    {"__lt", &Comparison<[](auto order) { return order < 0; }>},
    {"__le", &Comparison<[](auto order) { return order <= 0; }>},
    {"__add", &Arithmetic<[](auto a, auto b) { return WrappingAdd(a, b); }>},
    {"__sub", &Arithmetic<[](auto a, auto b) { return WrappingSubtract(a, b); }>},
    {"__mul", &Arithmetic<[](auto a, auto b) { return WrappingMultiply(a, b); }>},
    {"__div", &Arithmetic<[](auto a, auto b) { return Divide(a, b); }>},
    {"__mod", &Arithmetic<[](auto a, auto b) { return Remainder(a, b); }>},
    {"__unm", &Negate},
    {"__concat", &Concatenate},
    {"__tostring", &ToString},
};

}  // namespace

void OpenIntegerBoxes(Runtime& runtime) {
    Stack stack = runtime.GetStack();
    stack.PushTable();
    for (const auto& [name, function] : kMetamethods) {
        runtime.classes.PushFunction(stack, name, function);
        stack.StoreField(-2, name);
    }
    // This inner table becomes __index, which is what makes `box:ToNumber()` work. Once ToNumber
    // is stored in it, it is on top and the metatable is at -2.
    stack.PushTable();
    runtime.classes.PushFunction(stack, "ToNumber", &ToNumber);
    stack.StoreField(-2, "ToNumber");
    stack.StoreField(-2, "__index");
    // With this field set, getmetatable gives scripts false instead of the shared table.
    stack.SetField(-1, "__metatable", false);
    runtime.integer_metatable = Anchor(stack);
}

void BindIntegerBoxes(Binder& lua) {
    lua.Function("Int64", &Construct<std::int64_t>).Function("UInt64", &Construct<std::uint64_t>);
}

}  // namespace engine::lua

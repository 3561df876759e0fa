#pragma once

#include <cstdint>

#include "engine/lua/convert.h"
#include "engine/lua/reference.h"
#include "engine/lua/stack.h"

/// The argument checks of the module "CS", whose functions read the script stack themselves: each raises a
/// script error for a value of the wrong type at its position.

namespace Lua {

/// A number, or a text that reads as one, as the runtime's own arithmetic takes it.
inline void RequireNumber(engine::lua::Stack& stack, int index) {
    if (stack.TypeAt(index) == engine::lua::Type::String) {
        // Raises for a text that is no number.
        stack.ToNumber(index);
        return;
    }
    stack.RequireType(index, engine::lua::Type::Number);
}

/// A number, cut toward zero to 32 bits.
inline std::int32_t IntArg(engine::lua::Stack& stack, int index) {
    RequireNumber(stack, index);
    return stack.Get<std::int32_t>(index);
}

inline float FloatArg(engine::lua::Stack& stack, int index) {
    RequireNumber(stack, index);
    return stack.Get<float>(index);
}

inline bool BoolArg(engine::lua::Stack& stack, int index) {
    stack.RequireType(index, engine::lua::Type::Boolean);
    return stack.ToBool(index);
}

/// The runtime's 64-bit value or a number.
inline std::int64_t HandleArg(engine::lua::Stack& stack, int index) {
    if (!stack.IsInt64(index)) {
        RequireNumber(stack, index);
    }
    return stack.Get<std::int64_t>(index);
}

inline engine::lua::Table TableArg(engine::lua::Stack& stack, int index) {
    stack.RequireType(index, engine::lua::Type::Table);
    return stack.Get<engine::lua::Table>(index);
}

}  // namespace Lua

#pragma once

#include "engine/lua/stack.h"

// Internal to this folder.

namespace engine::lua {

/// The 64 bits behind an Int64 or a UInt64.
struct BoxedInteger {
    std::uint64_t bits = 0;
    bool is_signed = false;

    bool IsNegative() const { return is_signed && static_cast<std::int64_t>(bits) < 0; }
    double ToDouble() const;
    std::string ToString() const;
};

/// Null for any other value.
const BoxedInteger* IntegerAt(const Stack& stack, int index);
void PushInteger(Stack& stack, BoxedInteger integer);

/// Empty unless an object's userdata is there.
std::string ObjectClassNameAt(const Stack& stack, int index);
/// The finaliser of an object's userdata.
int CollectObject(Stack& stack);

}  // namespace engine::lua

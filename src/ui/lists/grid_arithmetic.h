#pragma once

#include "engine/base/numbers.h"

namespace CSGUI {

/// `offset` + `index` x (`gap` + `size`), wrapping as 32-bit integers do: the sizes and gaps of a grid are
/// script-set, and no value of theirs may overflow.
constexpr int GridStep(int offset, int index, int gap, int size) {
    return engine::WrappingAdd(offset, engine::WrappingMultiply(index, engine::WrappingAdd(gap, size)));
}

}  // namespace CSGUI

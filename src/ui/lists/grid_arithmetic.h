#pragma once

#include "engine/base/numbers.h"

namespace CSGUI {

/// `offset` + `index` x (`gap` + `size`), wrapping as 32-bit integers do: the sizes and gaps of a grid are
/// script-set, and no value of theirs may overflow.
constexpr int GridStep(int offset, int index, int gap, int size) {
    return engine::WrappingAdd(offset, engine::WrappingMultiply(index, engine::WrappingAdd(gap, size)));
}

/// The y of row `r`: rows go down from `offset`.
constexpr int GridRowStep(int offset, int r, int gap, int size) {
    return GridStep(offset, engine::WrappingSubtract(0, r), gap, size);
}

/// Whether rows of `column` cells hold any cell: a script may set the column count to 0 or below, and then a
/// walk over its rows, which may number billions, has nothing to do.
constexpr bool RowsHoldCells(int column) {
    return column > 0;
}

}  // namespace CSGUI

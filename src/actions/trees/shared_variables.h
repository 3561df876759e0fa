#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behavior/tree_variables.h"

// The game's own kinds of tree variable for task fields. Each takes a plain value of its type wherever a
// constant will do.

namespace TreeTasks {

/// An entity handle.
using SharedInt64 = engine::Var<std::int64_t>;
using SharedIntList = engine::Var<std::vector<std::int32_t>>;
using SharedInt64List = engine::Var<std::vector<std::int64_t>>;
using SharedStringList = engine::Var<std::vector<std::string>>;

}  // namespace TreeTasks

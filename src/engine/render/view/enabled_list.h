#pragma once

#include <vector>

#include "engine/base/immortal.h"

namespace engine {

/// The enabled components of a class that has only a few, in the order of their enabling. The class keeps it
/// from DidEnable and DidDisable.
template <class T>
std::vector<T*>& EnabledList() {
    return Immortal<std::vector<T*>>();
}

}  // namespace engine

#pragma once

#include "engine/base/delegate.h"

namespace Framework {

/// Gives memory back on the scripts' request, and when the device runs low.
class MemoryInterface {
public:
    /// Lets go of the native objects that only collected script values still held.
    static void GC_Collect();
    static void FullCleanup();

    /// Empties the pools of action trees and of their nodes. The action system fills it in.
    static inline engine::Action s_ClearActionSystemPools;
};

}  // namespace Framework

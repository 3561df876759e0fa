#pragma once

namespace Framework {

/// Gives memory back on the scripts' request, and when the device runs low.
class MemoryInterface {
public:
    /// Lets go of the native objects that only collected script values still held.
    static void GC_Collect();
    static void FullCleanup();
};

}  // namespace Framework

/*
 * Counts down and, at zero, locks a shared reference first so that DeleteSelf cannot destroy the
 * object during its own call.
 */
#include "core/lifetime/ref_object.h"

#include "core/lifetime/memory_management.h"

namespace GameCore {

void RefObject::Release() {
    if (--m_referenced_count == 0) {
        const auto alive = weak_from_this().lock();
        DeleteSelf();
    }
}

void RefObject::AutoRelease() {
    MemoryManagement::DelayRelease(engine::ShareOf(*this), MemoryManagement::kAutoReleaseDelay);
}

}  // namespace GameCore

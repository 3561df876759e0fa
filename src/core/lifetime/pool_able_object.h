#pragma once

#include <deque>

#include "engine/base/handle.h"
#include "engine/base/immortal.h"

namespace GameCore {

/// The base of a small record that is recycled through a free queue of its own class.
template <class T>
class PoolAbleObject : public engine::Object {
public:
    /// Drops the free records.
    static void Initialize() { FreeRecords().clear(); }

    /// The record that has waited longest, as it was recycled, or else a new one.
    static engine::Shared<T> Create() {
        if (FreeRecords().empty()) {
            return engine::MakeShared<T>();
        }
        engine::Shared<T> record = std::move(FreeRecords().front());
        FreeRecords().pop_front();
        return record;
    }

    static void Recycle(engine::Shared<T> record) { FreeRecords().push_back(std::move(record)); }

private:
    struct Queue : std::deque<engine::Shared<T>> {};

    static Queue& FreeRecords() { return engine::Immortal<Queue>(); }
};

}  // namespace GameCore

#pragma once

#include <functional>
#include <utility>

#include "engine/base/handle.h"

namespace engine {

/// Loading that a later frame's Platform stage carries out, in the order asked for and within a time budget.
/// A routine can `co_await` it. Dropping it cancels nothing.
class LoadOperation : public Object {
public:
    bool IsDone() const { return m_done; }

protected:
    /// An error of the work is logged, and the operation is done all the same.
    void Schedule(std::function<void()> work);

private:
    bool m_done = false;
};

template <class T>
class Pending final : public LoadOperation {
public:
    static Shared<Pending> Start(std::function<T()> produce) {
        const Shared<Pending> pending = MakeShared<Pending>();
        pending->Schedule(
            [self = pending.get(), produce = std::move(produce)] { self->m_result = produce(); });
        return pending;
    }

    /// Empty until it is done, and when it failed.
    const T& Result() const { return m_result; }

private:
    T m_result;
};

}  // namespace engine

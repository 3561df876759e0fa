#pragma once

#include "core/lifetime/weak_ptr.h"
#include "engine/scene/component.h"

namespace GameCore {

class RefHolder;
using RefHolderPtr = WeakPtr<RefHolder>;

/// A component that hands out a weak pointer to itself. Overrides of its hooks call these first.
class RefHolder : public engine::Component {
public:
    /// Valid from waking to destruction.
    const RefHolderPtr& ThisWeakPtr() const { return m_weak_ptr; }
    /// Destroys the node at the end of the frame.
    void KillSelf();

protected:
    void DidWake() override;
    void WillDestroy() override;

private:
    RefHolderPtr m_weak_ptr;
};

}  // namespace GameCore

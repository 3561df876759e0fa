#pragma once

#include "core/lifetime/weak_ptr.h"

namespace GameEffects {

class EffectObjectBase;

/// One life of an effect object: invalid once the effect has died, and never valid again when the object is
/// reused from its pool. A default-constructed one is never valid.
class EffectPtr : public GameCore::WeakPtr<EffectObjectBase> {
public:
    using WeakPtr::WeakPtr;

    /// Does nothing once the effect has died.
    void RequestSleep(bool detaching) const;
};

}  // namespace GameEffects

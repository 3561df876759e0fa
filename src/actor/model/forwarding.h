#pragma once

#include <functional>

#include "engine/base/handle.h"

namespace ActorSystem {

/// The one shape of a member that hands a call on to a part that may be gone, such as a builder, a slot's
/// animation control or a mount: calls `call`, a member function or a callable, on what `part` refers to,
/// with `args`, while it lives, and otherwise does nothing.
template <class Part, class Call, class... Args>
void ForwardTo(const engine::Handle<Part>& part, const Call& call, const Args&... args) {
    if (Part* target = part.Get()) {
        std::invoke(call, *target, args...);
    }
}

}  // namespace ActorSystem

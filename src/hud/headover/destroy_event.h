#pragma once

#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"

/// Carried by a head-over whose slot objects need tidying when a slot is cleared; the template wires the
/// listeners.
class DestroyEvent : public engine::Component {
public:
    using OnDestroyEvent = engine::WiredEvent<>;

    static void Describe(engine::Type<DestroyEvent>& type);

    OnDestroyEvent onDestroyEvent;
};

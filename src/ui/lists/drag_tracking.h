#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/scene/component.h"

namespace CSGUI {

/// A component that knows whether its list is being dragged: from the first drag event until the drag ends.
class DragTrackingComponent : public engine::Component,
                              public engine::BeginDragHandler,
                              public engine::EndDragHandler,
                              public engine::DragHandler {
public:
    void OnBeginDrag(engine::EventData& /*event*/) override { isScrolling = true; }
    void OnEndDrag(engine::EventData& /*event*/) override { isScrolling = false; }
    void OnDrag(engine::EventData& /*event*/) override { isScrolling = true; }

    bool isScrolling = false;
};

}  // namespace CSGUI

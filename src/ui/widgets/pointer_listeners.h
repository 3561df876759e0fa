#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/scene/node.h"

namespace CSGUI {

using PointerDelegate = engine::Event<engine::EventData&>;

/// The callbacks of both kinds of listener.
struct PointerCallbacks {
    PointerDelegate onClick;
    PointerDelegate onPointerDown;
    PointerDelegate onPointerUp;
    PointerDelegate onEnter;
    PointerDelegate onExit;
};

/// Hands pointer events to callbacks, and keeps every kind of event from its ancestors. A press selects it.
class BlockEventListener : public engine::EventTrigger, public PointerCallbacks {
public:
    /// Adds one to a node that has none.
    static engine::Handle<BlockEventListener> Get(engine::Node& node);

    void OnPointerClick(engine::EventData& event) override { onClick.Raise(event); }
    void OnPointerDown(engine::EventData& event) override;
    void OnPointerUp(engine::EventData& event) override { onPointerUp.Raise(event); }
    void OnPointerEnter(engine::EventData& event) override { onEnter.Raise(event); }
    void OnPointerExit(engine::EventData& event) override { onExit.Raise(event); }
    void OnBeginDrag(engine::EventData& event) override { onBeginDrag.Raise(event); }
    void OnDrag(engine::EventData& event) override { onDrag.Raise(event); }
    void OnEndDrag(engine::EventData& event) override { onEndDrag.Raise(event); }

    PointerDelegate onBeginDrag;
    PointerDelegate onDrag;
    PointerDelegate onEndDrag;
};

/// The same without drags and scrolling, which go on to a scroll view around it.
class NonBlockEventListener : public engine::Component,
                              public PointerCallbacks,
                              public engine::PointerClickHandler,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler,
                              public engine::PointerEnterHandler,
                              public engine::PointerExitHandler {
public:
    /// Adds one to a node that has none.
    static engine::Handle<NonBlockEventListener> Get(engine::Node& node);

    void OnPointerClick(engine::EventData& event) override { onClick.Raise(event); }
    void OnPointerDown(engine::EventData& event) override;
    void OnPointerUp(engine::EventData& event) override { onPointerUp.Raise(event); }
    void OnPointerEnter(engine::EventData& event) override { onEnter.Raise(event); }
    void OnPointerExit(engine::EventData& event) override { onExit.Raise(event); }
};

}  // namespace CSGUI

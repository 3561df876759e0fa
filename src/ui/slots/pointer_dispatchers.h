#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/scene/component.h"
#include "ui/slots/ui_callbacks.h"

namespace CSGUI {

using OnPointerDownEven = PointerEventList::Listener;
using OnPointerUpEven = PointerEventList::Listener;

/// Takes the click, the press and the release of a node.
class CSGUIIPointerClickEvent : public engine::PointerClickHandler,
                                public engine::PointerUpHandler,
                                public engine::PointerDownHandler {};

/// Passes the press, release and click that reach its node on to whoever subscribed.
class CSGUIPointerEvenDisapather : public engine::Component, public CSGUIIPointerClickEvent {
public:
    using OnPointerDownEven = PointerEventList::Listener;
    using OnPointerUpEven = PointerEventList::Listener;
    using OnPointerClickHandler = PointerEventList::Listener;

    void OnPointerClick(engine::EventData& event) override { onPointerClickEvent.Raise(event); }
    void OnPointerUp(engine::EventData& event) override { onPointerUpEven.Raise(event); }
    void OnPointerDown(engine::EventData& event) override { onPointerDownEven.Raise(event); }

    PointerEventList onPointerUpEven;
    PointerEventList onPointerDownEven;
    PointerEventList onPointerClickEvent;
};

/// Passes the press and release that reach its node on.
class PointerEvenDisapather : public engine::Component,
                              public engine::PointerUpHandler,
                              public engine::PointerDownHandler {
public:
    void OnPointerUp(engine::EventData& event) override { onPointerUpEven.Raise(event); }
    void OnPointerDown(engine::EventData& event) override { onPointerDownEven.Raise(event); }

    PointerEventList onPointerUpEven;
    PointerEventList onPointerDownEven;
};

}  // namespace CSGUI

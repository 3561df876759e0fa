#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/image.h"
#include "ui/slots/ui_callbacks.h"

namespace CSGUI {

/// Draws nothing and takes the pointer over its rectangle.
class CSGUIRect : public engine::Graphic {
protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override { mesh.Clear(); }
};

/// Tells a tap from a long press, in scaled time. The click that ends a long press is swallowed.
class CSGUIClicker : public CSGUIRect,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerClickHandler,
                     public engine::PointerExitHandler {
public:
    static void Describe(engine::Type<CSGUIClicker>& type);

    static constexpr int kNoPointer = -10;

    void OnPointerDown(engine::EventData& event) override;
    void OnPointerUp(engine::EventData& event) override;
    void OnPointerClick(engine::EventData& event) override;
    void OnPointerExit(engine::EventData& event) override;

    OnDownHandler OnDownEvent;
    OnClickHandler OnClickEvent;
    OnEventHandler OnUpEvent;
    OnEventHandler OnExitEvent;
    engine::WiredEvent<> OnLongPress;
    float interval = 0.5f;
    bool isPressing = false;
    bool isLongPress = false;
    int fingerId = kNoPointer;
    float last_time_press_down = 0;

protected:
    void FrameStep() override;
    void DidDisable() override;
};

/// Passes press, click, release and exit on to its events, nothing more.
template <class Base>
class PointerEventForwarder : public Base,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler,
                              public engine::PointerClickHandler,
                              public engine::PointerExitHandler {
public:
    void OnPointerDown(engine::EventData&) override { OnDownEvent.Raise(); }
    void OnPointerUp(engine::EventData&) override { OnUpEvent.Raise(); }
    void OnPointerClick(engine::EventData&) override { OnClickEvent.Raise(); }
    void OnPointerExit(engine::EventData&) override { OnExitEvent.Raise(); }

    OnDownHandler OnDownEvent;
    OnClickHandler OnClickEvent;
    OnEventHandler OnUpEvent;
    OnEventHandler OnExitEvent;
};

/// Forwards the pointer events of any UI object.
class CSGUIClickHandler : public PointerEventForwarder<engine::Component> {
public:
    static void Describe(engine::Type<CSGUIClickHandler>& type);
};

/// An image that forwards its pointer events.
class CSGUIImageClicker : public PointerEventForwarder<engine::Image> {
public:
    static void Describe(engine::Type<CSGUIImageClicker>& type);
};

}  // namespace CSGUI

#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/scene/node.h"
#include "engine/scene/types/wired_event.h"

namespace CSGUI {

/// Marks, for as long as it lives, that a component is handing a pointer event on to what lies under the
/// pointer. Such components let a passed event be: stacked over each other, they would hand it back and forth
/// without end, and hand it to what lies below them once for each of them.
class PassingEvent {
public:
    PassingEvent() { s_active = true; }
    ~PassingEvent() { s_active = false; }
    PassingEvent(const PassingEvent&) = delete;
    PassingEvent& operator=(const PassingEvent&) = delete;

    static bool IsActive() { return s_active; }

private:
    static inline bool s_active = false;
};

/// Hands presses, releases and clicks on to whatever else is under the pointer, nearest first. A click goes
/// on as a submit and then as a click. An event that some component is passing on goes no further.
class PassThrough : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::PointerClickHandler {
public:
    void OnPointerDown(engine::EventData& event) override {
        PassEvent(event, engine::EventKind::PointerDown);
    }
    void OnPointerUp(engine::EventData& event) override { PassEvent(event, engine::EventKind::PointerUp); }
    void OnPointerClick(engine::EventData& event) override;

protected:
    virtual void PassTo(engine::Handle<engine::Node> node, engine::EventData& event, engine::EventKind kind);

private:
    void PassEvent(engine::EventData& event, engine::EventKind kind);
};

/// Passes to everything, and announces each release on the event bus.
class TrriggerNoBlock : public PassThrough {
public:
    void OnPointerUp(engine::EventData& event) override;
};

/// Passes to the focused nodes only.
class UIEventBlocker : public PassThrough {
public:
    static void Describe(engine::Type<UIEventBlocker>& type);

    std::vector<engine::Handle<engine::Node>> FocusedGameObjects;
    /// For each node that got an event, and each that was skipped.
    engine::WiredEvent<engine::Handle<engine::Node>> Hitted;
    engine::WiredEvent<engine::Handle<engine::Node>> Missed;

private:
    void PassTo(engine::Handle<engine::Node> node, engine::EventData& event, engine::EventKind kind) override;
};

}  // namespace CSGUI

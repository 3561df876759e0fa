#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/scene/node.h"

namespace CSGUI {

/// Called in the order added.
using PointerDelegate = engine::Event<engine::EventData&>;
/// What a bound script function gets: the pointer's position and its delta, in pixels.
using ScriptPointerFunction = engine::Delegate<void(engine::Vector2 position, engine::Vector2 delta)>;

/// The callbacks of both kinds of listener.
struct PointerCallbacks {
    /// Appends a callback that hands the function the position and the delta. Twice is twice.
    static void Bind(PointerDelegate& chain, ScriptPointerFunction function);

    void BindPointerClick(ScriptPointerFunction function) { Bind(onClick, std::move(function)); }
    void BindPointerDown(ScriptPointerFunction function) { Bind(onPointerDown, std::move(function)); }
    void BindPointerUp(ScriptPointerFunction function) { Bind(onPointerUp, std::move(function)); }
    void BindPointerEnter(ScriptPointerFunction function) { Bind(onEnter, std::move(function)); }
    void BindPointerExit(ScriptPointerFunction function) { Bind(onExit, std::move(function)); }
    /// Lets go of every callback, and the script functions with them.
    void ClearCallbacks();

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

    void BindBeginDrag(ScriptPointerFunction function) { Bind(onBeginDrag, std::move(function)); }
    void BindDrag(ScriptPointerFunction function) { Bind(onDrag, std::move(function)); }
    void BindEndDrag(ScriptPointerFunction function) { Bind(onEndDrag, std::move(function)); }

private:
    void WillDestroy() override;

public:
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

private:
    void WillDestroy() override { ClearCallbacks(); }
};

/// Swallows every touch while it is active, and deactivates itself after a while.
class WndTouchMask : public engine::Component {
public:
    static void Describe(engine::Type<WndTouchMask>& type);

    /// In seconds of the game clock.
    float autoCloseTime = 1;

private:
    void DidEnable() override;
    void FrameStep() override;

    float openStamp = 0;
};

}  // namespace CSGUI

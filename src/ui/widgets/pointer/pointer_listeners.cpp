/*
 * Implements the callback lists that turn pointer events into script calls, and a mask that
 * switches its own node off after a time. Both listeners select their node before they raise
 * onPointerDown, so callbacks run after the selection was requested.
 */
#include "ui/widgets/pointer/pointer_listeners.h"

#include "engine/base/time.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(BlockEventListener, engine::EventTrigger);
REGISTER_CLASS(NonBlockEventListener, engine::Component);
REGISTER_CLASS(WndTouchMask, engine::Component);

namespace {

// Without a current event system nothing is selected, and the press still reaches the callbacks.
void Select(engine::Node& node) {
    if (const engine::Handle<engine::EventSystem> events = engine::EventSystem::Current()) {
        events->SetSelected(&node);
    }
}

}  // namespace

void PointerCallbacks::Bind(PointerDelegate& chain, ScriptPointerFunction function) {
    // The closure owns the function, which therefore lives as long as its place in the chain.
    chain.Add([function = std::move(function)](engine::EventData& event) {
        function.CallIfSet(event.position, event.delta);
    });
}

void PointerCallbacks::ClearCallbacks() {
    for (PointerDelegate* chain : {&onClick, &onPointerDown, &onPointerUp, &onEnter, &onExit}) {
        chain->Clear();
    }
}

engine::Handle<BlockEventListener> BlockEventListener::Get(engine::Node& node) {
    return node.GetOrAddComponent<BlockEventListener>();
}

void BlockEventListener::OnPointerDown(engine::EventData& event) {
    Select(GetNode());
    onPointerDown.Raise(event);
}

// The drag chains lie outside PointerCallbacks, so ClearCallbacks does not reach them.
void BlockEventListener::WillDestroy() {
    ClearCallbacks();
    onBeginDrag.Clear();
    onDrag.Clear();
    onEndDrag.Clear();
    engine::EventTrigger::WillDestroy();
}

engine::Handle<NonBlockEventListener> NonBlockEventListener::Get(engine::Node& node) {
    return node.GetOrAddComponent<NonBlockEventListener>();
}

void NonBlockEventListener::OnPointerDown(engine::EventData& event) {
    Select(GetNode());
    onPointerDown.Raise(event);
}

void WndTouchMask::Describe(engine::Type<WndTouchMask>& type) {
    type.Field("autoCloseTime", &WndTouchMask::autoCloseTime);
}

// Each enabling restarts the countdown, so a mask can be shown again and again.
void WndTouchMask::DidEnable() {
    openStamp = engine::Time::Now();
}

void WndTouchMask::FrameStep() {
    // Example: enabled at 10.0 with autoCloseTime 1, it is still up at 11.0 and goes in the first
    // frame after that.
    if (engine::Time::Now() - openStamp > autoCloseTime && GetNode().ActiveInHierarchy()) {
        GetNode().SetActive(false);
    }
}

}  // namespace CSGUI

#pragma once

#include "engine/canvas/events/event_data.h"

// A component takes a kind of event by deriving from its interface. An event goes to the nearest node at or
// above the hit that has an enabled handler for it, and there to all of them, so a handler that does nothing
// still keeps the event from the ancestors.

namespace engine {

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(EventData& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(EventData& event) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(EventData& event) = 0;
};

/// Goes to the node that took the press, wherever the release is.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(EventData& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(EventData& event) = 0;
};

/// Goes to the drag target at the press, before it is known whether a drag follows.
class InitializeDragHandler {
public:
    virtual ~InitializeDragHandler() = default;
    virtual void OnInitializeDrag(EventData& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(EventData& event) = 0;
};

/// This is the interface that makes a node a drag target; the other three only listen.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(EventData& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(EventData& event) = 0;
};

/// A drag ended over the node.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(EventData& event) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(EventData& event) = 0;
};

class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(EventData& event) = 0;
};

class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(EventData& event) = 0;
};

/// Every frame, for the selected node.
class UpdateSelectedHandler {
public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(EventData& event) = 0;
};

/// The arrow keys, for the selected node.
class MoveHandler {
public:
    virtual ~MoveHandler() = default;
    virtual void OnMove(EventData& event) = 0;
};

/// The enter key, for the selected node.
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit(EventData& event) = 0;
};

/// The escape key, for the selected node.
class CancelHandler {
public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel(EventData& event) = 0;
};

/// Calls the node's own enabled handlers of that kind, and logs their errors. False when there were none.
bool ExecuteEvent(Handle<Node> node, EventData& event, EventKind kind);
/// The nearest node at or above this one with an enabled handler of that kind.
Handle<Node> FindEventTarget(Handle<Node> node, EventKind kind);

}  // namespace engine

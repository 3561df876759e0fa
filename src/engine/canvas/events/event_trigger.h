/*
 * Implements all seventeen handler interfaces on one component and folds each callback into Run
 * with the matching EventKind, so that data decides what happens. Event routing finds handlers by
 * their interface, not by their entries. An enabled trigger therefore takes every kind of event at
 * its node, even a kind it has no entry for, and keeps it from the ancestors; it also makes its
 * node a drag target.
 */
#pragma once

#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

/// Takes every kind of event, and runs the calls that its template wires to that kind.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializeDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler,
                     public MoveHandler,
                     public SubmitHandler,
                     public CancelHandler {
public:
    static void Describe(Type<EventTrigger>& type);

    // Each override must pass the kind of its own interface. The kind is all that Run compares, so
    // a mismatched pair would run the calls wired to another event.
    void OnPointerEnter(EventData& event) override { Run(EventKind::PointerEnter, event); }
    void OnPointerExit(EventData& event) override { Run(EventKind::PointerExit, event); }
    void OnPointerDown(EventData& event) override { Run(EventKind::PointerDown, event); }
    void OnPointerUp(EventData& event) override { Run(EventKind::PointerUp, event); }
    void OnPointerClick(EventData& event) override { Run(EventKind::PointerClick, event); }
    void OnInitializeDrag(EventData& event) override { Run(EventKind::InitializeDrag, event); }
    void OnBeginDrag(EventData& event) override { Run(EventKind::BeginDrag, event); }
    void OnDrag(EventData& event) override { Run(EventKind::Drag, event); }
    void OnEndDrag(EventData& event) override { Run(EventKind::EndDrag, event); }
    void OnDrop(EventData& event) override { Run(EventKind::Drop, event); }
    void OnScroll(EventData& event) override { Run(EventKind::Scroll, event); }
    void OnSelect(EventData& event) override { Run(EventKind::Select, event); }
    void OnDeselect(EventData& event) override { Run(EventKind::Deselect, event); }
    void OnUpdateSelected(EventData& event) override { Run(EventKind::UpdateSelected, event); }
    void OnMove(EventData& event) override { Run(EventKind::Move, event); }
    void OnSubmit(EventData& event) override { Run(EventKind::Submit, event); }
    void OnCancel(EventData& event) override { Run(EventKind::Cancel, event); }

private:
    // Nothing keeps kinds unique: several entries may name the same one, and an entry may have no
    // calls.
    struct Entry {
        static void Describe(Type<Entry>& type);

        // A newly made entry answers clicks until its data names another kind.
        EventKind kind = EventKind::PointerClick;
        std::vector<WiredCall> calls;
    };

    // Without an entry of that kind this does nothing, yet the event still counts as handled by
    // the node.
    void Run(EventKind kind, EventData& event) const;

    std::vector<Entry> m_entries;
};

}  // namespace engine

/*
 * Maps each EventKind to a pair of functions, one that tests whether a component takes the event
 * and one that delivers it, and uses that table both to call handlers and to find targets.
 * FindEventTarget climbs the ancestors, while ExecuteEvent stays on the node it is given, so
 * callers normally do the first and pass its result to the second.
 */
#include "engine/canvas/events/handlers.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// How one kind of event reaches a component.
struct Route {
    bool (*takes)(const Component&);
    void (*deliver)(Component&, EventData&);
};

// One instance per interface. The lambdas capture nothing, so they convert to plain function
// pointers and the table can be constexpr. Delivery casts by reference, which throws on a
// component of another type, so takes must have accepted the component first.
template <class Handler, void (Handler::*Method)(EventData&)>
constexpr Route kRoute{
    [](const Component& component) {
        return component.IsActiveAndEnabled() && dynamic_cast<const Handler*>(&component) != nullptr;
    },
    [](Component& component, EventData& event) { (dynamic_cast<Handler&>(component).*Method)(event); },
};

/// In the order of EventKind.
constexpr Route kRoutes[] = {
    kRoute<PointerEnterHandler, &PointerEnterHandler::OnPointerEnter>,
    kRoute<PointerExitHandler, &PointerExitHandler::OnPointerExit>,
    kRoute<PointerDownHandler, &PointerDownHandler::OnPointerDown>,
    kRoute<PointerUpHandler, &PointerUpHandler::OnPointerUp>,
    kRoute<PointerClickHandler, &PointerClickHandler::OnPointerClick>,
    kRoute<InitializeDragHandler, &InitializeDragHandler::OnInitializeDrag>,
    kRoute<BeginDragHandler, &BeginDragHandler::OnBeginDrag>,
    kRoute<DragHandler, &DragHandler::OnDrag>,
    kRoute<EndDragHandler, &EndDragHandler::OnEndDrag>,
    kRoute<DropHandler, &DropHandler::OnDrop>,
    kRoute<ScrollHandler, &ScrollHandler::OnScroll>,
    kRoute<SelectHandler, &SelectHandler::OnSelect>,
    kRoute<DeselectHandler, &DeselectHandler::OnDeselect>,
    kRoute<UpdateSelectedHandler, &UpdateSelectedHandler::OnUpdateSelected>,
    kRoute<MoveHandler, &MoveHandler::OnMove>,
    kRoute<SubmitHandler, &SubmitHandler::OnSubmit>,
    kRoute<CancelHandler, &CancelHandler::OnCancel>,
};
// Checks the count alone. Rows in the wrong order would still compile and send events to the wrong
// interface.
static_assert(std::size(kRoutes) == static_cast<std::size_t>(EventKind::Cancel) + 1);

}  // namespace

bool ExecuteEvent(Handle<Node> node, EventData& event, EventKind kind) {
    if (!node) {
        return false;
    }
    const Route& route = At(kRoutes, static_cast<int>(kind));

    // Handlers may add and destroy components, so the list is made first. Nested events stack theirs on top.
    static std::vector<Handle<Component>> pending;
    // With two outer handlers at 0 and 1, a nested event starts at 2 and shrinks the list back to
    // 2, leaving the outer ones in place.
    const std::size_t first = pending.size();
    for (const auto& component : node->Components()) {
        if (route.takes(*component)) {
            pending.emplace_back(component.get());
        }
    }
    const std::size_t end = pending.size();
    // Goes by index up to a fixed end, since a nested event may grow the list and move its
    // storage.
    for (std::size_t i = first; i < end; ++i) {
        // Empty when an earlier handler destroyed this one. A handler that was merely disabled in
        // the meantime is still told.
        if (Component* handler = pending[i].Get()) {
            Guarded([&] { route.deliver(*handler, event); });
        }
    }
    pending.resize(first);
    // Tells whether handlers were found, not whether they succeeded.
    return end > first;
}

Handle<Node> FindEventTarget(Handle<Node> node, EventKind kind) {
    const Route& route = At(kRoutes, static_cast<int>(kind));
    for (Node* each = node.Get(); each; each = each->RawParent()) {
        for (const auto& component : each->Components()) {
            if (route.takes(*component)) {
                return each;
            }
        }
    }
    return {};
}

}  // namespace engine

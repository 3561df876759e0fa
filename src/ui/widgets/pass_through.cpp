/*
 * Hands pointer events on to the other nodes under the pointer, so that the node receiving them
 * does not keep them to itself. PassEvent raycasts at the event's position and calls PassTo for
 * each hit except the receiver. A static flag marks a running pass and keeps forwarded events from
 * starting another one.
 */
#include "ui/widgets/pass_through.h"

#include <algorithm>

#include "core/loop/msg_dispatcher.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/type.h"

namespace CSGUI {

REGISTER_CLASS(TrriggerNoBlock, engine::Component);
REGISTER_CLASS(UIEventBlocker, engine::Component);

/// Marks a pass for as long as it runs, also when a handler raises.
struct PassThrough::PassingScope {
    PassingScope() { s_passing = true; }
    ~PassingScope() { s_passing = false; }
    // A copy's destructor would clear the flag while the pass is still running.
    PassingScope(const PassingScope&) = delete;
    PassingScope& operator=(const PassingScope&) = delete;
};

void PassThrough::OnPointerClick(engine::EventData& event) {
    PassEvent(event, engine::EventKind::Submit);
    PassEvent(event, engine::EventKind::PointerClick);
}

void PassThrough::PassEvent(engine::EventData& event, engine::EventKind kind) {
    // A handler reached by this pass may forward events too; without this check two such nodes
    // could call each other endlessly.
    if (s_passing) {
        return;
    }
    const engine::Handle<engine::EventSystem> events = engine::EventSystem::Current();
    if (!events) {
        return;
    }
    const std::vector<engine::UiHit> hits = events->RaycastAll(event.position);
    // Read before any handler runs, since handlers get the same event object and could change it.
    const engine::Handle<engine::Node> receiver = event.current_hit.node;
    const PassingScope passing;
    for (const engine::UiHit& hit : hits) {
        if (hit.node && hit.node != receiver) {
            PassTo(hit.node, event, kind);
        }
    }
}

void PassThrough::PassTo(engine::Handle<engine::Node> node, engine::EventData& event,
                         engine::EventKind kind) {
    engine::ExecuteEvent(node, event, kind);
}

void TrriggerNoBlock::OnPointerUp(engine::EventData& event) {
    // An up event that arrives through another pass sends no second message.
    if (IsPassing()) {
        return;
    }
    GameCore::MsgDispatcher::SendMessageDelay(GameCore::GlobalEventType::TRIGGER_PASSEVENT);
    PassThrough::OnPointerUp(event);
}

void UIEventBlocker::Describe(engine::Type<UIEventBlocker>& type) {
    type.Field("FocusedGameObjects", &UIEventBlocker::FocusedGameObjects)
        .Field("Hitted", &UIEventBlocker::Hitted)
        .Field("Missed", &UIEventBlocker::Missed);
}

// Only listed nodes get the event. Reports are made per call, so a node tried for Submit and then
// PointerClick is reported twice.
void UIEventBlocker::PassTo(engine::Handle<engine::Node> node, engine::EventData& event,
                            engine::EventKind kind) {
    if (std::find(FocusedGameObjects.begin(), FocusedGameObjects.end(), node) != FocusedGameObjects.end()) {
        engine::ExecuteEvent(node, event, kind);
        Hitted.Raise(node);
    } else {
        Missed.Raise(node);
    }
}

}  // namespace CSGUI

/*
 * Raycasts again at the event's position and runs the event on the other nodes hit there. The
 * handlers funnel into PassEvent, which picks the nodes, and the virtual PassTo decides what each
 * of them gets. The flag behind PassingEvent is static, so every component here shares it and a
 * handler reached from inside the loop returns at once.
 */
#include "ui/widgets/pointer/pass_through.h"

#include <algorithm>

#include "core/loop/msg_dispatcher.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(TrriggerNoBlock, engine::Component);
REGISTER_CLASS(UIEventBlocker, engine::Component);

// Each call sets and clears its own PassingEvent, so the submit does not block the click that
// follows it.
void PassThrough::OnPointerClick(engine::EventData& event) {
    PassEvent(event, engine::EventKind::Submit);
    PassEvent(event, engine::EventKind::PointerClick);
}

void PassThrough::PassEvent(engine::EventData& event, engine::EventKind kind) {
    if (PassingEvent::IsActive()) {
        return;
    }
    const engine::Handle<engine::EventSystem> events = engine::EventSystem::Current();
    if (!events) {
        return;
    }
    const std::vector<engine::UiHit> hits = events->RaycastAll(event.position);
    const engine::Handle<engine::Node> receiver = event.current_hit.node;
    // Lives until the loop is over. The check at the top keeps guards from nesting; the destructor
    // of an inner one would clear the flag while the outer loop still runs.
    const PassingEvent passing;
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
    // PassEvent makes the same check, but without this one a release passed on by another
    // component would be announced too.
    if (PassingEvent::IsActive()) {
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

void UIEventBlocker::PassTo(engine::Handle<engine::Node> node, engine::EventData& event,
                            engine::EventKind kind) {
    // With an empty list every node is a miss. A click reaches this twice per node, as submit and
    // as click, so it raises Hitted or Missed twice.
    if (std::find(FocusedGameObjects.begin(), FocusedGameObjects.end(), node) != FocusedGameObjects.end()) {
        engine::ExecuteEvent(node, event, kind);
        Hitted.Raise(node);
    } else {
        Missed.Raise(node);
    }
}

}  // namespace CSGUI

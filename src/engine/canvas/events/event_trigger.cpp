/*
 * Publishes the entries to the type system and, for each event, scans them in list order, running
 * the calls of every entry whose kind matches, so two entries of one kind both run.
 */
#include "engine/canvas/events/event_trigger.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(EventTrigger, Component);

void EventTrigger::Describe(Type<EventTrigger>& type) {
    type.Field("entries", &EventTrigger::m_entries);
}

void EventTrigger::Entry::Describe(Type<Entry>& type) {
    type.Field("event", &Entry::kind).Field("calls", &Entry::calls);
}

void EventTrigger::Run(EventKind kind, EventData& event) const {
    for (const Entry& entry : m_entries) {
        if (entry.kind == kind) {
            RunWiredCalls(entry.calls, Value(&event));
        }
    }
}

}  // namespace engine

/*
 * Registers four small components and holds the table that each NameTableHelper enters its node in
 * on waking.
 */
#include "core/nodes/small_components.h"

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(MonoEnableTracker, engine::Component);
REGISTER_CLASS(GameComponent, engine::Component);
REGISTER_CLASS(NameTableHelper, engine::Component);
REGISTER_CLASS(DependencySerializer, engine::Component);

void MonoEnableTracker::Describe(engine::Type<MonoEnableTracker>& type) {
    type.Field("m_onEnableEvent", &MonoEnableTracker::m_onEnableEvent)
        .Field("m_onDisableEvent", &MonoEnableTracker::m_onDisableEvent);
}

NameTableHelper::Table& NameTableHelper::RawDict() {
    // Created on the first call and shared by all instances.
    static Table table;
    return table;
}

void NameTableHelper::DidWake() {
    // An existing entry is left alone, even if its node has been destroyed since.
    RawDict().try_emplace(GetNode().Name(), GetNode());
}

}  // namespace GameCore

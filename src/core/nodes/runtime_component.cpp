/*
 * Adds a component by class name when one of the wake, enable or start hooks matches the authored
 * flag, or when Load is called directly. Both ways end in Load, which moves the flag on.
 */
#include "core/nodes/runtime_component.h"

#include "core/nodes/game_object_helper.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(RuntimeComponent, engine::Component);

void RuntimeComponent::Describe(engine::Type<RuntimeComponent>& type) {
    type.Field("m_loadFlag", &RuntimeComponent::m_loadFlag)
        .Field("m_loadClassName", &RuntimeComponent::m_loadClassName)
        .Field("m_loadedComponent", &RuntimeComponent::m_loadedComponent);
}

void RuntimeComponent::Load(const engine::OptionalText& class_name) {
    // Set before the lookup, so that even an unknown name uses up the chosen moment.
    m_loadFlag = RuntimeComponentLoadFlag::Loaded;
    if (const auto* type = GameObjectHelper::FindComponentClass(class_name.value_or(m_loadClassName))) {
        m_loadedComponent = GetNode().AddComponent(*type);
    }
}

void RuntimeComponent::LoadAt(RuntimeComponentLoadFlag moment) {
    if (m_loadFlag == moment) {
        Load();
    }
}

}  // namespace GameCore

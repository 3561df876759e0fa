#pragma once

#include <string>

#include "engine/base/text/text.h"
#include "engine/scene/component.h"

namespace GameCore {

enum class RuntimeComponentLoadFlag { None, OnWake, OnEnable, OnStart, Loaded };

/// Adds a component, given by its class name, to its node at a chosen moment of its own life.
class RuntimeComponent : public engine::Component {
public:
    static void Describe(engine::Type<RuntimeComponent>& type);

    /// Now, and not again at the chosen moment. Without a name it takes the authored one. A name that is not
    /// a component's adds nothing.
    void Load(const engine::OptionalText& class_name = {});
    engine::Handle<engine::Component> LoadedComponent() const { return m_loadedComponent; }

private:
    void DidWake() override { LoadAt(RuntimeComponentLoadFlag::OnWake); }
    void DidEnable() override { LoadAt(RuntimeComponentLoadFlag::OnEnable); }
    void DidStart() override { LoadAt(RuntimeComponentLoadFlag::OnStart); }
    void LoadAt(RuntimeComponentLoadFlag moment);

    RuntimeComponentLoadFlag m_loadFlag = RuntimeComponentLoadFlag::None;
    std::string m_loadClassName;
    engine::Handle<engine::Component> m_loadedComponent;
};

}  // namespace GameCore

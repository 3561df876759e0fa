#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"

namespace GameCore {

/// Announces that it has been enabled or disabled.
class MonoEnableTracker : public engine::Component {
public:
    using OnEnableHandler = engine::WiredEvent<>;

    static void Describe(engine::Type<MonoEnableTracker>& type);

    OnEnableHandler m_onEnableEvent;
    OnEnableHandler m_onDisableEvent;

private:
    void DidEnable() override { m_onEnableEvent.Raise(); }
    void DidDisable() override { m_onDisableEvent.Raise(); }
};

/// A base with three hooks that its owner calls. The engine does not.
class GameComponent : public engine::Component {
public:
    virtual void AwakeGameComponent() {}
    virtual void EnableGameComponent() {}
    virtual void DisableGameComponent() {}
};

/// Enters its node in a table of names when it wakes. The first node of a name keeps it until Clear.
class NameTableHelper : public engine::Component {
public:
    using Table = std::unordered_map<std::string, engine::Handle<engine::Node>>;

    static Table& RawDict();
    static void Clear() { RawDict().clear(); }

private:
    void DidWake() override;
};

/// Templates may carry it. It has nothing to do, since a bundle's dependencies load before the bundle.
class DependencySerializer : public engine::Component {};

}  // namespace GameCore

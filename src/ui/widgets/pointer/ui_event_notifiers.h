#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"

namespace engine {
struct Gesture;
}

namespace CSGUI {

/// Raises events when a finger is lifted, by what it was lifted over. Listens while awake and enabled.
class UIEventNotifierBase : public engine::Component {
public:
    using OnEventHandler = engine::WiredEvent<>;

    static void Describe(engine::Type<UIEventNotifierBase>& type);

    /// Subscribes or unsubscribes both handlers; nothing when already so.
    void RegEvent(bool flag);
    virtual void On_TouchUp(const engine::Gesture& gesture);
    virtual void On_UIElementTouchUp(const engine::Gesture& gesture) = 0;

    OnEventHandler onMatchUIElement;
    OnEventHandler onMisMatchUIElement;
    OnEventHandler onTouchWorld;
    bool isEventRegistered = false;

protected:
    void DidWake() override { RegEvent(true); }
    void DidEnable() override { RegEvent(true); }
    void DidDisable() override { RegEvent(false); }
    void WillDestroy() override { RegEvent(false); }
};

/// Matches the lifted-over element against a list of objects; no element matches only a null entry.
class UIEventNotifierGameObject : public UIEventNotifierBase {
public:
    static void Describe(engine::Type<UIEventNotifierGameObject>& type);

    void On_UIElementTouchUp(const engine::Gesture& gesture) override;

    std::vector<engine::Handle<engine::Node>> TouchingUIGameObject;
};

/// Matches the lifted-over element by name, and ignores a lift over no element.
class UIEventNotifierName : public UIEventNotifierBase {
public:
    static void Describe(engine::Type<UIEventNotifierName>& type);

    void On_UIElementTouchUp(const engine::Gesture& gesture) override;

    std::vector<std::string> TouchingUIGameObjectNames;
};

}  // namespace CSGUI

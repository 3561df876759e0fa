#pragma once

#include "core/lifetime/shared_singleton_behaviour.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace UpdateSystem {

/// What shows the loading phase's progress: the loading driver, on the same node as the helper below.
class ILoadingDisplay {
public:
    virtual ~ILoadingDisplay() = default;
    /// Any of them may be empty; without a slider nothing is shown.
    virtual void SetDisplay(engine::Handle<engine::Text> text, engine::Handle<engine::Slider> slider,
                            engine::Handle<engine::Text> value_text) = 0;
};

/// Sits on the update driver's node, and lets the scripts take over and close the loading screen.
class UpdateScriptUtils : public GameCore::SharedSingletonBehaviour<UpdateScriptUtils> {
public:
    static void CloseUILoading();
    /// Has the loading phase show its progress in a window that the scripts made.
    void BindUILoading(engine::Handle<engine::Component> window);
};

}  // namespace UpdateSystem

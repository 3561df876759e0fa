#include "update/update_script_utils.h"

#include "engine/scene/node.h"
#include "engine/scene/type.h"
#include "ui/widgets/window_widgets.h"

namespace UpdateSystem {

REGISTER_CLASS(UpdateScriptUtils, engine::Component);

void UpdateScriptUtils::CloseUILoading() {
    if (const engine::Handle<CSGUI::UIApplicationStartup> startup = CSGUI::UIApplicationStartup::Instance()) {
        startup->CloseUI();
    }
}

void UpdateScriptUtils::BindUILoading(engine::Handle<engine::Component> window) {
    const engine::Handle<ILoadingDisplay> display = GetNode().GetComponent<ILoadingDisplay>();
    if (!display || !window) {
        return;
    }
    // TODO(ui): take the text of element 0, the slider of element 1 and the text of element 5 of the window's
    // ChildTransformArray, and pass them to display->SetDisplay
}

}  // namespace UpdateSystem

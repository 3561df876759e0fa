#include "update/update_script_utils.h"

#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace UpdateSystem {

REGISTER_CLASS(UpdateScriptUtils, engine::Component);

void UpdateScriptUtils::CloseUILoading() {
    // TODO(ui): UIApplicationStartup::CloseUI, when the start-up screen exists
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

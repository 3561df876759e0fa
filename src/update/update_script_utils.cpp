#include "update/update_script_utils.h"

#include "engine/scene/type.h"
#include "ui/widgets/window_widgets.h"

namespace UpdateSystem {

REGISTER_CLASS(UpdateScriptUtils, engine::Component);

void UpdateScriptUtils::CloseUILoading() {
    if (const engine::Handle<CSGUI::UIApplicationStartup> startup = CSGUI::UIApplicationStartup::Instance()) {
        startup->CloseUI();
    }
}

void UpdateScriptUtils::BindUILoading(engine::Handle<engine::Component> /*window*/) {
    // TODO(app): give this node's LoadingScript the window's ChildTransformArray: the text of element 0 as
    // m_LoadingText, the slider of 1 as m_LoadingProgress and the text of 5 as m_ProgressValueText
}

}  // namespace UpdateSystem

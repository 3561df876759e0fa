/*
 * Connects the scripts' loading window to the loading phase. Both methods go through UpdateUI()
 * and do nothing while no UI is set.
 */
#include "update/update_script_utils.h"

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "update/update_ui.h"

namespace UpdateSystem {

REGISTER_CLASS(UpdateScriptUtils, engine::Component);

void UpdateScriptUtils::CloseUILoading() {
    if (IUpdateUI* ui = UpdateUI()) {
        ui->CloseStartupWindow();
    }
}

void UpdateScriptUtils::BindUILoading(engine::Handle<engine::Component> window) {
    // The display is looked up on this helper's own node, so the two have to sit together.
    const engine::Handle<ILoadingDisplay> display = GetNode().GetComponent<ILoadingDisplay>();
    if (!display || !window) {
        return;
    }
    IUpdateUI* ui = UpdateUI();
    const auto widget_children = ui ? ui->WidgetChildren(*window) : std::nullopt;
    if (!widget_children) {
        return;
    }
    const auto& children = *widget_children;
    // A missing element leaves that part of the display empty.
    const auto part = [&children]<class Part>(std::size_t index) -> engine::Handle<Part> {
        // The indices are fixed by the window's layout. A window with 5 children has no index 5,
        // so only the value text stays empty.
        if (index >= children.size() || !children[index]) {
            return nullptr;
        }
        return children[index]->GetComponent<Part>();
    };
    display->SetDisplay(part.template operator()<engine::Text>(0),
                        part.template operator()<engine::Slider>(1),
                        part.template operator()<engine::Text>(5));
}

}  // namespace UpdateSystem

#include "engine/scene/node.h"
#include "ui/core/gui_manager.h"
#include "ui/core/widget_base.h"
#include "ui/widgets/window_widgets.h"
#include "update/update_ui.h"

namespace CSGUI {
namespace {

/// Lets the update show its errors, close the start-up window and read a window's parts.
class UpdateUIBridge final : public UpdateSystem::IUpdateUI {
public:
    void ShowErrorBox(std::string_view condition, engine::LogLevel level) override {
        if (const engine::Handle<CSGUIManager> ui = CSGUIManager::Instance()) {
            ui->ShowErrorBox(condition, {}, LogTypeOf(level));
        }
    }

    void CloseStartupWindow() override {
        if (const engine::Handle<UIApplicationStartup> startup = UIApplicationStartup::Instance()) {
            startup->CloseUI();
        }
    }

    std::optional<std::vector<engine::Handle<engine::Transform>>> WidgetChildren(
        const engine::Component& window) override {
        const auto* widget = dynamic_cast<const CSGUIWidgetBase*>(&window);
        if (!widget) {
            return std::nullopt;
        }
        return widget->ChildTransformArray;
    }
};

UpdateUIBridge g_bridge;
// Every program that has the UI also has the update, so the UI signs itself in as the process starts.
const bool g_registered = (UpdateSystem::SetUpdateUI(&g_bridge), true);

}  // namespace
}  // namespace CSGUI

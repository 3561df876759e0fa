#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/log.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace UpdateSystem {

/// What the update shows through the UI, which stands above it. The UI fills one in; until it does, and in
/// programs without a UI, the update only logs.
class IUpdateUI {
public:
    virtual ~IUpdateUI() = default;

    /// `level` is Error or Exception.
    virtual void ShowErrorBox(std::string_view condition, engine::LogLevel level) = 0;
    /// Closes the start-up loading window, when there is one.
    virtual void CloseStartupWindow() = 0;
    /// The child objects that a widget addresses by index; none for anything that is no widget.
    virtual std::optional<std::vector<engine::Handle<engine::Transform>>> WidgetChildren(
        const engine::Component& window) = 0;
};

/// Null while nobody has filled it in.
IUpdateUI* UpdateUI();
/// The UI outlives the update: whoever sets it keeps it alive for the whole process.
void SetUpdateUI(IUpdateUI* ui);

/// Shows the box when there is a UI; a failure to show it is logged and goes no further.
void ShowUpdateErrorBox(std::string_view condition, engine::LogLevel level);

}  // namespace UpdateSystem

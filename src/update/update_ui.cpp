/*
 * Keeps the one UI pointer that the update reaches the UI through; as a function's static it is
 * null until SetUpdateUI fills it.
 */
#include "update/update_ui.h"

namespace UpdateSystem {
namespace {

IUpdateUI*& Slot() {
    static IUpdateUI* ui = nullptr;
    return ui;
}

}  // namespace

IUpdateUI* UpdateUI() {
    return Slot();
}

void SetUpdateUI(IUpdateUI* ui) {
    Slot() = ui;
}

void ShowUpdateErrorBox(std::string_view condition, engine::LogLevel level) {
    if (IUpdateUI* ui = UpdateUI()) {
        engine::Guarded([&] { ui->ShowErrorBox(condition, level); });
    }
}

}  // namespace UpdateSystem

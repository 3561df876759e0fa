#include "core/device/host_channel.h"

#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/input/input.h"

namespace Helpers {

HostEvent HostEvent::From(const engine::Values& args) {
    return {engine::At(args, 0).ToString(), engine::At(args, 1).ToString()};
}

engine::OptionalText TextOfAnswer(const engine::Value& answer) {
    return answer.IsNone() ? std::nullopt : engine::OptionalText(answer.As<std::string>());
}

std::vector<std::string> PressedKeyNames() {
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::Enumerators<engine::Key>()) {
        if (engine::Input::WasPressed(static_cast<engine::Key>(value))) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace Helpers

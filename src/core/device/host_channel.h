#pragma once

#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/text/text.h"
#include "engine/base/value.h"

// What the device channel and the SDK channel have in common.

namespace Helpers {

using HostEventHandler = engine::Delegate<void(const std::string& funcName, const std::string& jsonStr)>;

struct HostEvent {
    /// From the two arguments of a proxy call. A missing text is an empty one.
    static HostEvent From(const engine::Values& args);

    std::string funcName;
    std::string jsonStr;
};

inline constexpr std::string_view kDefaultReflectionHelper = "com.tolvane.game.ReflectionHelper";

/// None when the host answered null.
engine::OptionalText TextOfAnswer(const engine::Value& answer);

/// The names of the keys that went down in this frame.
std::vector<std::string> PressedKeyNames();

}  // namespace Helpers

/*
 * Turns a script's value list into AIArgs and reads the result back as a count or a point.
 */
#include "control/ai/ai_defines.h"

#include "engine/base/error.h"

namespace GameState::AI {

namespace {

constexpr std::size_t kMostArguments = 3;

// An entry that is missing and one that is None both give no value. Errors count from 1, so index
// 1 is reported as argument 2.
std::optional<float> NumberAt(const engine::Values& values, std::size_t index) {
    if (index >= values.size() || values[index].IsNone()) {
        return std::nullopt;
    }
    if (!values[index].IsNumber()) {
        throw engine::CastError("AI argument {0} is a {1}, not a number", index + 1,
                                values[index].ToString());
    }
    return static_cast<float>(values[index].ToDouble());
}

}  // namespace

AIArgs AIArgs::FromValues(const engine::Values& values) {
    if (values.size() > kMostArguments) {
        throw engine::IndexError("AI arguments are a state name and a point: {0} given", values.size());
    }
    AIArgs args;
    if (!values.empty() && values[0].Is<std::string>()) {
        args.name = values[0].As<std::string>();
    }
    args.x = NumberAt(values, 1);
    args.z = NumberAt(values, 2);
    return args;
}

int AIArgs::Count() const {
    // Tested from the last part back, so a lone z counts as 3 even without a name or x.
    if (z) {
        return 3;
    }
    if (x) {
        return 2;
    }
    return name ? 1 : 0;
}

engine::Vector2 AIArgs::Point() const {
    if (x && z) {
        return {*x, *z};
    }
    // One coordinate alone is not enough and gives this result as well.
    return {-1, -1};
}

}  // namespace GameState::AI

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour.h"

namespace engine {

class Authored;

/// The fixed part of a controller, which its overrides share. Indices are checked when it is read.
struct StateGraph {
    static constexpr int kAny = -1;
    static constexpr int kExit = -2;
    static constexpr int kNone = -3;

    enum class Test { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Condition {
        std::size_t parameter = 0;
        Test test = Test::If;
        double threshold = 0;
    };

    struct Transition {
        /// A state, a machine whose exit leads here, or kAny.
        int from = kAny;
        bool from_machine = false;
        /// A state, or kExit: the exit of the source state's machine.
        int to = 0;
        std::vector<Condition> conditions;
        /// In normalised time of the source.
        std::optional<float> exit_time;
        /// Of the cross-fade, in seconds.
        float duration = 0;
    };

    struct BlendChild {
        std::size_t clip = 0;
        float threshold = 0;
    };

    struct State {
        std::string name;
        AnimatorId id;
        int machine = 0;
        /// A clip, or a 1D blend when `blend` is not empty.
        std::size_t clip = 0;
        std::vector<BlendChild> blend;
        std::size_t blend_parameter = 0;
        float speed = 1;
        /// None follows the clip.
        std::optional<bool> loop;
        std::vector<std::size_t> behaviours;
    };

    struct Machine {
        std::string name;
        /// kNone for the layer's own machine.
        int parent = kNone;
        /// The state that entering it leads to.
        int entry = 0;
        std::vector<std::size_t> behaviours;
    };

    struct Layer {
        std::string name;
        float weight = 1;
        std::vector<State> states;
        /// The first is the layer's own.
        std::vector<Machine> machines;
        /// In the order authored; those from any state come first when they are tested.
        std::vector<Transition> transitions;
    };

    std::vector<AnimatorParameter> parameters;
    std::vector<Layer> layers;
    /// The clips that the states name, in the order first named.
    AnimationClips clips;
    /// The authored behaviours, which every animator copies.
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;

    /// Raises FormatError.
    static std::shared_ptr<StateGraph> Read(const Authored& json);

    std::optional<std::size_t> FindParameter(AnimatorId id) const;
    /// Whether a machine lies within another, or is it.
    bool IsWithin(const Layer& layer, int machine, int ancestor) const;
};

}  // namespace engine

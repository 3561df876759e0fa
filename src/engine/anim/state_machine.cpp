/*
 * Runs the layers of a state graph: stepping moves each layer's clock, picks transitions and
 * queues what happened, and sampling then turns the layers' states into one pose. The graph is
 * shared and read-only, while parameter values, clocks and behaviour copies belong to the instance
 * and are matched to the graph by index. Stepping never calls a behaviour; it appends notices and
 * fired events to queues, in the order they came about. Clips are looked up by index in the bound
 * set that the caller passes in, so it must be bound in the order of the graph's clips.
 */
#include "engine/anim/state_machine.h"

#include <cmath>
#include <utility>

#include "engine/anim/prefetch.h"
#include "engine/scene/types/type_info.h"

namespace engine {
namespace {

using Test = StateGraph::Test;

}  // namespace

// The copies keep the order of the graph's behaviours, so a behaviour index in a state, a machine
// or a notice is valid for both lists. Ownership passes from the Object pointer to the typed one
// through release.
StateMachine::StateMachine(std::shared_ptr<const StateGraph> graph) : m_graph(std::move(graph)) {
    for (const std::unique_ptr<StateBehaviour>& prototype : m_graph->behaviours) {
        std::unique_ptr<Object> copy = CopyDescribed(*prototype);
        m_behaviours.emplace_back(static_cast<StateBehaviour*>(copy.release()));
    }
    m_layers.resize(m_graph->layers.size());
    ResetParameters();
}

// Rebuilt in the graph's order, because conditions and blends refer to a parameter by its index.
void StateMachine::ResetParameters() {
    m_values.clear();
    for (const AnimatorParameter& parameter : m_graph->parameters) {
        m_values.push_back(parameter.initial);
    }
}

// Queued notices and events are dropped, and no Exit notice is sent for the states that were
// running. The behaviour copies are kept. The next step enters each layer's entry state as if for
// the first time.
void StateMachine::Reset() {
    ResetParameters();
    for (LayerRun& layer : m_layers) {
        layer.current = {};
        layer.source = {};
        layer.fading = false;
        layer.started = false;
        layer.pending.reset();
    }
    m_notices.clear();
    m_fired.clear();
}

StateInfo StateMachine::CurrentState(int layer, const BoundClips& clips) const {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) {
        return {};
    }
    return Info(layer, m_layers[layer].current, clips);
}

// Only records the request, which the layer's next step carries out; a second call before that
// replaces the first. The result tells whether the state was found, not that it has begun.
bool StateMachine::Play(int layer, AnimatorId state, float normalized_time) {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) {
        return false;
    }
    LayerRun& run = m_layers[layer];
    const std::vector<StateGraph::State>& states = m_graph->layers[layer].states;
    int index = -1;
    if (state == AnimatorId()) {
        // An empty id restarts the current state, or picks the entry state when the layer has not
        // taken a step yet.
        index = run.started ? run.current.state : m_graph->layers[layer].machines[0].entry;
    } else {
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i].id == state) {
                // The search does not stop at a match, so of several states with the same id the
                // last one is taken.
                index = static_cast<int>(i);
            }
        }
    }
    if (index < 0) {
        return false;
    }
    // Kept as normalised time until the clip's length is known.
    run.pending = Playing{index, std::isfinite(normalized_time) ? normalized_time : 0.0};
    return true;
}

// For a blend this depends on the parameter's present value. With thresholds 0 and 2, clips of 1 s
// and 2 s and a value of 0.5, the weight is 0.25 and the length 1 * 0.75 + 2 * 0.25 = 1.25 s.
// Values outside the thresholds take the nearest end child, and a missing clip counts as 0 s. The
// search relies on thresholds in rising order.
double StateMachine::Length(const StateGraph::State& state, const BoundClips& clips) const {
    if (state.blend.empty()) {
        const Shared<AnimationClip>& clip = clips.Clip(state.clip);
        return clip ? clip->Length() : 0.0;
    }
    // The children keep in step, and the blend lasts as long as their weighted mean.
    const float value = static_cast<float>(m_values[state.blend_parameter]);
    double length = 0;
    const auto length_of = [&](std::size_t child) {
        const Shared<AnimationClip>& clip = clips.Clip(state.blend[child].clip);
        return clip ? clip->Length() : 0.0f;
    };
    const std::vector<StateGraph::BlendChild>& children = state.blend;
    if (value <= children.front().threshold || children.size() == 1) {
        return length_of(0);
    }
    if (value >= children.back().threshold) {
        return length_of(children.size() - 1);
    }
    for (std::size_t i = 1; i < children.size(); ++i) {
        if (value <= children[i].threshold) {
            const float span = children[i].threshold - children[i - 1].threshold;
            // Two equal thresholds would divide by zero; the later child then counts in full.
            const float weight = span > 0 ? (value - children[i - 1].threshold) / span : 1.0f;
            length = length_of(i - 1) * (1 - weight) + length_of(i) * weight;
            break;
        }
    }
    return length;
}

bool StateMachine::Loops(const StateGraph::State& state, const BoundClips& clips) const {
    if (state.loop) {
        return *state.loop;
    }
    // A blend without a setting of its own follows its first child, whatever the blend value. A
    // missing clip does not loop.
    const Shared<AnimationClip>& clip = clips.Clip(state.blend.empty() ? state.clip : state.blend[0].clip);
    return clip && clip->Loops();
}

StateInfo StateMachine::Info(int layer, const Playing& playing, const BoundClips& clips) const {
    if (playing.state < 0) {
        return {.layer = layer};
    }
    const StateGraph::State& state = m_graph->layers[layer].states[playing.state];
    const double length = Length(state, clips);
    // A state of no length reads 0 until time has passed and 1 afterwards, so an exit time of up
    // to 1 can still be reached.
    const double normalized = length > 0 ? playing.time / length : (playing.time > 0 ? 1.0 : 0.0);
    return {.state = state.id,
            .layer = layer,
            .normalized_time = static_cast<float>(normalized),
            .length = static_cast<float>(length)};
}

bool StateMachine::Holds(const StateGraph::Condition& condition) const {
    const double value = m_values[condition.parameter];
    switch (condition.test) {
        case Test::If:
            return value != 0;
        case Test::IfNot:
            return value == 0;
        case Test::Greater:
            return value > condition.threshold;
        case Test::Less:
            return value < condition.threshold;
        case Test::Equals:
            return value == condition.threshold;
        case Test::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

// The times are normalised, from just before and just after the step. Conditions must all hold;
// with none, the exit time alone decides, and with neither the transition is taken at once.
bool StateMachine::Holds(const StateGraph::Transition& transition, double before, double after,
                         bool loops) const {
    if (transition.exit_time) {
        const double exit = *transition.exit_time;
        if (after < exit) {
            return false;
        }
        // Below one pass, a looping state offers the exit once in every pass.
        if (loops && exit < 1 && before >= exit && std::floor(after - exit) <= std::floor(before - exit)) {
            return false;
        }
    }
    for (const StateGraph::Condition& condition : transition.conditions) {
        if (!Holds(condition)) {
            return false;
        }
    }
    return true;
}

// Clears only triggers, and only those that the transition tests. Other parameters keep their
// values.
void StateMachine::Consume(const StateGraph::Transition& transition) {
    for (const StateGraph::Condition& condition : transition.conditions) {
        if (m_graph->parameters[condition.parameter].kind == ParameterKind::Trigger) {
            m_values[condition.parameter] = 0;
        }
    }
}

// Sizes are in bytes. The pose buffers inside the layers are not asked for.
void StateMachine::Prefetch() const {
    PrefetchLines(m_layers.data(), m_layers.size() * sizeof(LayerRun));
    PrefetchLines(m_values.data(), m_values.size() * sizeof(double));
}

void StateMachine::Advance(double seconds, const BoundClips& clips) {
    for (int i = 0; i < static_cast<int>(m_layers.size()); ++i) {
        AdvanceLayer(i, seconds, clips);
    }
}

void StateMachine::AdvanceLayer(int index, double seconds, const BoundClips& clips) {
    const StateGraph::Layer& layer = m_graph->layers[index];
    LayerRun& run = m_layers[index];
    // A requested state cuts in without a cross-fade. Exit is queued while run.current still holds
    // the old state, and the time is set before Enter so that the notice reports the requested
    // position. The step then goes on, so the new state also advances by `seconds`.
    if (run.pending) {
        const Playing pending = *std::exchange(run.pending, std::nullopt);
        if (run.started) {
            Notify(index, run.current, Notice::Kind::Exit, clips);
        }
        run.started = true;
        run.fading = false;
        run.current = {pending.state, 0};
        run.current.time = pending.time * Length(layer.states[pending.state], clips);
        Notify(index, run.current, Notice::Kind::Enter, clips);
    }
    if (!run.started) {
        run.started = true;
        run.current = {layer.machines[0].entry, 0};
        Notify(index, run.current, Notice::Kind::Enter, clips);
    }
    const StateGraph::State& state = layer.states[run.current.state];
    const double before = run.current.time;
    // A negative speed counts as 0, so the state stands still and never runs backward.
    run.current.time += seconds * std::max(0.0f, state.speed);
    // Comes before the transitions are tested, so events crossed in the step that leaves a state
    // are still fired for it. The state fading out moves on below but fires none.
    FireEvents(state, before, run.current.time, clips);
    if (run.fading) {
        run.source.time += seconds * std::max(0.0f, layer.states[run.source.state].speed);
        run.fade_elapsed += static_cast<float>(seconds);
        run.fading = run.fade_elapsed < run.fade_duration;
    }
    const double length = Length(state, clips);
    const double normalized_before = length > 0 ? before / length : (before > 0 ? 1.0 : 0.0);
    const double normalized_after =
        length > 0 ? run.current.time / length : (run.current.time > 0 ? 1.0 : 0.0);
    const bool loops = Loops(state, clips);
    // The first transition in the list that applies and holds wins, and a layer takes at most one
    // per step. They are tested during a cross-fade too, so one fade can interrupt another.
    for (const StateGraph::Transition& transition : layer.transitions) {
        const bool applies = transition.from == StateGraph::kAny ||
                             (!transition.from_machine && transition.from == run.current.state);
        if (applies && Holds(transition, normalized_before, normalized_after, loops)) {
            TakeTransition(index, transition, clips);
            return;
        }
    }
}

void StateMachine::TakeTransition(int index, const StateGraph::Transition& transition,
                                  const BoundClips& clips) {
    const StateGraph::Layer& layer = m_graph->layers[index];
    LayerRun& run = m_layers[index];
    // Triggers are spent before the onward transitions are looked at, so a trigger tested by both
    // cannot also let an onward one through.
    Consume(transition);
    Notify(index, run.current, Notice::Kind::Exit, clips);
    int target = transition.to;
    if (target == StateGraph::kExit) {
        const int machine = layer.states[run.current.state].machine;
        // Only the machine that holds the state is told of its exit, not those around it.
        for (const std::size_t behaviour : layer.machines[machine].behaviours) {
            m_notices.push_back({Notice::Kind::ExitMachine, behaviour, Info(index, run.current, clips)});
        }
        const int parent = layer.machines[machine].parent;
        // Unless an onward transition says otherwise, the exit leads to the entry of the parent
        // machine, or of the layer's own machine when there is no parent.
        target = layer.machines[parent == StateGraph::kNone ? 0 : parent].entry;
        for (const StateGraph::Transition& onward : layer.transitions) {
            // An onward transition with an exit time is passed over, so the zeros given to Holds
            // are never read. The first that holds gives the target; the fade still lasts as long
            // as the transition that led here says.
            if (onward.from_machine && onward.from == machine && !onward.exit_time &&
                Holds(onward, 0, 0, false)) {
                Consume(onward);
                target = onward.to;
                break;
            }
        }
        // An onward transition that is itself an exit does not climb further; the layer starts
        // over at its entry state.
        if (target == StateGraph::kExit) {
            target = layer.machines[0].entry;
        }
    }
    Enter(index, target, transition.duration, clips);
}

void StateMachine::Enter(int index, int state, float duration, const BoundClips& clips) {
    LayerRun& run = m_layers[index];
    if (duration > 0) {
        // The state left becomes the source with its clock as it stands. When a fade is
        // interrupted, the older source is overwritten and drops out of the pose at once.
        run.source = run.current;
        run.fading = true;
        run.fade_elapsed = 0;
        run.fade_duration = duration;
    } else {
        run.fading = false;
    }
    run.current = {state, 0};
    Notify(index, run.current, Notice::Kind::Enter, clips);
}

// Must run while `playing` still describes the moment reported, as the info is copied into the
// notices. The state's own behaviours come first, then those of its machines from the innermost
// outward; the walk ends at the machine without a parent.
void StateMachine::Notify(int layer, const Playing& playing, Notice::Kind kind, const BoundClips& clips) {
    const StateGraph::Layer& graph_layer = m_graph->layers[layer];
    const StateGraph::State& state = graph_layer.states[playing.state];
    const StateInfo info = Info(layer, playing, clips);
    for (const std::size_t behaviour : state.behaviours) {
        m_notices.push_back({kind, behaviour, info});
    }
    for (int machine = state.machine; machine != StateGraph::kNone;
         machine = graph_layer.machines[machine].parent) {
        for (const std::size_t behaviour : graph_layer.machines[machine].behaviours) {
            m_notices.push_back({kind, behaviour, info});
        }
    }
}

void StateMachine::FireEvents(const StateGraph::State& state, double before, double after,
                              const BoundClips& clips) {
    std::size_t clip_index = state.clip;
    if (!state.blend.empty()) {
        // The child nearest the blend value speaks for the blend.
        const double value = m_values[state.blend_parameter];
        clip_index = state.blend[0].clip;
        double best = std::abs(value - state.blend[0].threshold);
        for (const StateGraph::BlendChild& child : state.blend) {
            // The strict comparison lets the earlier child win a tie: with thresholds 0 and 1 and
            // a value of 0.5, the first child's events are used.
            if (std::abs(value - child.threshold) < best) {
                best = std::abs(value - child.threshold);
                clip_index = child.clip;
            }
        }
    }
    const Shared<AnimationClip>& clip = clips.Clip(clip_index);
    if (!clip) {
        return;
    }
    m_crossed.clear();
    clip->CrossedEvents(before, after, Loops(state, clips), m_crossed);
    for (const std::size_t event : m_crossed) {
        m_fired.push_back({clip_index, event});
    }
}

// Layers are laid over each other in order, each blended onto the result so far by its weight. A
// layer that has not started adds nothing.
void StateMachine::Sample(const BoundClips& clips, Pose& pose) {
    for (std::size_t index = 0; index < m_layers.size(); ++index) {
        LayerRun& run = m_layers[index];
        if (!run.started) {
            continue;
        }
        const StateGraph::Layer& layer = m_graph->layers[index];
        // The base layer starts from the rest pose and is sampled straight into the result; the others start
        // from what lies below them and are blended onto it.
        const bool base = index == 0;
        Pose& sampled = base ? pose : run.pose;
        const StateGraph::State& state = layer.states[run.current.state];
        // A clip with curves for all that Apply writes overwrites every part of the pose that counts.
        if (base && !run.fading && state.blend.empty() && clips.CoversAll(state.clip)) {
            // Parts that Apply does not write may keep old values here, which saves copying the
            // rest pose.
            sampled.resize(clips.Rest().size());
        } else {
            sampled = base ? clips.Rest() : pose;
        }
        SampleState(state, run.current.time, clips, sampled, run.blend_pose);
        if (run.fading && run.fade_duration > 0) {
            run.source_pose = base ? clips.Rest() : pose;
            SampleState(layer.states[run.source.state], run.source.time, clips, run.source_pose,
                        run.blend_pose);
            // Moves the source toward the current state, then swaps buffers so that `sampled`
            // holds the mix. With a fade of 0.25 s and steps of 0.1 s, the weight is 0 on the step
            // that starts it, then 0.4 and 0.8, after which the fade is over.
            Blend(run.source_pose, sampled, std::clamp(run.fade_elapsed / run.fade_duration, 0.0f, 1.0f));
            std::swap(sampled, run.source_pose);
        }
        if (!base) {
            Blend(pose, run.pose, layer.weight);
        }
    }
}

void StateMachine::SampleState(const StateGraph::State& state, double time, const BoundClips& clips,
                               Pose& pose, Pose& scratch) const {
    const double length = Length(state, clips);
    const bool loops = Loops(state, clips);
    const double normalized = length > 0 ? time / length : 0.0;
    // Maps the state's progress onto each clip's own length, which keeps blended clips in step. At
    // progress 1.4, a clip of 2 s gives 2.8 s, which becomes 0.8 s when looping and is held at 2 s
    // otherwise.
    const auto clip_time = [&](std::size_t clip) {
        const Shared<AnimationClip>& asset = clips.Clip(clip);
        const double clip_length = asset ? asset->Length() : 0.0;
        double at = normalized * clip_length;
        if (loops && clip_length > 0) {
            at = std::fmod(at, clip_length);
        } else {
            at = std::min(at, clip_length);
        }
        return static_cast<float>(at);
    };
    if (state.blend.empty()) {
        clips.Sample(state.clip, clip_time(state.clip), pose);
        return;
    }
    const std::vector<StateGraph::BlendChild>& children = state.blend;
    const float value = static_cast<float>(m_values[state.blend_parameter]);
    std::size_t low = 0;
    std::size_t high = 0;
    float weight = 0;
    if (value >= children.back().threshold) {
        low = high = children.size() - 1;
    } else if (value > children.front().threshold) {
        for (std::size_t i = 1; i < children.size(); ++i) {
            if (value <= children[i].threshold) {
                low = i - 1;
                high = i;
                const float span = children[i].threshold - children[i - 1].threshold;
                weight = span > 0 ? (value - children[low].threshold) / span : 1.0f;
                break;
            }
        }
    }
    // Copied before either child is sampled, so that both start from the same underlying pose and
    // parts without curves blend from what lies below.
    scratch = pose;
    clips.Sample(children[low].clip, clip_time(children[low].clip), pose);
    // At or beyond the end thresholds a single child plays, and the second sampling and the blend
    // are skipped.
    if (high != low) {
        clips.Sample(children[high].clip, clip_time(children[high].clip), scratch);
        Blend(pose, scratch, weight);
    }
}

}  // namespace engine

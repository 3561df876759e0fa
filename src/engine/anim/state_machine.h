#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/pose.h"
#include "engine/anim/state_graph.h"

namespace engine {

/// One animator's run through a graph: parameter values, where each layer stands, and its own copies of the
/// behaviours. Stepping it allocates nothing once the buffers have grown.
class StateMachine {
public:
    struct Notice {
        enum class Kind { Enter, Exit, ExitMachine } kind;
        std::size_t behaviour;
        StateInfo state;
    };

    struct Fired {
        std::size_t clip;
        std::size_t event;
    };

    explicit StateMachine(std::shared_ptr<const StateGraph> graph);

    const StateGraph& Graph() const { return *m_graph; }
    const std::shared_ptr<const StateGraph>& SharedGraph() const { return m_graph; }

    std::vector<double>& Values() { return m_values; }
    const std::vector<double>& Values() const { return m_values; }
    void ResetParameters();
    /// Back to before the first step, with the parameters as authored.
    void Reset();

    StateInfo CurrentState(int layer, const BoundClips& clips) const;
    /// False for a state that the layer does not have.
    bool Play(int layer, AnimatorId state, float normalized_time);

    /// Moves time on and takes at most one transition a layer. What the behaviours and events are to hear is
    /// left in Notices() and FiredEvents().
    void Advance(double seconds, const BoundClips& clips);
    /// Leaves the nodes' local placement in `pose`.
    void Sample(const BoundClips& clips, Pose& pose);
    /// Asks the memory for the layers and the parameters, which the next step reads. Changes nothing.
    void Prefetch() const;

    StateBehaviour& Behaviour(std::size_t index) { return *m_behaviours[index]; }
    std::size_t BehaviourCount() const { return m_behaviours.size(); }
    std::vector<Notice>& Notices() { return m_notices; }
    std::vector<Fired>& FiredEvents() { return m_fired; }

private:
    struct Playing {
        int state = -1;
        /// In seconds, with the state's speed in it.
        double time = 0;
    };

    struct LayerRun {
        Playing current;
        Playing source;
        float fade_elapsed = 0;
        float fade_duration = 0;
        bool fading = false;
        bool started = false;
        std::optional<Playing> pending;
        Pose pose;
        Pose source_pose;
        Pose blend_pose;
    };

    double Length(const StateGraph::State& state, const BoundClips& clips) const;
    bool Loops(const StateGraph::State& state, const BoundClips& clips) const;
    StateInfo Info(int layer, const Playing& playing, const BoundClips& clips) const;
    bool Holds(const StateGraph::Condition& condition) const;
    bool Holds(const StateGraph::Transition& transition, double before, double after, bool loops) const;
    void Consume(const StateGraph::Transition& transition);
    void AdvanceLayer(int index, double seconds, const BoundClips& clips);
    void TakeTransition(int index, const StateGraph::Transition& transition, const BoundClips& clips);
    void Enter(int index, int state, float duration, const BoundClips& clips);
    void Notify(int layer, const Playing& playing, Notice::Kind kind, const BoundClips& clips);
    void FireEvents(const StateGraph::State& state, double before, double after, const BoundClips& clips);
    void SampleState(const StateGraph::State& state, double time, const BoundClips& clips, Pose& pose,
                     Pose& scratch) const;

    std::shared_ptr<const StateGraph> m_graph;
    std::vector<double> m_values;
    std::vector<LayerRun> m_layers;
    std::vector<std::unique_ptr<StateBehaviour>> m_behaviours;
    std::vector<Notice> m_notices;
    std::vector<Fired> m_fired;
    std::vector<std::size_t> m_crossed;
};

}  // namespace engine

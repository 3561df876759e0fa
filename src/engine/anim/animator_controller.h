#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_id.h"

namespace engine {

struct StateGraph;

enum class ParameterKind { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorId id;
    ParameterKind kind = ParameterKind::Int;
    /// A double holds every kind exactly.
    double initial = 0;
};

/// States, transitions and the clips that they play: a ".controller" asset. See docs/animation.md.
class AnimatorController : public Asset {
public:
    explicit AnimatorController(std::shared_ptr<const StateGraph> graph);

    std::span<const AnimatorParameter> Parameters() const;
    /// Shared by a controller and all its overrides.
    const std::shared_ptr<const StateGraph>& Graph() const { return m_graph; }
    /// What is played for each of the graph's clips.
    const AnimationClips& Clips() const { return m_clips; }
    /// Counts up whenever the clips change.
    int Revision() const { return m_revision; }

protected:
    void SetClip(std::size_t index, Shared<AnimationClip> clip);

private:
    std::shared_ptr<const StateGraph> m_graph;
    AnimationClips m_clips;
    int m_revision = 0;
};

struct ClipPair {
    Shared<AnimationClip> original;
    /// The original itself where that is not replaced.
    Shared<AnimationClip> replacement;
};

/// Another controller's states with other clips. Animators that use it follow its changes, and keep their
/// state, time and parameters.
class OverrideController final : public AnimatorController {
public:
    /// It starts with the clips that `base` plays; an override of an override has the same base.
    explicit OverrideController(const AnimatorController& base);

    /// One for each clip of the base controller.
    std::vector<ClipPair> Pairs() const;
    /// An empty replacement brings the original back. An original that the base does not play is sought by
    /// its name, since its bundle may have been loaded anew, and is otherwise ignored.
    void Replace(const Shared<AnimationClip>& original, Shared<AnimationClip> replacement);

private:
    AnimationClips m_originals;
};

}  // namespace engine

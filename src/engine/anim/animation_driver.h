#pragma once

#include <span>
#include <vector>

#include "engine/anim/pose.h"
#include "engine/scene/component.h"

namespace engine {

class Renderer;
struct View;

/// What happens while no enabled camera sees any renderer below the node. A tree without renderers counts as
/// seen. Scripts pass the numbers.
enum class CullingMode {
    AlwaysAnimate = 0,
    /// Time, transitions and events go on, but no node is written.
    SkipPose = 1,
    Stop = 2,
};

/// The base of the components that play clips on the nodes below them. While enabled they advance in the
/// frame's animation stage, by scaled time.
class AnimationDriver : public Component {
public:
    static void Describe(Type<AnimationDriver>& type);

    /// Multiplies the time. 0 freezes it, and so does anything that is not a positive, finite number.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    CullingMode GetCullingMode() const { return m_culling_mode; }
    void SetCullingMode(CullingMode mode);

    /// Advances by `seconds` times the speed and writes the pose now, whether seen and enabled or not. Does
    /// nothing on an inactive node.
    void Step(float seconds);

    /// Whether an enabled camera shows a renderer below the node, as the last frame's step found.
    bool WasSeen() const { return m_seen; }

    /// Called by a renderer that was enabled or moved onto `node`: the drivers there and above look for their
    /// renderers again before they next test whether they are seen.
    static void RendererArrived(const Node& node);

protected:
    /// `seconds` has the speed in it, and is finite and not negative.
    virtual void Advance(double seconds, bool write_pose) = 0;
    /// Asks the memory for what the next Advance reads, one level of pointers a round from 1 to
    /// kPrefetchRounds - 1: each round reads only what the rounds before it asked for. Round 0, which is
    /// not called, asks for the first kDriverPrefetchBytes of the driver. Changes nothing.
    virtual void Prefetch(int round) const;
    static constexpr int kPrefetchRounds = 3;

    /// Calls the method on every component of the node that has it. Reaches callbacks, which may do anything.
    void Send(const ClipEvent& event);
    BoundClips& Bound() { return m_bound; }

    void DidEnable() override;
    void DidDisable() override;

private:
    static constexpr std::size_t kUnlisted = -1;
    static const bool kScheduled;
    /// How many enabled drivers have a mode other than AlwaysAnimate: only those look for their renderers,
    /// and while there are none, no renderer's arrival is worth a search for drivers above it.
    static inline std::size_t s_culled = 0;

    static void StepAll();
    void StepFrame(std::span<const View> views);
    double Scaled(float seconds) const;
    bool IsSeen(std::span<const View> views);
    void FindRenderers();

    BoundClips m_bound;
    std::vector<Handle<Renderer>> m_renderers;
    std::vector<Handle<Component>> m_receivers;
    std::size_t m_slot = kUnlisted;
    float m_speed = 1;
    CullingMode m_culling_mode = CullingMode::AlwaysAnimate;
    bool m_renderers_stale = true;
    bool m_seen = true;
};

/// What the first round of prefetching asks for of a driver: the base and the few fields that a driver
/// class adds to it.
inline constexpr std::size_t kDriverPrefetchBytes = sizeof(AnimationDriver) + 64;

}  // namespace engine

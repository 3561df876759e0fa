#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Transform;

/// Flies an object along an authored path at an even pace, facing a target or else along the way, and says
/// when it arrives. The points are in the animator's own space, or in its parent's when it flies itself.
class CameraPathAnimator final : public Component {
public:
    static void Describe(Type<CameraPathAnimator>& type);

    /// The animator's own node unless set.
    Handle<Transform> AnimatedObject() const;
    void SetAnimatedObject(Handle<Transform> object) { m_animated = object; }
    Handle<Transform> OrientationTarget() const { return m_orientation_target; }
    void SetOrientationTarget(Handle<Transform> target) { m_orientation_target = target; }

    std::vector<Vector3>& Points() { return m_points; }
    /// Seconds from the first point to the last.
    float Duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }

    void Play() { m_playing = true; }
    void Stop() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }
    /// Moves the object to the place of that time, clamped to the path.
    void Seek(float seconds);
    float Time() const { return m_time; }

    /// The world position at a share of the path's length, from 0 to 1.
    Vector3 PointAt(float share) const;

    /// Raised once when a playing path reaches its end.
    Event<>& Finished() { return m_finished; }

private:
    void DidStart() override;
    void FrameStep() override;
    void Pose();

    std::vector<Vector3> m_points;
    float m_duration = 1;
    bool m_curved = true;
    Handle<Transform> m_animated;
    Handle<Transform> m_orientation_target;
    float m_time = 0;
    bool m_playing = false;
    /// Plays from the first point as soon as the animator starts, as a template's own flight does.
    bool m_auto_play = false;
    Event<> m_finished;
};

}  // namespace engine

/*
 * Moves an object along a list of points over a set duration. Playing only advances m_time; Pose
 * turns that time into a share of the path, asks PointAt for the world position and sets rotation
 * and position. Seek uses the same Pose, so it works whether or not the path is playing, and it
 * neither starts the flight nor raises Finished. Play goes on from the current m_time, so flying
 * again after an arrival takes a Seek(0) first.
 */
#include "engine/anim/camera_path_animator.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// Through b and c, with the tangents that a and d give.
Vector3 CatmullRom(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    // Gives b at t = 0 and c at t = 1. The tangents there are (c - a) / 2 and (d - b) / 2, so
    // neighbouring segments join smoothly.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                   (3.0f * b - a - 3.0f * c + d) * t3);
}

}  // namespace

REGISTER_CLASS(CameraPathAnimator, Component);

void CameraPathAnimator::Describe(Type<CameraPathAnimator>& type) {
    type.Field("points", &CameraPathAnimator::m_points)
        .Field("duration", &CameraPathAnimator::m_duration)
        .Field("curved", &CameraPathAnimator::m_curved)
        .Field("animatedObject", &CameraPathAnimator::m_animated)
        .Field("orientationTarget", &CameraPathAnimator::m_orientation_target)
        .Field("autoPlay", &CameraPathAnimator::m_auto_play)
        .Method("Play", &CameraPathAnimator::Play)
        .Method("Stop", &CameraPathAnimator::Stop);
}

Handle<Transform> CameraPathAnimator::AnimatedObject() const {
    return m_animated ? m_animated : Handle<Transform>(GetTransform());
}

Vector3 CameraPathAnimator::PointAt(float share) const {
    // An animator that flies itself must not carry its points along.
    const bool flies_itself = !m_animated || m_animated == Handle<Transform>(GetTransform());
    // Without a parent the space is empty and the points count as world positions.
    const Handle<Transform> space =
        flies_itself ? GetTransform().Parent() : Handle<Transform>(GetTransform());
    const auto to_world = [&space](Vector3 point) { return space ? space->TransformPoint(point) : point; };
    if (m_points.empty()) {
        return GetTransform().Position();
    }
    const int segments = static_cast<int>(m_points.size()) - 1;
    if (segments == 0) {
        return to_world(m_points.front());
    }
    // An even pace over the straight segments; the curve bends each one without changing its share.
    std::vector<float> lengths(segments);
    float total = 0;
    for (int i = 0; i < segments; ++i) {
        lengths[i] = glm::distance(m_points[i], m_points[i + 1]);
        total += lengths[i];
    }
    // With points at 0, 10 and 40 on a line, a share of 0.5 gives a reach of 20; the first segment
    // takes 10, and the remaining 10 of 30 make t = 1/3, which is 20 on the straight path.
    float reach = Clamp01(share) * total;
    int segment = 0;
    // Stopping at the last segment keeps the index in range even if rounding leaves some reach
    // over.
    while (segment < segments - 1 && reach > lengths[segment]) {
        reach -= lengths[segment++];
    }
    // Coinciding points give a segment of length 0, which must not be divided by.
    const float t = lengths[segment] > 0 ? Clamp01(reach / lengths[segment]) : 1;
    // Repeats the end points, as the curve asks for one point before the first segment and one
    // after the last.
    const auto at = [this](int index) {
        return m_points[std::clamp(index, 0, static_cast<int>(m_points.size()) - 1)];
    };
    const Vector3 local = m_curved
                              ? CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t)
                              : glm::mix(at(segment), at(segment + 1), t);
    return to_world(local);
}

void CameraPathAnimator::Seek(float seconds) {
    m_time = Clamp(seconds, 0.0f, std::max(m_duration, 0.0f));
    Pose();
}

void CameraPathAnimator::Pose() {
    const Handle<Transform> object = AnimatedObject();
    // A duration of 0 puts the object at the end at once.
    const float share = m_duration > 0 ? m_time / m_duration : 1;
    const Vector3 position = PointAt(share);
    if (m_orientation_target) {
        object->SetRotation(LookRotation(m_orientation_target->Position() - position));
    } else if (const Vector3 ahead = PointAt(share + 0.01f) - position; SquaredLength(ahead) > 0) {
        // Looks 1% of the path ahead. At the very end PointAt clamps to the same place, so the
        // difference is zero and the last rotation stays.
        object->SetRotation(LookRotation(ahead));
    }
    object->SetPosition(position);
}

void CameraPathAnimator::DidStart() {
    if (m_auto_play) {
        Seek(0);
        Play();
    }
}

void CameraPathAnimator::FrameStep() {
    if (!m_playing) {
        return;
    }
    m_time += Time::Delta();
    const bool arrived = m_time >= m_duration;
    m_time = std::min(m_time, std::max(m_duration, 0.0f));
    Pose();
    // The flag is cleared before the event, so a handler may call Play again without having it
    // undone.
    if (arrived) {
        m_playing = false;
        m_finished.Raise();
    }
}

}  // namespace engine

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/axis.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

enum class Space { Local, World };
enum class PathShape { Straight, Curved };

/// The numbers are stored in data.
enum class RotateMode {
    /// To the angles, each the short way round.
    Shortest,
    /// To the angles as they are written: from 0, 720 is two turns.
    Beyond360,
    /// By the angles, about the world's axes.
    WorldAxisAdd,
    /// By the angles, about the object's own axes.
    LocalAxisAdd,
};

/// Selects the tweens that have this target and this id. What is left out matches all.
struct TweenFilter {
    std::optional<Handle<Object>> target;
    std::optional<std::string> id;
};

/// Makes and finds tweens. Tweens on one value do not replace each other: the one made last has the last
/// word.
namespace Tweens {

/// Tweens any float, Vector2, Vector3 or Color. Neither function is called after the subject has died.
template <class V>
Tween To(Handle<Object> subject, std::function<std::type_identity_t<V>()> get,
         std::function<void(std::type_identity_t<V>)> set, V end, float duration);
Tween Between(Handle<Object> subject, float from, float to, float duration, std::function<void(float)> set);

Tween Move(Transform& transform, Space space, Vector3 end, float duration);
Tween MoveAxis(Transform& transform, Space space, Axis axis, float end, float duration);
Tween Rotate(Transform& transform, Space space, Vector3 degrees, float duration,
             RotateMode mode = RotateMode::Shortest);
Tween Scale(Transform& transform, Vector3 end, float duration);
Tween ScaleAxis(Transform& transform, Axis axis, float end, float duration);

// These add their change to whatever else happens to the value, so that several can run at once.
Tween BlendMoveBy(Transform& transform, Space space, Vector3 change, float duration);
Tween BlendRotateBy(Transform& transform, Space space, Vector3 degrees, float duration,
                    RotateMode mode = RotateMode::Shortest);
Tween BlendScaleBy(Transform& transform, Vector3 change, float duration);

// These four ease Linear, change the local value and end where they began, except the jump.

/// Swings out by `punch` and dies down. `vibrato` is swings a second; `elasticity`, from 0 to 1, is how far
/// it swings to the other side.
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Each swing goes the other way, turned at random by up to `randomness` degrees.
Tween ShakePosition(Transform& transform, Vector3 strength, float duration, int vibrato = 10,
                    float randomness = 90, bool fade_out = true);
/// To a world position, in `hops` arcs of that height.
Tween Jump(Transform& transform, Vector3 end, float height, int hops, float duration);

/// From where it is through the points, at an even pace.
Tween MoveThrough(Transform& transform, Space space, std::vector<Vector3> points, float duration,
                  PathShape shape);

/// In the order of their creation, without those inside sequences.
std::vector<Tween> Select(const TweenFilter& filter);

/// Applies one of Tween's controls, and counts the tweens that it changed:
///
///     Tweens::Control({.id = "intro"}, &Tween::Restart, true);
template <class... Parameters, class... Args>
int Control(const TweenFilter& filter, bool (Tween::*control)(Parameters...) const, Args... args) {
    int count = 0;
    for (const Tween& tween : Select(filter)) {
        count += (tween.*control)(args...) ? 1 : 0;
    }
    return count;
}

/// A node, its transform and each of its other components are different targets.
inline int Kill(Handle<Object> target, bool complete = false) {
    return Control({.target = target}, &Tween::Kill, complete);
}

}  // namespace Tweens
}  // namespace engine

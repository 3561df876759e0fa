/*
 * Builds tweens by pairing a subject with a Motion, which turns an amount of progress into a
 * written value. ValueMotion and RotationMotion write absolute values measured from a start that
 * Begin reads. BlendMotion instead hands its step the shares of a change made before and due now,
 * and the step adds the difference to the current value, so blends can overlap. The functions in
 * Tweens pick the motion and pass it to Tween::Create.
 */
#include "engine/tween/tweens.h"

#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/tween/transform_value.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

// Floats, vectors and colours share one Vector4 form, so ValueMotion does its arithmetic once for
// all. Unused components are zero at both ends and add nothing to Length.
Vector4 Widen(float value) {
    return {value, 0, 0, 0};
}
Vector4 Widen(Vector2 value) {
    return {value, 0, 0};
}
Vector4 Widen(Vector3 value) {
    return {value, 0};
}
Vector4 Widen(Color value) {
    return {value.r, value.g, value.b, value.a};
}

template <class V>
V NarrowTo(Vector4 value) {
    if constexpr (std::same_as<V, float>) {
        return value.x;
    } else if constexpr (std::same_as<V, Color>) {
        return {value.r, value.g, value.b, value.a};
    } else {
        return V(value);
    }
}

template <class V>
class ValueMotion final : public Motion {
public:
    ValueMotion(std::function<V()> get, std::function<void(V)> set, V end)
        : m_get(std::move(get)), m_set(std::move(set)), m_end(Widen(end)) {}

    // The end is made absolute before the swap. With a current value of 10 and an end of 5,
    // relative gives 10 to 15, from gives 5 to 10, and both give 15 to 10. A second call would add
    // the start again.
    void Begin(MotionOptions options) override {
        m_start = Widen(m_get());
        if (options.relative) {
            m_end += m_start;
        }
        if (options.from) {
            std::swap(m_start, m_end);
        }
    }

    float Length() const override { return glm::distance(m_start, m_end); }

    void Apply(float amount) override {
        // At 1 the end is written as it is, since the sum can miss it by a rounding error.
        m_set(NarrowTo<V>(amount == 1 ? m_end : m_start + (m_end - m_start) * amount));
    }

private:
    std::function<V()> m_get;
    std::function<void(V)> m_set;
    Vector4 m_start;
    Vector4 m_end;
};

/// Hands out the part of a change that has been made before, and the part that is due now.
class BlendMotion final : public Motion {
public:
    using Step = std::function<void(Vector3 before, Vector3 now)>;

    BlendMotion(Vector3 change, Step step) : m_change(change), m_step(std::move(step)) {}

    float Length() const override { return glm::length(m_change); }
    void Apply(float amount) override {
        // With a change of 10 on an axis, amounts of 0.25 and then 0.6 give the step (0, 2.5) and
        // (2.5, 6). The differences add up to the change times the latest amount, and a falling
        // amount takes some back.
        m_step(m_change * std::exchange(m_amount, amount), m_change * amount);
    }

private:
    Vector3 m_change;
    Step m_step;
    float m_amount = 0;
};

Quaternion RotationIn(const Transform& transform, Space space) {
    return space == Space::Local ? transform.LocalRotation() : transform.Rotation();
}

void SetRotationIn(Transform& transform, Space space, Quaternion rotation) {
    space == Space::Local ? transform.SetLocalRotation(rotation) : transform.SetRotation(rotation);
}

Vector3 ShortestTurn(Vector3 from, Vector3 to) {
    return {DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
}

class RotationMotion final : public Motion {
public:
    RotationMotion(Transform& transform, Space space, Vector3 degrees, RotateMode mode)
        : m_transform(transform), m_space(space), m_mode(mode), m_turn(degrees) {}

    // Makes m_turn, until now the target angles, the turn from the start, so Length and Apply need
    // this call first. From 350 to 10, Shortest gives 20; from 90 to 720, Beyond360 gives 630.
    // Relative turns and both AxisAdd modes keep the angles as given.
    void Begin(MotionOptions options) override {
        m_start = RotationIn(*m_transform, m_space);
        m_start_angles = ToEuler(m_start);
        m_reversed = options.from;
        if (m_mode == RotateMode::Shortest && !options.relative) {
            m_turn = ShortestTurn(m_start_angles, m_turn);
        } else if (m_mode == RotateMode::Beyond360 && !options.relative) {
            m_turn -= m_start_angles;
        }
    }

    float Length() const override { return glm::length(m_turn); }

    void Apply(float amount) override {
        SetRotationIn(*m_transform, m_space, Turned(m_turn * (m_reversed ? 1 - amount : amount)));
    }

private:
    // Multiplying on the left turns about the axes of the space the rotation is measured in, on
    // the right about the object's own. The default adds plain angles, since a quaternion cannot
    // count full turns.
    Quaternion Turned(Vector3 turn) const {
        switch (m_mode) {
            case RotateMode::WorldAxisAdd:
                return FromEuler(turn) * m_start;
            case RotateMode::LocalAxisAdd:
                return m_start * FromEuler(turn);
            default:
                return FromEuler(m_start_angles + turn);
        }
    }

    Handle<Transform> m_transform;
    Space m_space;
    RotateMode m_mode;
    Vector3 m_turn;
    Quaternion m_start;
    Vector3 m_start_angles;
    bool m_reversed = false;
};

Tween ToVector(Transform& transform, TransformValue value, Vector3 end, float duration) {
    // The lambdas outlive the caller's reference, so they keep a handle. It is also the tween's
    // subject, and they use it unchecked because neither is called once the subject has died.
    const Handle<Transform> self = transform;
    return Tweens::To(
        self, [=] { return value.Of(*self); }, [=](Vector3 now) { value.Set(*self, now); }, end, duration);
}

Tween ToAxis(Transform& transform, TransformValue value, Axis axis, float end, float duration) {
    const Handle<Transform> self = transform;
    const int index = static_cast<int>(axis);
    const auto set = [=](float now) {
        // The vector is read afresh at each step and one component replaced, so tweens on the
        // other axes keep their progress.
        Vector3 vector = value.Of(*self);
        vector[index] = now;
        value.Set(*self, vector);
    };
    return Tweens::To(self, [=] { return value.Of(*self)[index]; }, set, end, duration);
}

Tween BlendBy(Transform& transform, TransformValue value, Vector3 change, float duration) {
    const Handle<Transform> self = transform;
    const auto step = [=](Vector3 before, Vector3 now) {
        value.Set(*self, value.Of(*self) + (now - before));
    };
    return Tween::Create(self, std::make_unique<BlendMotion>(change, step), duration);
}

}  // namespace

namespace Tweens {

template <class V>
Tween To(Handle<Object> subject, std::function<std::type_identity_t<V>()> get,
         std::function<void(std::type_identity_t<V>)> set, V end, float duration) {
    return Tween::Create(subject, std::make_unique<ValueMotion<V>>(std::move(get), std::move(set), end),
                         duration);
}

// The template's body is in this source file, so other files can link to just these four types.
// Another type needs a line here, a Widen overload and a way back through NarrowTo.
template Tween To(Handle<Object>, std::function<float()>, std::function<void(float)>, float, float);
template Tween To(Handle<Object>, std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween To(Handle<Object>, std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween To(Handle<Object>, std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Between(Handle<Object> subject, float from, float to, float duration, std::function<void(float)> set) {
    return To(subject, [from] { return from; }, std::move(set), to, duration);
}

Tween Move(Transform& transform, Space space, Vector3 end, float duration) {
    return ToVector(transform, PositionIn(space), end, duration);
}

Tween MoveAxis(Transform& transform, Space space, Axis axis, float end, float duration) {
    return ToAxis(transform, PositionIn(space), axis, end, duration);
}

Tween Rotate(Transform& transform, Space space, Vector3 degrees, float duration, RotateMode mode) {
    return Tween::Create(transform, std::make_unique<RotationMotion>(transform, space, degrees, mode),
                         duration);
}

Tween Scale(Transform& transform, Vector3 end, float duration) {
    return ToVector(transform, kLocalScale, end, duration);
}

Tween ScaleAxis(Transform& transform, Axis axis, float end, float duration) {
    return ToAxis(transform, kLocalScale, axis, end, duration);
}

Tween BlendMoveBy(Transform& transform, Space space, Vector3 change, float duration) {
    return BlendBy(transform, PositionIn(space), change, duration);
}

Tween BlendRotateBy(Transform& transform, Space space, Vector3 degrees, float duration, RotateMode mode) {
    const Handle<Transform> self = transform;
    const auto step = [=](Vector3 before, Vector3 now) {
        // The conjugate of a unit quaternion undoes it, so this is the turn from the earlier share
        // to the current one. Multiplied on the right, the steps chain: R * B1, then conj(B1) *
        // B2, gives R * B2.
        const Quaternion turn = glm::conjugate(FromEuler(before)) * FromEuler(now);
        const Quaternion rotation = RotationIn(*self, space);
        SetRotationIn(*self, space, mode == RotateMode::LocalAxisAdd ? rotation * turn : turn * rotation);
    };
    const Vector3 change = mode == RotateMode::Shortest ? ShortestTurn(Vector3(0), degrees) : degrees;
    return Tween::Create(self, std::make_unique<BlendMotion>(change, step), duration);
}

Tween BlendScaleBy(Transform& transform, Vector3 change, float duration) {
    return BlendBy(transform, kLocalScale, change, duration);
}

std::vector<Tween> Select(const TweenFilter& filter) {
    return TweenList::Instance().Select([&](const TweenState& state) {
        // A filter left out matches everything, but a null target or an empty id matches nothing.
        // Otherwise an empty id would select the tweens that were never given one.
        const bool has_target = !filter.target || (*filter.target && *filter.target == state.target);
        return has_target && (!filter.id || (!filter.id->empty() && *filter.id == state.id));
    });
}

}  // namespace Tweens
}  // namespace engine

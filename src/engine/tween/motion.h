#pragma once

namespace engine {

/// How a tween's end value is meant.
struct MotionOptions {
    /// It is added to the start value.
    bool relative = false;
    /// It is where the tween starts, and the present value is where it ends.
    bool from = false;
};

/// What a tween does, apart from when. Derive from it for a new kind of tween.
class Motion {
public:
    virtual ~Motion() = default;

    /// Reads the start value. Called once, when the delay is over.
    virtual void Begin(MotionOptions /*options*/) {}
    /// The distance to go, which gives a speed-based tween its duration. Asked after Begin.
    virtual float Length() const { return 0; }
    /// 0 is the start and exactly 1 the end. Eases overshoot, and incremental loops go on past 1.
    virtual void Apply(float amount) = 0;
};

}  // namespace engine

#pragma once

namespace engine {

/// The numbers are stored in data. Unset, and any number that is not listed, eases like OutQuad.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Exactly 0 for a `time` of 0 or less, and exactly 1 from 1 on. Between them some eases overshoot.
float Evaluate(Ease ease, float time);

inline float EaseBetween(float from, float to, float time, Ease ease) {
    return from + (to - from) * Evaluate(ease, time);
}

}  // namespace engine

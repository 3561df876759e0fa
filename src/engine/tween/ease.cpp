#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace engine {
namespace {

// Each family is given by its "in" form; the "out" and "in-out" forms are mirror images of that.
using Curve = float (*)(float);

float Sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

template <int Exponent>
float Power(float t) {
    return std::pow(t, static_cast<float>(Exponent));
}

float Exponential(float t) {
    return std::exp2(10 * (t - 1));
}

float Circular(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float Elastic(float t) {
    constexpr float kPeriod = 0.3f;
    return Exponential(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

float Back(float t) {
    constexpr float kTenPercentOvershoot = 1.70158f;
    return t * t * ((kTenPercentOvershoot + 1) * t - kTenPercentOvershoot);
}

/// Parabolic arcs, each twice as wide and four times as high as the one before. The last ends at its top.
float Bounce(float t) {
    constexpr float kTotalWidth = 2.75f;
    float x = t * kTotalWidth;
    float width = 0.25f;
    while (x > width) {
        x -= width;
        width *= 2;
    }
    return x * (width - x);
}

/// There, back and there again.
float Flashing(float t) {
    const float strokes = t * 3;
    return 1 - std::abs(std::fmod(strokes, 2.0f) - 1);
}

constexpr Curve kFamilies[] = {Sine,        Power<2>, Power<3>, Power<4>, Power<5>,
                               Exponential, Circular, Elastic,  Back,     Bounce};
constexpr int kFormsInFamily = 3;

float InForm(int form, Curve in, float t) {
    if (form == 0) {
        return in(t);
    }
    if (form == 1) {
        return 1 - in(1 - t);
    }
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float Evaluate(Ease ease, float time) {
    if (!(time > 0)) {
        return 0;
    }
    if (time >= 1) {
        return 1;
    }
    const auto steps_from = [ease](Ease first) { return static_cast<int>(ease) - static_cast<int>(first); };
    if (ease >= Ease::InSine && ease <= Ease::InOutBounce) {
        const int index = steps_from(Ease::InSine);
        return InForm(index % kFormsInFamily, kFamilies[index / kFormsInFamily], time);
    }
    if (ease >= Ease::InFlash && ease <= Ease::InOutFlash) {
        return InForm(steps_from(Ease::InFlash), Power<2>, Flashing(time));
    }
    if (ease == Ease::Flash) {
        return Flashing(time);
    }
    return ease == Ease::Linear ? time : Evaluate(Ease::OutQuad, time);
}

}  // namespace engine

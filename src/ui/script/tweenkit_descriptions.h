#pragma once

#include "engine/math/vector.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace engine {
template <class T>
class Type;
}

namespace Common {

enum class eTweenkitTransformType { eLocal = 0, eWorld = 1, eBlendLocal = 2, eBlendWorld = 3 };

/// What every step of a tween builder carries: its timing, its target and the space it plays in.
struct TweenkitStep {
    /// Describes these fields for any step that derives from this one.
    template <class Step>
    static void DescribeStep(engine::Type<Step>& type);

    float delay = 0;
    float duration = 1;
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::Vector3 value{0, 0, 0};
    eTweenkitTransformType transformType = eTweenkitTransformType::eLocal;
    /// The duration is a speed.
    bool speedBased = false;
};

/// A rotation that a tween builder plays: to `value` degrees, or by it for the blending kinds.
struct TweenkitRotation : TweenkitStep {
    static void Describe(engine::Type<TweenkitRotation>& type);

    engine::RotateMode optionalRotationMode = engine::RotateMode::Shortest;
};

/// A scale that a tween builder plays.
struct TweenkitScale : TweenkitStep {
    static void Describe(engine::Type<TweenkitScale>& type);
};

/// A move that a tween builder plays.
struct TweenkitMove : TweenkitStep {
    static void Describe(engine::Type<TweenkitMove>& type);
};

}  // namespace Common

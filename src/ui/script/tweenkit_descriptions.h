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

/// A rotation that a tween builder plays: to `value` degrees, or by it for the blending kinds.
struct TweenkitRotation {
    static void Describe(engine::Type<TweenkitRotation>& type);

    float delay = 0;
    float duration = 1;
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::RotateMode optionalRotationMode = engine::RotateMode::Shortest;
    engine::Vector3 value{0, 0, 0};
    eTweenkitTransformType transformType = eTweenkitTransformType::eLocal;
    /// The duration is a speed.
    bool speedBased = false;
};

/// A scale that a tween builder plays.
struct TweenkitScale {
    static void Describe(engine::Type<TweenkitScale>& type);

    float delay = 0;
    float duration = 1;
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::Vector3 value{0, 0, 0};
    eTweenkitTransformType transformType = eTweenkitTransformType::eLocal;
    bool speedBased = false;
};

/// A move that a tween builder plays.
struct TweenkitMove {
    static void Describe(engine::Type<TweenkitMove>& type);

    float delay = 0;
    float duration = 1;
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::Vector3 value{0, 0, 0};
    eTweenkitTransformType transformType = eTweenkitTransformType::eLocal;
    bool speedBased = false;
};

}  // namespace Common

#pragma once

#include <cstdint>

namespace engine {

template <class T>
class Type;

/// Every mode leaves an alpha in the target that is fit for showing it in the UI.
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
enum class Comparison { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
/// Front faces wind clockwise.
enum class CullMode { None, Back, Front };
enum class StencilOperation { Keep, Zero, Replace, Increment, Decrement };

/// A pixel is drawn when `reference` stands in the relation `test` to the stored value.
struct StencilState {
    static void Describe(Type<StencilState>& type);

    Comparison test = Comparison::Always;
    std::uint8_t reference = 0;
    /// What happens to the stored value where a pixel is drawn.
    StencilOperation on_pass = StencilOperation::Keep;

    friend bool operator==(const StencilState&, const StencilState&) = default;
};

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    Comparison depth_test = Comparison::LessEqual;
    bool depth_write = true;
    /// Pulls the surface slightly towards the camera, for decals.
    bool depth_bias = false;
    bool color_write = true;
    StencilState stencil;

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

/// Lower queues draw first.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kOpaque = 2000;
inline constexpr int kCutout = 2450;
/// Everything above this queue is drawn after everything up to it, and from back to front.
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

}  // namespace engine

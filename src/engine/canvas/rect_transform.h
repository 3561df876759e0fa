#pragma once

#include <array>
#include <optional>

#include "engine/math/shapes.h"
#include "engine/scene/transform.h"

namespace engine {

class Camera;

enum class RectAxis { Horizontal, Vertical };

/// The number of a vector's component along that axis.
constexpr int IndexOf(RectAxis axis) {
    return axis == RectAxis::Horizontal ? 0 : 1;
}

/// Where content sits in a box. The numbers are stored in data and passed by scripts.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The share of the spare room that lies left of the content (x) and above it (y).
Vector2 LeadingShare(Alignment alignment);

/// The usual pairs of anchors. The edges stretch along that side of the parent, the bands across its middle.
enum class AnchorPreset {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    TopEdge,
    BottomEdge,
    LeftEdge,
    RightEdge,
    HorizontalBand,
    VerticalBand,
    Fill,
};

/// A transform with a rectangle, which hangs in its parent's rectangle by two anchors. The local and the
/// anchored position are two views of one state, and every read is current, also on an inactive node.
class RectTransform final : public Transform {
public:
    /// Bottom left, top left, top right, bottom right.
    using Corners = std::array<Vector3, 4>;

    static void Describe(Type<RectTransform>& type);

    /// Null for a node with a plain transform.
    static RectTransform* Of(const Node& node);
    RectTransform* ParentRect() const;

    // Fractions of the parent's rectangle, and for the pivot of this one, with y up. Writing them keeps the
    // anchored position and the size delta.
    Vector2 AnchorMin() const { return m_anchor_min; }
    Vector2 AnchorMax() const { return m_anchor_max; }
    Vector2 Pivot() const { return m_pivot; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, m_anchor_max); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(m_anchor_min, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    /// Also puts the pivot at the anchors' middle, and makes the size delta 0 along a stretched axis.
    void ApplyPreset(AnchorPreset preset);

    /// From the anchors to the pivot. The third component is the local z.
    Vector2 AnchoredPosition() const { return m_anchored_position; }
    Vector3 AnchoredPosition3D() const { return {m_anchored_position, LocalPosition().z}; }
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPosition3D(Vector3 position);

    /// How much larger the rectangle is than the span of its anchors.
    Vector2 SizeDelta() const { return m_size_delta; }
    void SetSizeDelta(Vector2 delta);

    /// From each anchor to its corner of the rectangle.
    Vector2 OffsetMin() const { return m_anchored_position - m_size_delta * m_pivot; }
    Vector2 OffsetMax() const { return OffsetMin() + m_size_delta; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// In local space: the pivot is the origin.
    const Rect& GetRect() const { return m_rect; }
    Vector2 Size() const { return m_rect.Size(); }
    /// Both keep the anchors.
    void SetSize(Vector2 size);
    void SetSize(RectAxis axis, float size);

    Corners LocalCorners() const;
    Corners WorldCorners() const;

    // Screen points are pixels from the bottom left. Without a camera, world x and y are such pixels.

    /// Where the point meets the rectangle's plane; none when that is seen edge on or is scaled to nothing.
    std::optional<Vector2> ScreenToLocalPoint(Vector2 point, Handle<Camera> camera) const;
    std::optional<Vector3> ScreenToWorldPoint(Vector2 point, Handle<Camera> camera) const;
    bool ContainsScreenPoint(Vector2 point, Handle<Camera> camera) const;
    static Vector2 WorldToScreenPoint(Vector3 point, Handle<Camera> camera);

    /// Whether a layout controller, or a layout group, runs on the node, which every change of a layout asks.
    bool HasRunningLayoutController() const { return m_running_layout_controllers > 0; }
    bool HasRunningLayoutGroup() const { return m_running_layout_groups > 0; }

private:
    friend class LayoutController;

    void DidSetLocalPosition() override;
    void DidReparent(Placement placement) override;
    void DidChangeParent() override;
    void DidChangeChildren() override;

    Rect ParentArea() const;
    Vector2 AnchorSpan() const;
    /// The local position at an anchored position of 0.
    Vector2 AnchorPoint() const;
    void Resolve();
    void AnnounceResize();

    Vector2 m_anchor_min{0.5f};
    Vector2 m_anchor_max{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_anchored_position;
    Vector2 m_size_delta{100};
    Rect m_rect{-50, -50, 100, 100};
    /// Kept by the controllers as they start and stop running.
    int m_running_layout_controllers = 0;
    int m_running_layout_groups = 0;
};

}  // namespace engine

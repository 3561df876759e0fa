/*
 * Keeps a rectangle placed within its parent's rectangle. Most setters store their inputs and end
 * in Resolve, which derives the local position and m_rect from the anchors, the pivot, the
 * anchored position and the size delta. When m_rect changes, AnnounceResize resolves the child
 * rectangles, so a resize travels down the tree before this node's UI components and its layout
 * hear of it. DidSetLocalPosition goes the other way, from a local position back to the anchored
 * one.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/base/error.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout.h"
#include "engine/math/scalar.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// The lower anchor and then the upper one, in the order of AnchorPreset.
constexpr auto kPresetAnchors = std::to_array<Vector4>({
    {0, 1, 0, 1},
    {0.5f, 1, 0.5f, 1},
    {1, 1, 1, 1},
    {0, 0.5f, 0, 0.5f},
    {0.5f, 0.5f, 0.5f, 0.5f},
    {1, 0.5f, 1, 0.5f},
    {0, 0, 0, 0},
    {0.5f, 0, 0.5f, 0},
    {1, 0, 1, 0},
    {0, 1, 1, 1},
    {0, 0, 1, 0},
    {0, 0, 0, 1},
    {1, 0, 1, 1},
    {0, 0.5f, 1, 0.5f},
    {0.5f, 0, 0.5f, 1},
    {0, 0, 1, 1},
});

/// Describes a field that only spells other fields more briefly, so that a clone has nothing to copy.
template <class V>
void DescribeShorthand(Type<RectTransform>& type, std::string_view name, void (*apply)(RectTransform&, V)) {
    type.Property(
        name, [](RectTransform&) { return std::optional<V>(); },
        [apply](RectTransform& rect, std::optional<V> value) {
            if (value) {
                apply(rect, *value);
            }
        });
}

}  // namespace

Vector2 LeadingShare(Alignment alignment) {
    // The clamp keeps a stray stored number within the nine cells. MiddleRight is 5, so column 2
    // and row 1 give (1, 0.5): all the spare room on the left and half of it above.
    const int number = Clamp(static_cast<int>(alignment), 0, static_cast<int>(Alignment::LowerRight));
    return Vector2(number % 3, number / 3) * 0.5f;
}

REGISTER_CLASS(RectTransform, Transform);

void RectTransform::Describe(Type<RectTransform>& type) {
    DescribeShorthand<AnchorPreset>(
        type, "anchor", [](RectTransform& rect, AnchorPreset preset) { rect.ApplyPreset(preset); });
    type.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin, Scripted("AnchorMin"))
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax, Scripted("AnchorMax"))
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot, Scripted("Pivot"))
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                  Scripted("AnchoredPosition"))
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, Scripted("SizeDelta"))
        .Method("SetAnchoredPosition", &RectTransform::SetAnchoredPosition)
        .Method("SetSizeDelta", &RectTransform::SetSizeDelta);
    // The margins run left, bottom, right, top and point inwards, hence the two signs. Margins of
    // 10, 20, 30, 40 give offsets (10, 20) and (-30, -40), a size delta of (-40, -60).
    DescribeShorthand<Vector4>(type, "margins", [](RectTransform& rect, Vector4 margins) {
        rect.SetOffsets({margins.x, margins.y}, {-margins.z, -margins.w});
    });
}

RectTransform* RectTransform::Of(const Node& node) {
    return dynamic_cast<RectTransform*>(&node.GetTransform());
}

RectTransform* RectTransform::ParentRect() const {
    // The parent's transform is kept at hand: a plate moved each frame need not load its node for it.
    return dynamic_cast<RectTransform*>(ParentTransform());
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors are stored before the one Resolve, so that children and listeners do not meet a
    // half-changed pair.
    m_anchor_min = min;
    m_anchor_max = max;
    Resolve();
}

void RectTransform::SetPivot(Vector2 pivot) {
    m_pivot = pivot;
    Resolve();
}

void RectTransform::ApplyPreset(AnchorPreset preset) {
    const Vector4 anchors = At(kPresetAnchors, static_cast<int>(preset));
    m_anchor_min = {anchors.x, anchors.y};
    m_anchor_max = {anchors.z, anchors.w};
    m_pivot = (m_anchor_min + m_anchor_max) * 0.5f;
    // The comparison picks per axis: the size delta stays where the anchors coincide and becomes 0
    // where they differ. TopEdge turns (100, 30) into (0, 30), as wide as the parent and 30 high.
    m_size_delta = glm::mix(Vector2(0), m_size_delta, glm::equal(m_anchor_min, m_anchor_max));
    Resolve();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    m_anchored_position = position;
    Resolve();
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    // The z must be stored first, because Resolve takes it from the local position. The old x and
    // y are merely carried along until Resolve replaces them.
    StoreLocalPosition({Vector2(LocalPosition()), position.z});
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    m_size_delta = delta;
    Resolve();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The inverse of OffsetMin and OffsetMax. With a pivot of 0.5, offsets (10, 20) and (110, 60)
    // give a size delta of (100, 40) and an anchored position of (60, 40).
    m_size_delta = max - min;
    m_anchored_position = min + m_size_delta * m_pivot;
    Resolve();
}

void RectTransform::SetSize(Vector2 size) {
    // What is kept is the difference from the span, so between stretched anchors the size still
    // follows later changes of the parent.
    SetSizeDelta(size - AnchorSpan());
}

void RectTransform::SetSize(RectAxis axis, float size) {
    m_size_delta[IndexOf(axis)] = size - AnchorSpan()[IndexOf(axis)];
    Resolve();
}

RectTransform::Corners RectTransform::LocalCorners() const {
    const Vector2 min = m_rect.Min();
    const Vector2 max = m_rect.Max();
    return {Vector3(min, 0), Vector3(min.x, max.y, 0), Vector3(max, 0), Vector3(max.x, min.y, 0)};
}

RectTransform::Corners RectTransform::WorldCorners() const {
    Corners corners = LocalCorners();
    for (Vector3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

std::optional<Vector2> RectTransform::ScreenToLocalPoint(Vector2 point, Handle<Camera> camera) const {
    const Ray ray = camera ? camera->ScreenPointToRay(point) : Ray{Vector3(point, 0), kForward};

    // Solved against the plane's two axes alone, so that a z scale of 0 does no harm.
    const Matrix4& matrix = LocalToWorld();
    // Cramer's rule for the point where the ray meets origin + x * column 0 + y * column 1. Each
    // cross product is perpendicular to the ray and to the other axis, so a dot product with it
    // leaves one unknown. Both unknowns share the determinant.
    const Vector3 across_x = glm::cross(Vector3(matrix[1]), ray.direction);
    const Vector3 across_y = glm::cross(ray.direction, Vector3(matrix[0]));
    const float determinant = glm::dot(Vector3(matrix[0]), across_x);
    // Rejects zero and subnormal values as well as infinity and NaN, so the division below has a
    // usable divisor.
    if (!std::isnormal(determinant)) {
        return std::nullopt;
    }
    const Vector3 offset = ray.origin - Vector3(matrix[3]);
    return Vector2(glm::dot(offset, across_x), glm::dot(offset, across_y)) / determinant;
}

std::optional<Vector3> RectTransform::ScreenToWorldPoint(Vector2 point, Handle<Camera> camera) const {
    const std::optional<Vector2> local = ScreenToLocalPoint(point, camera);
    return local ? std::optional(TransformPoint({*local, 0})) : std::nullopt;
}

bool RectTransform::ContainsScreenPoint(Vector2 point, Handle<Camera> camera) const {
    const std::optional<Vector2> local = ScreenToLocalPoint(point, camera);
    return local && m_rect.Contains(*local);
}

Vector2 RectTransform::WorldToScreenPoint(Vector3 point, Handle<Camera> camera) {
    return camera ? camera->WorldToScreenPoint(point) : point;
}

void RectTransform::DidSetLocalPosition() {
    // Resolve's position formula solved for the anchored position. The size does not depend on the
    // position, so m_rect stands and no one needs telling.
    m_anchored_position = Vector2(LocalPosition()) - AnchorPoint();
}

void RectTransform::DidReparent(Placement /*placement*/) {
    Resolve();
}

void RectTransform::DidChangeParent() {
    // The parent may also be the same node with a new kind of transform.
    Resolve();
}

void RectTransform::DidChangeChildren() {
    if (GetNode().ActiveInHierarchy()) {
        Canvas::InvalidateOrder(GetNode());
    }
}

Rect RectTransform::ParentArea() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->m_rect : Rect();
}

Vector2 RectTransform::AnchorSpan() const {
    return ParentArea().Size() * (m_anchor_max - m_anchor_min);
}

Vector2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentArea();
    // The parent's minimum is measured from the parent's pivot, which puts the result in the space
    // of the local position. In a parent from -100 to 100, anchors 0 and 1 with a pivot of 0.5
    // give 0.
    return parent.Min() + parent.Size() * (m_anchor_min + (m_anchor_max - m_anchor_min) * m_pivot);
}

void RectTransform::Resolve() {
    StoreLocalPosition({AnchorPoint() + m_anchored_position, LocalPosition().z});

    const Vector2 size = AnchorSpan() + m_size_delta;
    const Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // The new rectangle is stored before anyone is told, because the children read it through
    // ParentArea. A mere move leaves it equal and ends here; the children's local positions stay
    // right without a visit.
    if (std::exchange(m_rect, rect) != rect) {
        AnnounceResize();
    }
}

void RectTransform::AnnounceResize() {
    for (const Node* child = GetNode().FirstChild(); child; child = child->NextSibling()) {
        if (RectTransform* rect = Of(*child)) {
            rect->Resolve();
        }
    }
    // Comes after the children, so a listener finds their rectangles already resolved. The first
    // component is skipped, and the list must hold at least one.
    for (const auto& component : GetNode().Components().subspan(1)) {
        if (auto* listener = dynamic_cast<UiComponent*>(component.get())) {
            listener->DidResize();
        }
    }
    Layout::MarkDirty(*this);
}

}  // namespace engine

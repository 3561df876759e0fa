/*
 * Takes a page through its turn: BeginTurn fills the page images and hangs two of them in the
 * fold, Curl poses them for a position of the corner, Settle moves the corner to a resting place
 * over time, and EndTurn counts the page and lays the book flat. A drag calls Curl in between,
 * while Flip goes from BeginTurn straight to Settle. The turning flag stays set until the tween
 * completes, so turns cannot overlap.
 */
#include "engine/canvas/controls/book.h"

#include "engine/base/log.h"
#include "engine/canvas/controls/parts.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

// A turning sheet is folded flat along the line halfway between its corner's resting place and where that
// corner is held. Both its sides hang below a mask whose right edge is that line: the front where it always
// lay, and the back mirrored over the line.

namespace engine {
namespace {

Vector2 Turned(Vector2 vector, float degrees) {
    return AngleAxis(degrees, kForward) * Vector3(vector, 0);
}

// A point outside the circle is pulled back to its rim along the line to the center.
Vector2 KeptWithin(Vector2 point, Vector2 center, float radius) {
    return glm::distance(point, center) > radius ? center + Normalized(point - center) * radius : point;
}

// The position is that of the pivot, which is why the pivot is set before it.
void Place(RectTransform& rect, Vector2 pivot, Vector2 size, Vector2 position, float degrees) {
    rect.ApplyPreset(AnchorPreset::Center);
    rect.SetPivot(pivot);
    rect.SetSize(size);
    rect.SetLocalPosition({position, 0});
    rect.SetLocalEulerAngles({0, 0, degrees});
}

void SetShown(Handle<Component> part, bool shown) {
    if (part) {
        part->GetNode().SetActive(shown);
    }
}

void PutLast(const Component& part, const Component& parent) {
    part.GetNode().SetParent(parent.GetNode(), Placement::KeepLocal);
    part.GetNode().SetSiblingIndex(-1);
}

}  // namespace

REGISTER_CLASS(Book, UiComponent);

void Book::Describe(Type<Book>& type) {
    type.Field("currentPage", &Book::currentPage, Scripted().ReadOnly())
        .Field("Left", &Book::Left)
        .Field("Right", &Book::Right)
        .Field("LeftNext", &Book::LeftNext)
        .Field("RightNext", &Book::RightNext)
        .Field("Shadow", &Book::Shadow)
        .Field("ShadowLTR", &Book::ShadowLTR)
        .Field("pages", &Book::m_pages)
        .Field("pageCount", &Book::m_page_count)
        .Field("flipSeconds", &Book::m_flip_seconds)
        .Field("fold", &Book::m_fold)
        .Method("Flip", &Book::Flip);
}

int Book::PageCount() const {
    return std::max(m_page_count, static_cast<int>(m_pages.size()));
}

void Book::Flip(FlipMode direction) {
    if (BeginTurn(direction)) {
        Settle(true);
    }
}

void Book::OnBeginDrag(EventData& event) {
    // The side is chosen by where the press began, as the pointer may have moved on before the
    // drag starts.
    const auto point = GetRectTransform().ScreenToLocalPoint(event.press_position, event.press_hit.camera);
    if (!point || !event.IsPrimary()) {
        return;
    }
    const bool on_right = point->x >= GetRectTransform().GetRect().Center().x;
    if (BeginTurn(on_right ? FlipMode::RightToLeft : FlipMode::LeftToRight)) {
        // Kept only if a turn began, so that the drag and release of any other pointer are
        // ignored.
        m_pointer_id = event.pointer_id;
    }
}

void Book::OnDrag(EventData& event) {
    const auto point = GetRectTransform().ScreenToLocalPoint(event.position, event.press_hit.camera);
    if (point && m_pointer_id == event.pointer_id) {
        Curl(*point);
    }
}

void Book::OnEndDrag(EventData& event) {
    if (m_pointer_id == event.pointer_id) {
        m_pointer_id.reset();
        // The nearer resting place wins, and a tie lets the page fall back.
        Settle(glm::distance(m_corner, CornerAtRest(true)) < glm::distance(m_corner, CornerAtRest(false)));
    }
}

void Book::DidWake() {
    ShowFlat();
}

void Book::DidDisable() {
    // A disabled book may get no end of the drag, so a held page is let go here and falls back.
    if (std::exchange(m_pointer_id, std::nullopt)) {
        Settle(false);
    }
}

Vector2 Book::CornerAtRest(bool turned) const {
    const Rect& area = GetRectTransform().GetRect();
    // Going forward the corner rests at the right before the turn and at the left after it; going
    // backward it is the other way round.
    return {IsForward() != turned ? area.Max().x : area.x, area.y};
}

bool Book::BeginTurn(FlipMode direction) {
    const bool has_page = direction == FlipMode::RightToLeft ? currentPage < PageCount() : currentPage > 0;
    if (m_turning || !has_page || !IsActiveAndEnabled()) {
        return false;
    }
    mode = direction;
    // With currentPage at 4, going forward turns the sheet of pages 4 and 5 and bares 3 and 6.
    // Going backward turns the sheet of 2 and 3 and bares 1 and 4.
    const int left_page = IsForward() ? currentPage : currentPage - 2;
    ShowPage(*LeftNext, left_page - 1);
    ShowPage(*Left, left_page);
    ShowPage(*Right, left_page + 1);
    ShowPage(*RightNext, left_page + 2);

    MakeFold();
    // The front goes in first and the back after it, so that the back is drawn over the front.
    for (const Handle<Image>& side : {IsForward() ? Left : Right, IsForward() ? Right : Left}) {
        PutLast(*side, *m_fold);
        // Keeps what hangs below the page, the shadow included, within its outline.
        side->GetNode().GetOrAddComponent<Mask>();
        SetShown(side, true);
    }
    // Set before the hook, so that a Flip called from there is refused.
    m_turning = true;
    // A hook's error must not leave the book stuck in its turn.
    Guarded([this] { PageTurnStart(); });

    if (const Handle<Image> shadow = IsForward() ? Shadow : ShadowLTR) {
        PutLast(*shadow, IsForward() ? *Right : *Left);
        SetShown(shadow, true);
    }
    // Poses the parts at rest at once, so that they do not show in the pose of the last turn.
    Curl(CornerAtRest(false));
    return true;
}

void Book::Settle(bool turned) {
    constexpr float kLift = 0.2f;
    const Vector2 from = m_corner;
    const Vector2 to = CornerAtRest(turned);
    const auto follow = [this, from, to](float share) {
        // The lift is zero at both ends and greatest halfway: a corner with 1000 units to cross
        // rises by 200.
        const float lift = std::sin(share * kPi) * std::abs(to.x - from.x) * kLift;
        Curl(Lerp(from, to, share) + Vector2(0, lift));
    };
    Tweens::Between(this, 0, 1, m_flip_seconds, follow).SetUnscaled().OnComplete([this, turned] {
        EndTurn(turned);
    });
}

void Book::EndTurn(bool turned) {
    // All state is settled before the hooks run, so that one of them may start the next turn.
    m_turning = false;
    if (turned) {
        currentPage += IsForward() ? 2 : -2;
    }
    ShowFlat();
    turned ? PageTurnEnd() : PageUnTurn();
}

void Book::MakeFold() {
    // Built once and then used again for later turns; one set through the field is taken as it is.
    if (!m_fold) {
        m_fold = AddPart(*this, "Fold", AnchorPreset::Center);
        m_fold->GetNode().AddComponent<Image>()->SetRaycastTarget(false);
        m_fold->GetNode().AddComponent<Mask>()->SetShowsGraphic(false);
    }
    SetShown(m_fold, true);
}

void Book::ShowFlat() {
    for (const Handle<Image>& part : {Left, Right, Shadow, ShadowLTR}) {
        SetShown(part, false);
    }
    SetShown(m_fold, false);
    if (LeftNext && RightNext) {
        ShowPage(*LeftNext, currentPage - 1);
        ShowPage(*RightNext, currentPage);
    }
}

void Book::ShowPage(Image& image, int page) const {
    // Pages without a sprite get a null override, such as page -1 beside the first page, or those
    // that only the authored count provides.
    image.SetOverrideSprite(page >= 0 && page < std::ssize(m_pages) ? m_pages[page] : nullptr);
}

void Book::Curl(Vector2 corner) {
    const Rect& area = GetRectTransform().GetRect();
    const Vector2 page_size{area.width / 2, area.height};
    const float diagonal = glm::length(page_size);
    const float spine = area.Center().x;
    // The sheet is bound at both ends of the spine, and does not stretch.
    m_corner = KeptWithin(KeptWithin(corner, {spine, area.y}, page_size.x), {spine, area.Max().y}, diagonal);

    const Vector2 rest = CornerAtRest(false);
    // At rest the two points coincide and their difference has no direction, so it points straight
    // away from the spine instead: 0 degrees going forward, 180 going backward.
    const Vector2 outward = NearlyEqual(rest, m_corner) ? Vector2(rest.x - spine, 0) : rest - m_corner;
    const float degrees = std::atan2(outward.y, outward.x) * kRadiansToDegrees;
    const Vector2 on_fold = (rest + m_corner) / 2.0f;
    // In a book of 800x600 centered on the origin, a corner held at (-200, -300) rests at (400,
    // -300), so the fold stands upright at x = 100. The mask is large enough that only its right
    // edge can cut the sheet.
    Place(*m_fold, {1, 0.5f}, Vector2(2, 4) * diagonal, on_fold, degrees);

    // Undoes the fold's position and rotation, so that the front stays where it lay in the book.
    const Vector2 front_center = Turned(Vector2((spine + rest.x) / 2, area.Center().y) - on_fold, -degrees);
    // Mirroring in the fold's space flips x and the sign of the angle. In the example above the
    // front is at (100, 300) and the back at (-100, 300), which puts the back's center at the
    // book's origin.
    const Vector2 back_center{-front_center.x, front_center.y};
    RectTransform& back = (IsForward() ? Right : Left)->GetRectTransform();
    Place((IsForward() ? Left : Right)->GetRectTransform(), Vector2(0.5f), page_size, front_center, -degrees);
    Place(back, Vector2(0.5f), page_size, back_center, degrees);
    // Comes after the back is placed, since it reads the back's size.
    PlaceShadow(back, back_center, degrees);
}

void Book::PlaceShadow(RectTransform& back, Vector2 back_center, float fold_degrees) const {
    const Handle<Image> shadow = IsForward() ? Shadow : ShadowLTR;
    if (!shadow) {
        return;
    }
    RectTransform& rect = shadow->GetRectTransform();
    // The width stays as authored; twice the page's diagonal is long enough to span the page at
    // any angle.
    const Vector2 size{rect.Size().x, 2 * glm::length(back.Size())};
    // The fold's origin as seen from the back, on which the shadow's edge is to lie.
    const Vector2 position = Turned(-back_center, -fold_degrees);
    // Taking the fold's angle away lines the shadow up with the fold. Going backward the fold
    // itself is turned by about 180 degrees, so another 180 keeps the shadow upright, and its left
    // edge as pivot still lays it over the sheet.
    Place(rect, {IsForward() ? 1 : 0, 0.5f}, size, position, (IsForward() ? 0.0f : 180.0f) - fold_degrees);
}

}  // namespace engine

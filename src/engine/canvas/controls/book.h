#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/ui_component.h"

namespace engine {

class Image;
class Sprite;

/// The way in which a page goes over. Right to left is forward.
enum class FlipMode { RightToLeft, LeftToRight };

/// An open book that fills its rectangle, whose pages curl from the bottom corner when dragged. Whatever is
/// below a page's image curls with it.
class Book : public UiComponent, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void Describe(Type<Book>& type);

    /// The authored count or that of the page sprites, whichever is greater.
    virtual int PageCount() const;
    /// Turns a page without a drag. Does nothing during a turn, or when there is no page left.
    void Flip(FlipMode direction);

    void OnBeginDrag(EventData& event) override;
    void OnDrag(EventData& event) override;
    void OnEndDrag(EventData& event) override;

    /// The page on the right; the one before it is on the left.
    int currentPage = 0;
    FlipMode mode = FlipMode::RightToLeft;
    /// The two sides of the sheet that is turning: Left has the lower page number.
    Handle<Image> Left;
    Handle<Image> Right;
    /// The pages that lie flat.
    Handle<Image> LeftNext;
    Handle<Image> RightNext;
    /// Laid along the fold, the first with its right edge and the second with its left. Both are optional.
    Handle<Image> Shadow;
    Handle<Image> ShadowLTR;

protected:
    /// After `mode` is set.
    virtual void PageTurnStart() {}
    /// After `currentPage` has moved by two.
    virtual void PageTurnEnd() {}
    /// The page fell back.
    virtual void PageUnTurn() {}

    void DidWake() override;
    void DidDisable() override;

private:
    bool IsForward() const { return mode == FlipMode::RightToLeft; }
    /// The outer bottom corner of the page that turns, before the turn or after it.
    Vector2 CornerAtRest(bool turned) const;
    bool BeginTurn(FlipMode direction);
    void Settle(bool turned);
    void EndTurn(bool turned);
    void MakeFold();
    void ShowFlat();
    void ShowPage(Image& image, int page) const;
    void Curl(Vector2 corner);
    void PlaceShadow(RectTransform& back, Vector2 back_center, float fold_degrees) const;

    std::vector<Shared<Sprite>> m_pages;
    int m_page_count = 0;
    float m_flip_seconds = 0.3f;
    /// Masks away what lies beyond the fold.
    Handle<RectTransform> m_fold;
    Vector2 m_corner;
    bool m_turning = false;
    std::optional<int> m_pointer_id;
};

}  // namespace engine

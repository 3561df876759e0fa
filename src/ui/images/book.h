#pragma once

#include <vector>

#include "engine/canvas/controls/book.h"

namespace CSGUI {

/// A book whose pages are objects: while a page turns, the page objects lie on the book's page images and
/// curl with them; the rest wait under PageContainer.
class CSGUIBook : public engine::Book {
public:
    static void Describe(engine::Type<CSGUIBook>& type);

    engine::FlipMode FileMode() const { return mode; }
    void TurnPageLeftToRight(bool turning);
    void TurnPageRightToLeft(bool turning);

    engine::Handle<engine::Transform> PageContainer;
    engine::Handle<engine::Node> LeftContent;
    engine::Handle<engine::Node> RightContent;
    engine::Handle<engine::Node> LeftNextContent;
    engine::Handle<engine::Node> RightNextContent;
    std::vector<engine::Handle<engine::Node>> PageItems;

protected:
    void PageTurnStart() override;
    void PageTurnEnd() override;
    void PageUnTurn() override;

private:
    engine::Handle<engine::Node> Page(int index) const;
    void Park(engine::Handle<engine::Node>& content);
    static void Lay(const engine::Handle<engine::Node>& content, const engine::Handle<engine::Image>& image);
    void ParkAll();
};

}  // namespace CSGUI

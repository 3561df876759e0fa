/*
 * Moves page objects between a waiting container and the four page images of a turning book. The
 * start of a turn picks four neighbouring pages around currentPage and lays them on the images.
 * The end, or a turn that falls back, lays the two pages left in view on the Next images and parks
 * the other two. The four content slots remember what is laid out, so the next turn can park it
 * first.
 */
#include "ui/images/book.h"

#include "engine/canvas/graphics/image.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIBook, engine::Book);

void CSGUIBook::Describe(engine::Type<CSGUIBook>& type) {
    type.Field("PageContainer", &CSGUIBook::PageContainer).Field("PageItems", &CSGUIBook::PageItems);
}

// An index outside the book gives null, which leaves that side empty: at currentPage 0, a forward
// turn asks for page -1.
engine::Handle<engine::Node> CSGUIBook::Page(int index) const {
    return index >= 0 && index < static_cast<int>(PageItems.size())
               ? PageItems[static_cast<std::size_t>(index)]
               : nullptr;
}

// Takes the slot by reference and clears it, so a parked page is not moved again through that
// slot.
void CSGUIBook::Park(engine::Handle<engine::Node>& content) {
    if (content) {
        content->SetParent(&PageContainer->GetNode(), engine::Placement::KeepLocal);
    }
    content = nullptr;
}

void CSGUIBook::Lay(const engine::Handle<engine::Node>& content, const engine::Handle<engine::Image>& image) {
    if (content && image) {
        content->SetParent(&image->GetNode(), engine::Placement::KeepLocal);
    }
}

void CSGUIBook::ParkAll() {
    Park(LeftContent);
    Park(RightContent);
    Park(LeftNextContent);
    Park(RightNextContent);
}

void CSGUIBook::TurnPageRightToLeft(bool turning) {
    // Must come before the slots are overwritten, or pages from the last turn would stay on the
    // images with no slot pointing to them.
    ParkAll();
    // With currentPage 4, the slots get pages 3, 4, 5 and 6: the open spread is 3 and 4, and the
    // next one is 5 and 6.
    LeftNextContent = Page(currentPage - 1);
    LeftContent = Page(currentPage);
    RightContent = Page(currentPage + 1);
    RightNextContent = Page(currentPage + 2);
    if (turning) {
        Lay(LeftContent, Left);
        Lay(RightContent, Right);
    }
    Lay(LeftNextContent, LeftNext);
    Lay(RightNextContent, RightNext);
}

void CSGUIBook::TurnPageLeftToRight(bool turning) {
    ParkAll();
    // With currentPage 4, the slots get pages 1, 2, 3 and 4, so the spread being uncovered is 1
    // and 2.
    LeftNextContent = Page(currentPage - 3);
    LeftContent = Page(currentPage - 2);
    RightContent = Page(currentPage - 1);
    RightNextContent = Page(currentPage);
    if (turning) {
        Lay(LeftContent, Left);
        Lay(RightContent, Right);
    }
    Lay(LeftNextContent, LeftNext);
    Lay(RightNextContent, RightNext);
}

void CSGUIBook::PageTurnStart() {
    if (mode == engine::FlipMode::LeftToRight) {
        TurnPageLeftToRight(true);
    } else {
        TurnPageRightToLeft(true);
    }
}

void CSGUIBook::PageTurnEnd() {
    if (mode == engine::FlipMode::LeftToRight) {
        Lay(LeftNextContent, LeftNext);
        // The back of the turned sheet becomes the right page: from spread 3 and 4, pages 1 and 2
        // remain.
        Lay(LeftContent, RightNext);
        Park(RightContent);
        Park(RightNextContent);
    } else {
        Lay(RightContent, LeftNext);
        Lay(RightNextContent, RightNext);
        Park(LeftContent);
        Park(LeftNextContent);
    }
}

// Restores the spread from before the turn, so it keeps the pair that PageTurnEnd would park. A
// forward turn from 3 and 4 puts 3 on LeftNext and 4 on RightNext.
void CSGUIBook::PageUnTurn() {
    if (mode == engine::FlipMode::LeftToRight) {
        Park(LeftContent);
        Park(LeftNextContent);
        Lay(RightContent, LeftNext);
        Lay(RightNextContent, RightNext);
    } else {
        Park(RightContent);
        Park(RightNextContent);
        Lay(LeftContent, RightNext);
        Lay(LeftNextContent, LeftNext);
    }
}

}  // namespace CSGUI

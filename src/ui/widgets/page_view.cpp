/*
 * Builds a paged scroller with its page marks, and adds a text setter and a vertical colour
 * gradient. InitPage has to come before a layout call, since the page limit starts at 0 and no
 * page is made beyond it. When a drag ends, the nearest page becomes current, listeners are told,
 * a further page may be made, and FrameStep glides towards the stored target. PageViewMark follows
 * along through the OnPageChanged callback.
 */
#include "ui/widgets/page_view.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/mesh_builder.h"
#include "engine/canvas/text/text.h"
#include "engine/math/scalar.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(PageView, engine::Component);
REGISTER_CLASS(PageViewMark, engine::Component);
REGISTER_CLASS(SliderText, engine::Component);
REGISTER_CLASS(Gradient, engine::MeshEffect);

namespace {

/// Active, under `parent` at its origin with unit scale.
void Settle(engine::Node& copy, engine::Handle<engine::Node> parent) {
    copy.SetActive(true);
    copy.SetParent(parent);
    // Scale and position are set after the move, so they count relative to the new parent.
    copy.GetTransform().SetLocalScale({1, 1, 1});
    copy.GetTransform().SetLocalPosition({0, 0, 0});
}

}  // namespace

void PageView::Describe(engine::Type<PageView>& type) {
    type.Field("delay", &PageView::delay).Field("smooting", &PageView::smooting);
}

void PageView::DidStart() {
    rect = GetNode().GetComponent<engine::ScrollRect>();
    startime = engine::Time::Now();
}

void PageView::InitPage(engine::Handle<engine::Node> page, int maxPage) {
    defPage = page;
    maxPageNum = maxPage;
}

void PageView::LayoutNorPage() {
    CreateNorPage();
    CreateNorPage();
}

// The cell template and the grid size must be stored before the first page is made, because
// CreateGridPage reads them. CreateItemCall has to be set earlier still to hear of these first
// pages.
void PageView::LayoutGrid(engine::Handle<engine::Node> cell, int rows, int columns) {
    layoutGridItem = true;
    defGrid = cell;
    row = rows;
    column = columns;
    CreateGridPage();
    CreateGridPage();
}

void PageView::CreatePageItem() {
    engine::Node& page_template = engine::Require(defPage);
    const engine::Handle<engine::Node> page = engine::Clone(page_template);
    Settle(*page, page_template.Parent());
    pageList.insert(pageList.begin() + std::min<std::ptrdiff_t>(createPage, std::ssize(pageList)), page);
    createPage += 1;
    UpdatePosList();
}

// Spreads the pages evenly over the scroll range 0 to 1: three pages lie at 0, 0.5 and 1, and a
// single one at 0, which avoids dividing by zero. Each new page therefore moves the positions of
// the pages before it.
void PageView::UpdatePosList() {
    posList.clear();
    for (int i = 0; i < createPage; ++i) {
        posList.push_back(createPage > 1 ? static_cast<float>(i) / static_cast<float>(createPage - 1) : 0);
    }
}

void PageView::CreateNorPage() {
    if (createPage >= maxPageNum) {
        return;
    }
    CreatePageItem();
    if (CreateItemCall) {
        CreateItemCall(pageList.at(static_cast<std::size_t>(createPage - 1)), createPage - 1);
    }
}

void PageView::CreateGridPage() {
    if (createPage >= maxPageNum) {
        return;
    }
    // The page must be in pageList before its cells are made, as GetGridParentByPos looks it up
    // there. This call also raises createPage, so the second page of a 3 x 4 grid fills positions
    // 12 to 23.
    CreatePageItem();
    const int cells = row * column;
    for (int p = (createPage - 1) * cells; p < createPage * cells; ++p) {
        const engine::Handle<engine::Node> cell = engine::Clone(engine::Require(defGrid));
        Settle(*cell, GetGridParentByPos(p));
        gridList.insert(gridList.begin() + std::min<std::ptrdiff_t>(p, std::ssize(gridList)), cell);
        if (CreateItemCall) {
            CreateItemCall(cell, p);
        }
    }
}

// Integer division finds the page: with 12 cells per page, position 13 lies on page 1. A grid
// without cells yields -1 and so the template.
engine::Handle<engine::Node> PageView::GetGridParentByPos(int pos) const {
    const int cells = row * column;
    const int page = cells != 0 ? pos / cells : -1;
    return page >= 0 && page < static_cast<int>(pageList.size()) ? pageList[static_cast<std::size_t>(page)]
                                                                 : defPage;
}

// Reports a change once and then makes the following page if needed. The scroll target is not
// touched here; OnEndDrag sets it.
void PageView::SetPageIndex(int index) {
    if (index == currentPageIndex) {
        return;
    }
    currentPageIndex = index;
    if (OnPageChanged) {
        OnPageChanged(index);
    }
    IsCreatePage();
}

void PageView::IsCreatePage() {
    // True only on the last page made so far; the create calls stop by themselves at maxPageNum.
    if (currentPageIndex + 1 == createPage) {
        if (layoutGridItem) {
            CreateGridPage();
        } else {
            CreateNorPage();
        }
    }
}

void PageView::OnBeginDrag(engine::EventData& /*event*/) {
    isDrag = true;
}

void PageView::OnEndDrag(engine::EventData& /*event*/) {
    const float x = engine::Require(rect).HorizontalPosition();
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(posList.size()); ++i) {
        // The strict comparison keeps the lower page when two are equally near.
        if (std::abs(posList[static_cast<std::size_t>(i)] - x) <
            std::abs(posList[static_cast<std::size_t>(nearest)] - x)) {
            nearest = i;
        }
    }
    if (!posList.empty()) {
        // Must come before the target is read, because it can add a page and respread posList.
        // With two pages, a drag ending at 0.9 picks page 1; a third page then moves that page
        // from 1 to 0.5, and 0.5 is the right target.
        SetPageIndex(nearest);
        targethorizontal = posList[static_cast<std::size_t>(nearest)];
    }
    isDrag = false;
}

void PageView::FrameStep() {
    if (engine::Time::Now() < startime + delay || isDrag || posList.empty() || !rect) {
        return;
    }
    // Covers a share of the remaining distance each frame, 0.02 * 4 = 8 percent at 0.02 seconds,
    // so the glide slows as it nears the page. The clamp stops a long frame from overshooting.
    rect->SetHorizontalPosition(engine::Lerp(rect->HorizontalPosition(), targethorizontal,
                                             engine::Clamp01(engine::Time::Delta() * smooting)));
}

void PageViewMark::Describe(engine::Type<PageViewMark>& type) {
    type.Field("toggleGroup", &PageViewMark::toggleGroup)
        .Field("togglePrefab", &PageViewMark::togglePrefab)
        .Field("pageView", &PageViewMark::pageView)
        .Field("count", &PageViewMark::count);
}

void PageViewMark::DidStart() {
    for (int i = 0; i < count; ++i) {
        toggleList.push_back(CreateToggle());
    }
    // Assigning replaces any callback set on the page view before. The toggles exist by now, so
    // the first report finds them.
    engine::Require(pageView).OnPageChanged =
        PageView::PageCallback(this, &PageViewMark::OnScrollPageChanged);
}

engine::Handle<engine::Toggle> PageViewMark::CreateToggle() {
    const engine::Handle<engine::Toggle> toggle = engine::Clone(engine::Require(togglePrefab));
    Settle(toggle->GetNode(), &engine::Require(toggleGroup).GetNode());
    return toggle;
}

void PageViewMark::OnScrollPageChanged(int currentPageIndex) {
    // Pages beyond the number of toggles change no mark.
    if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(toggleList.size())) {
        engine::Require(toggleList[static_cast<std::size_t>(currentPageIndex)]).SetOn(true);
    }
}

void SliderText::Describe(engine::Type<SliderText>& type) {
    type.Method<float>("SetText", &SliderText::SetText);
}

void SliderText::SetText(float value) {
    engine::Require(GetNode().GetComponent<engine::Text>()).SetText(engine::Format("{0:F2}", value));
}

void Gradient::Describe(engine::Type<Gradient>& type) {
    type.Field("topColor", &Gradient::topColor).Field("bottomColor", &Gradient::bottomColor);
}

// The first pass finds the height range and the second colours by it: between 10 and 30, a vertex
// at 15 has share 0.25, a quarter of the way from bottom to top colour. The colour a vertex had
// before, alpha included, is replaced.
void Gradient::ModifyMesh(engine::MeshBuilder& mesh) {
    if (!GetNode().ActiveInHierarchy() || mesh.VertexCount() == 0) {
        return;
    }
    float lowest = mesh.GetVertex(0).position.y;
    float highest = lowest;
    for (int i = 1; i < mesh.VertexCount(); ++i) {
        lowest = std::min(lowest, mesh.GetVertex(i).position.y);
        highest = std::max(highest, mesh.GetVertex(i).position.y);
    }
    const float height = highest - lowest;
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        engine::Vertex vertex = mesh.GetVertex(i);
        // A flat mesh takes the bottom colour throughout.
        const float share = height > 0 ? (vertex.position.y - lowest) / height : 0;
        vertex.color =
            engine::ToColor32(engine::Lerp(engine::ToColor(bottomColor), engine::ToColor(topColor), share));
        mesh.SetVertex(i, vertex);
    }
}

}  // namespace CSGUI

/*
 * Drives a paged scroll view, its page marks, a slider label and a vertex gradient through small
 * scenes and checks their state. The view starts with two pages and makes the one after the
 * current page as it is reached, up to the count given to InitPage. Normalised page positions
 * therefore change as pages are added: two pages sit at 0 and 1, three at 0, 0.5 and 1.
 */
#include "ui/widgets/page_view.h"

#include <gmock/gmock.h>

#include "../lists/list_fixture.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/mesh_builder.h"
#include "support/engine/frames.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

class Pages : public ListFixture {
protected:
    Pages() {
        m_scroll->SetScrollsHorizontally(true);
        m_scroll->SetScrollsVertically(false);
        m_content->SetSizeDelta({2600, 300});
        m_page = &TopLeftRect("Page", &m_content->GetNode(), {520, 300})->GetNode();
        m_page->SetActive(false);
        m_view->InitPage(m_page, 5);
        support::RunFrames(1);
    }

    // Moves the scroll first, because the view picks its page from the position it finds when the
    // drag ends; the default event supplies no movement.
    void EndDragAt(float position) {
        m_scroll->SetHorizontalPosition(position);
        engine::EventData event;
        m_view->OnBeginDrag(event);
        m_view->OnEndDrag(event);
    }

    engine::Handle<PageView> m_view = m_viewport->GetNode().AddComponent<PageView>();
    engine::Handle<engine::Node> m_page;
    std::vector<int> m_changes;
};

TEST_F(Pages, SnapToTheNearestPageAndMakeTheNextOne) {
    m_view->OnPageChanged = [this](int page) { m_changes.push_back(page); };
    m_view->LayoutNorPage();
    EXPECT_THAT(m_view->posList, ElementsAre(0, 1));

    // 0.6 is nearer to 1 than to 0, so page 1 is chosen. Making the third page then moves page 1
    // to 0.5, and the target must follow.
    EndDragAt(0.6f);
    EXPECT_THAT(m_changes, ElementsAre(1));
    EXPECT_THAT(m_view->posList, ElementsAre(0, 0.5f, 1));
    EXPECT_EQ(m_view->targethorizontal, 0.5f);
    support::RunFor(3);
    EXPECT_NEAR(m_scroll->HorizontalPosition(), 0.5f, 0.01f);

    EndDragAt(0.5f);
    EXPECT_THAT(m_changes, ElementsAre(1));
    EXPECT_EQ(m_view->createPage, 3);
    // 0.25 is exactly halfway between 0 and 0.5; the tie goes to the lower page.
    EndDragAt(0.25f);
    EXPECT_THAT(m_changes, ElementsAre(1, 0));
}

TEST_F(Pages, GridPagesHoldTheirOwnCells) {
    std::vector<int> made;
    m_view->CreateItemCall = [&made](engine::Handle<engine::Node>, int position) {
        made.push_back(position);
    };
    m_view->LayoutGrid(Template({100, 100}), 2, 3);
    // Two by three is six cells a page, and two pages exist at first, so positions run from 0 to
    // 11 and cell 7 belongs to the second page.
    EXPECT_EQ(made.size(), 12u);
    EXPECT_EQ(made.back(), 11);
    EXPECT_EQ(m_view->gridList[7]->Parent(), m_view->pageList[1]);
    EXPECT_EQ(m_view->gridList[5]->Parent(), m_view->pageList[0]);

    m_view->SetPageIndex(1);
    m_view->SetPageIndex(2);
    m_view->SetPageIndex(3);
    // Pages 1 to 3 each bring one more, reaching five; the last page has none after it.
    m_view->SetPageIndex(4);
    EXPECT_EQ(m_view->createPage, 5);
    EXPECT_EQ(m_view->gridList.size(), 30u);
}

TEST_F(Pages, SliderTextShowsTwoDecimals) {
    const engine::Handle<engine::Text> label = Part<engine::Text>(m_viewport->GetNode(), "Value");
    const engine::Handle<SliderText> slider = label->GetNode().AddComponent<SliderText>();
    slider->SetText(3.14159f);
    EXPECT_EQ(label->GetText(), "3.14");
}

TEST_F(Pages, MarksFollowTheCurrentPage) {
    m_view->LayoutNorPage();
    const engine::Handle<engine::Node> marks = engine::Node::Create("Marks", &m_viewport->GetNode());
    marks->SetActive(false);
    const auto group = marks->AddComponent<engine::ToggleGroup>();
    const auto prefab = engine::Node::CreateDormant("Mark")->AddComponent<engine::Toggle>();
    prefab->SetGroup(group);
    const auto mark = marks->AddComponent<PageViewMark>();
    mark->toggleGroup = group;
    mark->togglePrefab = prefab;
    mark->pageView = m_view;
    mark->count = 5;
    marks->SetActive(true);
    support::RunFrames(1);
    ASSERT_EQ(mark->toggleList.size(), 5u);
    EXPECT_EQ(mark->toggleList[3]->GetNode().Parent(), marks);

    m_view->SetPageIndex(2);
    EXPECT_TRUE(mark->toggleList[2]->IsOn());
    EXPECT_FALSE(mark->toggleList[0]->IsOn());
    m_view->SetPageIndex(1);
    EXPECT_TRUE(mark->toggleList[1]->IsOn());
    EXPECT_FALSE(mark->toggleList[2]->IsOn());
    // Past the last of five pages, so the request changes no mark.
    m_view->SetPageIndex(7);
    EXPECT_TRUE(mark->toggleList[1]->IsOn());
}

TEST(Gradient, BlendsFromTheBottomColourToTheTopColour) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Label");
    const auto gradient = node->AddComponent<Gradient>();
    engine::MeshBuilder mesh;
    std::array<engine::Vertex, 4> quad{};
    const float heights[4] = {-10, 30, 30, -10};
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i].position = {static_cast<float>(i), heights[i], 0};
    }
    mesh.AddQuad(quad);
    quad[0].position.y = quad[3].position.y = 10;
    mesh.AddQuad(quad);
    gradient->ModifyMesh(mesh);
    EXPECT_EQ(mesh.GetVertex(0).color, engine::Color32(0, 0, 0, 255));
    EXPECT_EQ(mesh.GetVertex(1).color, engine::Color32(255, 255, 255, 255));
    // The blend spans the whole mesh, from -10 to 30, not each quad: this bottom corner at 10 lies
    // halfway, (10 + 10) / 40 = 0.5, hence about 128.
    const engine::Color32 middle = mesh.GetVertex(4).color;
    EXPECT_NEAR(middle.r, 128, 1);
    EXPECT_EQ(middle.r, middle.b);

    engine::MeshBuilder empty;
    gradient->ModifyMesh(empty);
    EXPECT_EQ(empty.VertexCount(), 0);
}

}  // namespace
}  // namespace CSGUI

#include "ui/lists/list_clipper.h"

#include <gmock/gmock.h>

#include "list_fixture.h"
#include "support/engine/frames.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

class ListView : public ListFixture {
protected:
    ListView() {
        const engine::Handle<engine::Node> item = Template({520, 100});
        item->AddComponent<CSGUIListItem>();
        m_list->ItemPrefab = {item};
        m_list->Content = m_content;
        m_list->ViewPort = m_viewport;
        support::RunFrames(1);
    }

    std::vector<int> Active() const {
        std::vector<int> active;
        for (int i = 0; i < m_list->GetItemCount(); ++i) {
            if (m_list->GetItem(i)->ActiveSelf()) {
                active.push_back(i);
            }
        }
        return active;
    }

    engine::Handle<CSGUIListView> m_list = m_viewport->GetNode().AddComponent<CSGUIListView>();
    std::vector<int> m_filled;
};

TEST_F(ListView, FillsDirtyItemsOnlyWhileVisible) {
    m_list->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) { m_filled.push_back(index); };
    m_list->CreateItems(0, 5, -1, true);
    EXPECT_EQ(m_content->SizeDelta().y, 500);
    support::RunFrames(1);
    EXPECT_THAT(m_filled, ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Active(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(m_list->BottomBound, 3);

    m_filled.clear();
    SetContentY(150);
    support::RunFrames(2);
    EXPECT_THAT(m_filled, ElementsAre(4));
    EXPECT_THAT(Active(), ElementsAre(1, 2, 3, 4));

    m_filled.clear();
    m_list->MarkItemDirty(2);
    m_list->MarkItemDirty(0);
    m_list->RefreshVisible();
    EXPECT_THAT(m_filled, ElementsAre(2));
}

TEST_F(ListView, AClippedCallbackTakesOverActivation) {
    std::vector<std::pair<int, bool>> heard;
    m_list->OnItemClippedCallback = [&heard](engine::Handle<CSGUIListItem>, int index, bool inside) {
        heard.emplace_back(index, inside);
    };
    m_list->CreateItems(0, 5, -1, true);
    m_list->ForceUpdateClip();
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_FALSE(heard[4].second);
    EXPECT_THAT(Active(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(ListView, RefreshingAfterRemovalStopsAtTheEndOfTheList) {
    m_list->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) { m_filled.push_back(index); };
    m_list->CreateItems(0, 4, -1, true);
    m_list->ForceUpdateClip();
    m_list->RemoveItem(3, -1);
    m_list->RemoveItem(2, -1);
    m_filled.clear();
    m_list->MarkItemDirty(1);
    m_list->RefreshVisible();
    EXPECT_THAT(m_filled, ElementsAre(1));
    EXPECT_EQ(m_content->SizeDelta().y, 200);

    m_list->ClearItems();
    m_list->RefreshVisible();
    EXPECT_EQ(m_list->GetItemCount(), 0);
    EXPECT_EQ(m_scroll->VerticalPosition(), 0);
}

TEST_F(ListView, ACallbackMayRemoveItemsDuringThePass) {
    m_list->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) {
        if (index == 0) {
            m_list->RemoveItem(1, -1);
        }
    };
    m_list->CreateItems(0, 3, -1, true);
    support::RunFrames(2);
    EXPECT_EQ(m_list->GetItemCount(), 2);
}

class GridView : public ListFixture {
protected:
    GridView() {
        const engine::Handle<engine::Node> row = Template({520, 100});
        const engine::Handle<CSGUIListColumn> column = row->AddComponent<CSGUIListColumn>();
        for (int i = 0; i < 3; ++i) {
            column->Cells.push_back(Part<CSGUIListItem>(*row, "Cell"));
        }
        m_grid->ColumnCount = 3;
        m_grid->ItemPrefab = {row};
        m_grid->Content = m_content;
        m_grid->ViewPort = m_viewport;
        m_grid->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) {
            m_filled.push_back(index);
        };
        support::RunFrames(1);
    }

    engine::Handle<CSGUIGridView> m_grid = m_viewport->GetNode().AddComponent<CSGUIGridView>();
    std::vector<int> m_filled;
};

TEST_F(GridView, AddressesCellsByDataIndexAndMarksOnlyRowsOnScreen) {
    m_grid->CreateItems(0, 5, -1, true);
    support::RunFrames(1);
    EXPECT_THAT(m_filled, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));

    SetContentY(200);
    support::RunFrames(2);
    SetContentY(0);
    support::RunFrames(2);
    EXPECT_FALSE(m_grid->GetActiveCell(13, false));

    m_filled.clear();
    m_grid->MarkCellDirty(13);
    EXPECT_FALSE(m_grid->GetCell(13)->IsDirty);
    EXPECT_FALSE(m_grid->GetActiveCell(13, true));
    EXPECT_TRUE(m_grid->GetCell(13)->IsDirty);
    m_grid->MarkCellDirty(4);
    EXPECT_FALSE(m_grid->GetCell(15));
    SetContentY(150);
    support::RunFrames(2);
    EXPECT_THAT(m_filled, ElementsAre(4, 13));
}

}  // namespace
}  // namespace CSGUI

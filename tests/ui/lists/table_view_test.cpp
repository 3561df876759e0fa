#include "ui/lists/table_view.h"

#include <limits>
#include <set>

#include <gmock/gmock.h>

#include "engine/base/text/format.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "list_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/pointer.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

class Table : public ListFixture {
protected:
    Table() {
        m_table->maxPerLine = 3;
        m_table->cellWidthSpace = 10;
        m_table->cellHeightSpace = 10;
        m_table->SetItemCall = [this](engine::Handle<engine::Node>, int index) { m_filled.push_back(index); };
        m_table->InitTableView(m_scroll, m_content, Template({200, 200}));
        m_table->InitList(100);
    }

    /// Data index by position of every item in use, after checking that no two share a place.
    std::set<int> Shown() const {
        std::set<int> shown;
        std::set<std::pair<float, float>> places;
        for (const engine::Handle<TableViewItem>& item : m_table->listItem) {
            EXPECT_TRUE(item->GetNode().ActiveSelf());
            const engine::Vector3 at = item->GetTransform().LocalPosition();
            EXPECT_EQ(at, m_table->GetLocalPositionByIndex(item->index));
            EXPECT_TRUE(places.emplace(at.x, at.y).second) << item->index;
            EXPECT_EQ(item->GetNode().Name(), engine::Format("{0:00}", item->index));
            shown.insert(item->index);
        }
        return shown;
    }

    int ActiveChildren() const {
        int count = 0;
        for (const engine::Handle<engine::Node>& child : m_content->GetNode().Children()) {
            count += child->ActiveSelf() ? 1 : 0;
        }
        return count;
    }

    static std::set<int> Range(int first, int last) {
        std::set<int> range;
        for (int i = first; i <= last; ++i) {
            range.insert(i);
        }
        return range;
    }

    engine::Handle<TableView> m_table = m_viewport->GetNode().AddComponent<TableView>();
    std::vector<int> m_filled;
};

TEST_F(Table, KeepsItemsForTheLinesInViewAndSizesTheContentLater) {
    EXPECT_EQ(Shown(), Range(0, 14));
    EXPECT_EQ(m_content->SizeDelta().y, 300);
    EXPECT_EQ(m_content->GetNode().Child(3)->Name(), "03");
    support::RunFor(0.15);
    EXPECT_EQ(m_content->SizeDelta().y, 34 * 200 + 33 * 10);

    SetContentY(420);
    support::RunFrames(2);
    EXPECT_EQ(m_table->curScrollPerLineIndex, 2);
    EXPECT_EQ(Shown(), Range(6, 20));
    EXPECT_EQ(m_content->GetNode().ChildCount(), 15);
    EXPECT_EQ(ActiveChildren(), 15);
    EXPECT_EQ(m_table->GetLocalPositionByIndex(7), engine::Vector3(m_table->offx + 210, -420, 0));

    // An item's place in the list of items in use, which is not its data index.
    for (std::size_t i = 0; i < m_table->listItem.size(); ++i) {
        EXPECT_EQ(m_table->IndexOf(&m_table->listItem[i]->GetNode()), static_cast<int>(i));
    }
    EXPECT_EQ(m_table->IndexOf(&m_content->GetNode()), -1);
}

TEST_F(Table, AJumpToEitherEndShowsTheRowsThere) {
    support::RunFor(0.15);
    m_scroll->SetVerticalPosition(0);
    support::RunFrames(2);
    // 34 lines of 210 in a view of 300 scroll 6830 at most: lines 32 and 33 are in view.
    EXPECT_EQ(m_table->curScrollPerLineIndex, 32);
    EXPECT_EQ(Shown(), Range(96, 99));

    m_scroll->SetVerticalPosition(1);
    support::RunFrames(2);
    EXPECT_EQ(Shown(), Range(0, 14));
}

TEST_F(Table, DeletingAndInsertingRowsMovesTheRowsAfterThem) {
    support::RunFor(0.15);
    SetContentY(420);
    support::RunFrames(2);

    m_table->DelItem(7);
    EXPECT_EQ(m_table->dataCount, 99);
    EXPECT_EQ(Shown(), Range(6, 20));
    EXPECT_EQ(ActiveChildren(), 15);

    m_filled.clear();
    m_table->AddItem(8);
    EXPECT_EQ(Shown(), Range(6, 20));
    EXPECT_THAT(m_filled, ElementsAre(8));
    EXPECT_EQ(ActiveChildren(), 15);

    m_table->AddItem(101);
    EXPECT_EQ(m_table->dataCount, 100);
}

TEST_F(Table, ReloadingForgetsNoItemOnScreen) {
    support::RunFor(0.15);
    SetContentY(420);
    support::RunFrames(2);
    m_table->ReLoad(4);
    support::RunFrames(1);
    EXPECT_EQ(Shown(), Range(0, 3));
    EXPECT_EQ(m_content->GetNode().ChildCount(), 4);

    SetContentY(0);
    m_table->InitList(4);
    support::RunFrames(1);
    EXPECT_EQ(Shown(), Range(0, 3));
    EXPECT_EQ(m_content->GetNode().ChildCount(), 4);
}

TEST_F(Table, DeletingARowWhileEveryRowIsShownDestroysItsItem) {
    m_table->InitList(4);
    support::RunFrames(1);
    m_table->DelItem(1);
    EXPECT_EQ(Shown(), Range(0, 2));
    EXPECT_TRUE(m_table->unUseItem.empty());
    support::RunFrames(1);
    EXPECT_EQ(m_content->GetNode().ChildCount(), 3);
}

TEST_F(Table, RowsGoInUpToTheEndAndComeOutOnlyWithinIt) {
    m_table->InitList(4);
    m_table->AddItem(4);
    EXPECT_EQ(m_table->dataCount, 5);
    EXPECT_EQ(Shown(), Range(0, 4));
    for (const int outside : {-1, 6}) {
        m_table->AddItem(outside);
        EXPECT_EQ(m_table->dataCount, 5) << outside;
    }
    for (const int outside : {-1, 5}) {
        m_table->DelItem(outside);
        EXPECT_EQ(m_table->dataCount, 5) << outside;
    }
    EXPECT_EQ(Shown(), Range(0, 4));
}

TEST_F(Table, AnItemIsRenamedOnlyForAFillingCallback) {
    m_table->SetItemCall = {};
    m_table->ReLoad(2);
    for (const engine::Handle<TableViewItem>& item : m_table->listItem) {
        EXPECT_EQ(item->GetNode().Name(), "Cell(Clone)");
    }
}

TEST_F(Table, AMissingPartIsNamedAndLeavesTheListEmpty) {
    const struct {
        bool scroll, content, prefab;
        const char* error;
    } cases[] = {{true, false, true, "content null"},
                 {false, true, true, "scrollRect null"},
                 {true, true, false, "itemPrefab null"}};
    for (const auto& each : cases) {
        support::LogCapture log;
        const engine::Handle<TableView> table = m_viewport->GetNode().AddComponent<TableView>();
        table->InitTableView(each.scroll ? m_scroll : nullptr, each.content ? m_content : nullptr,
                             each.prefab ? Template({200, 200}) : nullptr);
        table->InitList(10);
        EXPECT_THAT(log.Errors(), testing::Contains(each.error)) << each.error;
        EXPECT_EQ(table->dataCount, 0) << each.error;
        EXPECT_TRUE(table->listItem.empty()) << each.error;
        log.Clear();
        engine::DestroyNow(table);
    }
}

TEST_F(Table, HugeCountsFromAScriptNeitherOverflowNorRunAway) {
    constexpr int kMost = std::numeric_limits<int>::max();
    m_table->viewCount = kMost;
    m_table->SetUpdateRectItem(kMost / 2);
    EXPECT_TRUE(Shown().empty());
    m_table->SetUpdateRectItem(0);
    EXPECT_EQ(Shown(), Range(0, 99));
    m_table->SetDataCount(kMost);
    EXPECT_ANY_THROW(m_table->AddItem(kMost));
    EXPECT_EQ(m_table->dataCount, kMost);
}

class ScriptedTable : public Table, public support::LuaSandbox {
protected:
    ScriptedTable() { SetGlobal("tableview", m_table); }
};

// A script lays the table out through its fields and hears each row that it fills.
TEST_F(ScriptedTable, AScriptSetsTheLayoutAndTheFillingOfItsRows) {
    RunLua(R"(
        filled = {}
        tableview.maxPerLine = 4
        tableview.cellWidthSpace = 20
        tableview.cellHeightSpace = 30
        tableview.viewCount = 2
        tableview.SetItemCall = function(node, index) filled[#filled + 1] = node.Name .. "=" .. index end
        assert(tableview.maxPerLine == 4 and tableview.cellWidthSpace == 20 and tableview.cellHeightSpace == 30)
        assert(tableview.arrangement == TableView.Vertical and tableview.viewCount == 2)
        tableview:ReLoad(3))");
    support::RunFrames(1);
    EXPECT_EQ(Eval<std::string>("table.concat(filled, ' ')"), "00=0 01=1 02=2");
    EXPECT_EQ(m_table->viewCount, 2);
    EXPECT_EQ(m_table->GetLocalPositionByIndex(7), engine::Vector3(m_table->offx + 3 * 220, -230, 0));
    RunLua("tableview.arrangement = TableView.Horizontal");
    EXPECT_EQ(m_table->GetLocalPositionByIndex(7), engine::Vector3(220, m_table->offy - 3 * 230, 0));
}

class Tabs : public InputFixture {
protected:
    Tabs() {
        for (int i = 0; i < 2; ++i) {
            m_tabs[i] = &Add<engine::Image>({i * 100.f, 0, i * 100.f + 90, 50})->GetNode();
            m_tabber->AddBtn(m_tabs[i], i + 1);
        }
        // A chosen tab that is lit already shows "lit", another lit tab "*".
        m_tabber->SetBtnCall = [this](engine::Handle<engine::Node> tab, int number) {
            m_heard += std::to_string(number);
            for (const engine::Handle<engine::Node>& each : m_tabs) {
                if (each->GetComponent<engine::Image>()->GetSprite() == m_lit) {
                    m_heard += each == tab ? "lit" : "*";
                }
            }
            m_heard += " ";
        };
        support::RunFrames(1);
    }

    engine::Handle<Tabber> m_tabber = engine::Node::Create("Tabs")->AddComponent<Tabber>();
    engine::Handle<engine::Node> m_tabs[2];
    static engine::Shared<engine::Sprite> MakeSprite() {
        return engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(8, 8, {255, 255, 255, 255})));
    }

    engine::Shared<engine::Sprite> m_plain = MakeSprite();
    engine::Shared<engine::Sprite> m_lit = MakeSprite();
};

TEST_F(Tabs, ReportTheChosenTabAndSwapItsImage) {
    m_tabber->SetHightLight(m_plain, m_lit);
    support::Click({50, 25});
    support::Click({50, 25});
    support::Click({150, 25});
    EXPECT_EQ(Heard(), "1 2 ");
    EXPECT_EQ(m_tabs[0]->GetComponent<engine::Image>()->GetSprite(), m_plain);
    EXPECT_EQ(m_tabs[1]->GetComponent<engine::Image>()->GetSprite(), m_lit);

    // The current tab is set back before the callback and lit after it.
    m_tabber->moreClick = true;
    support::Click({150, 25});
    EXPECT_EQ(Heard(), "2 ");
    EXPECT_EQ(m_tabs[1]->GetComponent<engine::Image>()->GetSprite(), m_lit);

    m_tabber->AddBtn(m_tabs[0], 7);
    m_tabber->FocusOn(m_tabs[0]);
    EXPECT_EQ(Heard(), "1 ");
}

class ScriptedTabs : public Tabs, public support::LuaSandbox {};

// A script's tab callback hears the chosen tab, and with more clicks on it hears the same tab again.
TEST_F(ScriptedTabs, AScriptHearsTheChosenTabAndReadsTheCurrentOne) {
    m_tabs[0]->SetName("First");
    m_tabs[1]->SetName("Second");
    SetGlobal("tabber", m_tabber);
    RunLua(R"(
        heard = ""
        tabber.SetBtnCall = function(tab, number) heard = heard .. tab.Name .. number .. " " end
        assert(tabber.moreClick == false))");
    support::Click({150, 25});
    support::Click({150, 25});
    EXPECT_EQ(Eval<std::string>("heard"), "Second2 ");
    EXPECT_TRUE(Eval<bool>("tabber.curObj.Name == 'Second'"));
    EXPECT_EQ(m_tabber->curObj, m_tabs[1]);
    RunLua("tabber.moreClick = true");
    support::Click({150, 25});
    EXPECT_EQ(Eval<std::string>("heard"), "Second2 Second2 ");
    RunLua("tabber.curObj = nil");
    EXPECT_FALSE(m_tabber->curObj);
}

}  // namespace
}  // namespace CSGUI

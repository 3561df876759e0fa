#include "ui/script/lua_list_delegate.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/rect_transform.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

class LuaListDelegateTest : public UiFixture {
protected:
    engine::Handle<CSGUILuaListDelegate> MakeList() {
        const auto node = support::Instantiate(R"({"name": "Servers",
            "transform": {"type": "RectTransform", "sizeDelta": [300, 200]},
            "components": [{"type": "ScrollRect"}, {"type": "RecyclingList"},
                           {"type": "CSGUILuaListDelegate", "cellTemplate": "#row@CellView"}],
            "children": [{"name": "Row", "id": "row", "active": false, "transform": {"type": "RectTransform"},
                          "components": [{"type": "CellView"}]}]})",
                                               m_root);
        return node->GetComponent<CSGUILuaListDelegate>();
    }
};

TEST_F(LuaListDelegateTest, TheTableFillsOnlyTheCellsInSightFromIndexOne) {
    const auto list = MakeList();
    SetGlobal("list", list);
    RunLua(R"(
        servers = {filled = {}}
        function servers:GetNumberOfCells() return 100 end
        function servers:GetCellSize(index) return 50 end
        function servers:FillCell(cell, index)
            cell.Name = "server " .. index
            self.filled[#self.filled + 1] = index
        end
        list:Bind(servers))");
    support::RunFrames(2);

    EXPECT_EQ(Eval<int>("servers.filled[1]"), 1);
    EXPECT_LE(Eval<int>("#servers.filled"), 5);
    const engine::Node& content = list->GetComponent<engine::ScrollRect>()->Content()->GetNode();
    EXPECT_LE(content.ChildCount(), 5);
    EXPECT_TRUE(content.FindChild("server 1"));
}

TEST_F(LuaListDelegateTest, AListWithoutATableIsEmptyAndAMissingSizeIsAScriptError) {
    const auto list = MakeList();
    list->Reload();
    support::RunFrames(2);
    EXPECT_EQ(list->GetComponent<engine::ScrollRect>()->Content()->GetNode().ChildCount(), 0);

    SetGlobal("list", list);
    RunLua(R"(
        sizeless = {}
        function sizeless:GetNumberOfCells() return 3 end
        ok = pcall(list.Bind, list, sizeless))");
    EXPECT_FALSE(Eval<bool>("ok"));
}

}  // namespace
}  // namespace CSGUI

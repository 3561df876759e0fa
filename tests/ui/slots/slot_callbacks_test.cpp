#include <gmock/gmock.h>

#include "../ui_fixture.h"
#include "engine/canvas/events/event_data.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/slots/pointer_dispatchers.h"
#include "ui/slots/slot_item_base.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

struct Recorder : engine::Object {
    void Heard(engine::EventData& event) { heard.push_back(event.click_count); }

    std::vector<int> heard;
};

TEST(PointerDispatchers, CallEachTargetAsOftenAsItWasAddedAndRemoveTheLastMatch) {
    const engine::Handle<CSGUIPointerEvenDisapather> dispatcher =
        engine::Node::Create("Dispatcher")->AddComponent<CSGUIPointerEvenDisapather>();
    engine::EventData event;
    dispatcher->OnPointerClick(event);
    dispatcher->OnPointerDown(event);
    dispatcher->OnPointerUp(event);

    const auto recorder = engine::MakeShared<Recorder>();
    std::vector<std::string> order;
    const CSGUIPointerEvenDisapather::OnPointerClickHandler counted(recorder, &Recorder::Heard);
    const CSGUIPointerEvenDisapather::OnPointerClickHandler other = [&order](engine::EventData&) {
        order.push_back("other");
    };
    dispatcher->onPointerClickEvent.Add(counted);
    dispatcher->onPointerClickEvent.Add(other);
    dispatcher->onPointerClickEvent.Add(counted);
    event.click_count = 1;
    dispatcher->OnPointerClick(event);
    EXPECT_THAT(recorder->heard, ElementsAre(1, 1));

    // Removing takes the last of the two, so the first still comes before the other one.
    dispatcher->onPointerClickEvent.Remove(
        CSGUIPointerEvenDisapather::OnPointerClickHandler(recorder, &Recorder::Heard));
    recorder->heard.clear();
    order.clear();
    const CSGUIPointerEvenDisapather::OnPointerClickHandler first = [&order, &recorder](engine::EventData&) {
        order.push_back(recorder->heard.empty() ? "before" : "after");
    };
    dispatcher->onPointerClickEvent.Add(first);
    event.click_count = 2;
    dispatcher->OnPointerClick(event);
    EXPECT_THAT(recorder->heard, ElementsAre(2));
    EXPECT_THAT(order, ElementsAre("other", "after"));

    // Press and release have lists of their own.
    dispatcher->OnPointerDown(event);
    dispatcher->OnPointerUp(event);
    EXPECT_THAT(recorder->heard, ElementsAre(2));

    const engine::Handle<PointerEvenDisapather> plain =
        engine::Node::Create("Plain")->AddComponent<PointerEvenDisapather>();
    plain->onPointerUpEven.Add(OnPointerUpEven(recorder, &Recorder::Heard));
    plain->OnPointerDown(event);
    plain->OnPointerUp(event);
    EXPECT_THAT(recorder->heard, ElementsAre(2, 2));
}

class SlotCallbacks : public UiFixture {};

TEST_F(SlotCallbacks, ScriptsMakeSlotCallbacksAndGetBackWhatTheyGave) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Slot", &Layer(3));
    const engine::Handle<CSGUISlotItemBase> slot = node->AddComponent<CSGUISlotItemBase>();
    slot->itemId = 42;
    SetGlobal("slot", slot);
    SetGlobal("bag", engine::Node::Create("Bag", &Layer(3))->AddComponent<BagScrollView>());
    RunLua(R"(
        clicks = {}
        local owner = {name = "bag"}
        local function on_click(count, id, item) clicks[#clicks + 1] = {count, id, item} end
        slot:SetClickEvent(OnPointerEventDelegate(on_click))
        function owner:OnSlot(x, y, count, id, series, index, item) reported = {self.name, count, id, index} end
        bag.OnSlotClickCallback = OnSlotEventDelegate(owner.OnSlot, owner)
        bag.OnSlotClickCallback(0, 0, 2, 7, Int64(3), 4, slot)
        bag.OnSlotClickDownCallback = on_click
        same = bag.OnSlotClickDownCallback == on_click
        slot.series = Int64(9)
        slot.index = 4)");
    engine::EventData event;
    event.click_count = 2;
    slot->OnPointerClick(event);
    EXPECT_TRUE(
        Eval<bool>("#clicks == 1 and clicks[1][1] == 2 and clicks[1][2] == 42 and clicks[1][3] == slot"));
    EXPECT_TRUE(
        Eval<bool>("reported[1] == 'bag' and reported[2] == 2 and reported[3] == 7 and reported[4] == 4"));
    EXPECT_TRUE(Eval<bool>("same"));
    EXPECT_EQ(slot->series, 9);
    EXPECT_EQ(Eval<int>("slot.index"), 4);
    EXPECT_EQ(Eval<int>("slot:GetItemID()"), 42);
    EXPECT_FALSE(Eval<bool>("pcall(OnPointerEventDelegate, 3)"));
    EXPECT_EQ(Lua().StackHeight(), 0);
}

// Whatever a script passes to a bare slot, bag cell or tween helper, it gets a result or a script error.
TEST_F(SlotCallbacks, BadArgumentsGiveScriptErrorsNotCrashes) {
    SetGlobal("slot", engine::Node::Create("Slot", &Layer(3))->AddComponent<CSGUISlotItemBase>());
    SetGlobal("cell", engine::Node::Create("Cell", &Layer(3))->AddComponent<BagGridItem>());
    SetGlobal("starred", engine::Node::Create("Starred", &Layer(3))->AddComponent<CSGUIStarItemSlot>());
    SetGlobal("row", engine::Node::Create("Row", &Layer(3))->AddComponent<BagSlotItemCell>());
    RunLua(R"(
        local arguments = {{}, {nil}, {-1}, {0}, {1}, {2147483647}, {"x"}, {{}}, {0, 0, 0}, {1, "x", true, {}},
                           {0 / 0, 1 / 0}, {nil, nil, nil, nil, nil, nil, nil, nil}}
        local slot_methods = {"SetItemID", "GetItemID", "SetSeries", "SetIdex", "GetIdex", "SetIndexText",
            "SetIconActive", "SetIcon", "SetIconNativeSize", "SetIconQuality", "SetIconPrefix", "SetActiveIconPrefix",
            "SetActiveSelectedIcon", "SetItemCount", "SetItemCountString", "SetItemCountColor", "SetIconGray",
            "SetClickDownEvent", "SetClickUpEvent", "SetClickEvent", "ClearItem", "SetQualityIcon"}
        local cell_methods = {"SetIsLock", "SetLockText", "SetItemName", "SetUpIconActive", "SetBindIconActive",
            "SetNewFlag", "ClearItem", "SetIcon", "SetItemCount"}
        calls, failures = 0, 0
        -- Each list as it stands, and filled up with nils to eight arguments.
        local function try(f, first, list)
            for _, count in ipairs({#list, 8}) do
                calls = calls + 1
                if first == nil then
                    if not pcall(f, unpack(list, 1, count)) then failures = failures + 1 end
                elseif not pcall(f, first, unpack(list, 1, count)) then
                    failures = failures + 1
                end
            end
        end
        local members = {[slot] = slot_methods, [cell] = cell_methods, [starred] = {"SetStarlabel", "InitStarItem"},
                         [row] = {"GetGirdItemList"}}
        for object, names in pairs(members) do
            for _, name in ipairs(names) do
                assert(object[name], name)
                for _, list in ipairs(arguments) do try(object[name], object, list) end
            end
        end
        local statics = {SortOrderedRenderAgent.SetRoot, SortOrderedRenderAgent.ReorderAll,
            OnPointerEventDelegate, OnSlotEventDelegate, TweenkitHelper.DoScale, TweenkitHelper.DOMove,
            TweenkitHelper.Goto, TweenkitHelper.RestartTarget, TweenkitHelper.SetOnComplete,
            TweenkitHelper.AddComponent}
        for _, f in ipairs(statics) do
            for _, list in ipairs(arguments) do try(f, nil, list) end
        end)");
    EXPECT_GT(Eval<int>("failures"), 0);
    EXPECT_LT(Eval<int>("failures"), Eval<int>("calls"));
    support::RunFrames(2);
}

}  // namespace
}  // namespace CSGUI

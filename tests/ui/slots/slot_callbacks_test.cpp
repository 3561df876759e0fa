/*
 * Checks the click, press and release callbacks of item slots and bag cells, both from native code
 * and through Lua. The dispatcher test works on bare nodes, while the tests on the UI fixture
 * publish components as Lua globals, run a script against them and then compare the native fields
 * with what the script sees. Callbacks travel both ways: a script installs a function that a
 * native click calls, and a script calls a delegate it stored itself. Globals have to be set
 * before the script that names them runs.
 */
#include <gmock/gmock.h>

#include "../ui_fixture.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "ui/images/image_variants.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/slots/pointer_dispatchers.h"
#include "ui/slots/skill_slots.h"
#include "ui/slots/slot_item_base.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

// Derives from engine::Object and is held by a shared pointer, so a handler can be made from the
// object and a member function. Two handlers built separately from the same pair compare equal,
// which the removal in the next test relies on.
struct Recorder : engine::Object {
    void Heard(engine::EventData& event) { heard.push_back(event.click_count); }

    std::vector<int> heard;
};

TEST(PointerDispatchers, CallEachTargetAsOftenAsItWasAddedAndRemoveTheLastMatch) {
    const engine::Handle<CSGUIPointerEvenDisapather> dispatcher =
        engine::Node::Create("Dispatcher")->AddComponent<CSGUIPointerEvenDisapather>();
    engine::EventData event;
    // With no target added yet, raising the three events must simply do nothing.
    dispatcher->OnPointerClick(event);
    dispatcher->OnPointerDown(event);
    dispatcher->OnPointerUp(event);

    const auto recorder = engine::MakeShared<Recorder>();
    std::vector<std::string> order;
    const CSGUIPointerEvenDisapather::OnPointerClickHandler counted(recorder, &Recorder::Heard);
    const CSGUIPointerEvenDisapather::OnPointerClickHandler other = [&order](engine::EventData&) {
        order.push_back("other");
    };
    // The same handler goes in on both sides of another one, so the list holds counted, other,
    // counted. Duplicates are kept, which is why one click with a count of 1 is heard as 1, 1.
    dispatcher->onPointerClickEvent.Add(counted);
    dispatcher->onPointerClickEvent.Add(other);
    dispatcher->onPointerClickEvent.Add(counted);
    event.click_count = 1;
    dispatcher->OnPointerClick(event);
    EXPECT_THAT(recorder->heard, ElementsAre(1, 1));

    // Removing takes the last of the two, so the first still comes before the other one.
    dispatcher->onPointerClickEvent.Remove(
        CSGUIPointerEvenDisapather::OnPointerClickHandler(recorder, &Recorder::Heard));
    // Both records are emptied so that the next click is judged alone; the probe below also reads
    // an empty list as "not called yet".
    recorder->heard.clear();
    order.clear();
    // This probe is appended to the end of the list and notes whether the recorder was already
    // called in the same click. It captures locals by reference, so the dispatcher must not raise
    // clicks after they go out of scope.
    const CSGUIPointerEvenDisapather::OnPointerClickHandler first = [&order, &recorder](engine::EventData&) {
        order.push_back(recorder->heard.empty() ? "before" : "after");
    };
    dispatcher->onPointerClickEvent.Add(first);
    // A new count tells this click apart from the first one. The one remaining counted entry
    // records a single 2, and the probe, running last, finds the list filled and notes "after".
    event.click_count = 2;
    dispatcher->OnPointerClick(event);
    EXPECT_THAT(recorder->heard, ElementsAre(2));
    EXPECT_THAT(order, ElementsAre("other", "after"));

    // Press and release have lists of their own.
    dispatcher->OnPointerDown(event);
    // The counted handler sits only in the click list, so neither the press nor the release may
    // add to the 2 already recorded.
    dispatcher->OnPointerUp(event);
    EXPECT_THAT(recorder->heard, ElementsAre(2));

    const engine::Handle<PointerEvenDisapather> plain =
        engine::Node::Create("Plain")->AddComponent<PointerEvenDisapather>();
    // Only the release list gets a target here. The press leaves the record alone and the release
    // appends the event's count, still 2 from above, giving 2, 2.
    plain->onPointerUpEven.Add(OnPointerUpEven(recorder, &Recorder::Heard));
    plain->OnPointerDown(event);
    plain->OnPointerUp(event);
    EXPECT_THAT(recorder->heard, ElementsAre(2, 2));
}

class SlotCallbacks : public UiFixture {};

// Follows values across the border between script and native code in both directions: callbacks,
// 64-bit numbers, plain fields and component identity.
TEST_F(SlotCallbacks, ScriptsMakeSlotCallbacksAndGetBackWhatTheyGave) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Slot", &Layer(3));
    const engine::Handle<CSGUISlotItemBase> slot = node->AddComponent<CSGUISlotItemBase>();
    // Set natively and never touched by the script, so the 42 that the Lua click handler and
    // GetItemID report must have come from the component.
    slot->itemId = 42;
    SetGlobal("slot", slot);
    SetGlobal("bag", engine::Node::Create("Bag", &Layer(3))->AddComponent<BagScrollView>());
    // Covers three ways to hand over a callback: a delegate around a plain function, a delegate
    // around a method with its owner, and a bare function assigned to the field. The slot's series
    // is written as Int64, matching a 64-bit value on the native side.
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
    // A native click runs the script's on_click with the event's click count, the slot's item id
    // and the slot itself, so clicks[1] becomes {2, 42, slot}.
    slot->OnPointerClick(event);
    EXPECT_TRUE(
        Eval<bool>("#clicks == 1 and clicks[1][1] == 2 and clicks[1][2] == 42 and clicks[1][3] == slot"));
    // The owner given to the delegate arrives as self, which is where 'bag' comes from. The two
    // leading zeros are the x and y the function ignores; 2, 7 and 4 are count, id and index.
    EXPECT_TRUE(
        Eval<bool>("reported[1] == 'bag' and reported[2] == 2 and reported[3] == 7 and reported[4] == 4"));
    // Reading the callback field returns the very function that was assigned, so a script can
    // compare it with its own.
    EXPECT_TRUE(Eval<bool>("same"));
    EXPECT_EQ(slot->series, 9);
    EXPECT_EQ(Eval<int>("slot.index"), 4);
    EXPECT_EQ(Eval<int>("slot:GetItemID()"), 42);
    // A number is no callback. Making a delegate from it raises a script error that pcall turns
    // into false, instead of failing later when the event fires.
    EXPECT_FALSE(Eval<bool>("pcall(OnPointerEventDelegate, 3)"));
    // The Lua stack must be level again after these calls and the raised error; a value left
    // behind by a binding would show up here.
    EXPECT_EQ(Lua().StackHeight(), 0);
}

// Whatever a script passes to a bare slot, bag cell or tween helper, it gets a result or a script error.
TEST_F(SlotCallbacks, BadArgumentsGiveScriptErrorsNotCrashes) {
    // The four components are left without any of their images, labels or panels, so the setters
    // below meet unset references as well as bad arguments.
    SetGlobal("slot", engine::Node::Create("Slot", &Layer(3))->AddComponent<CSGUISlotItemBase>());
    SetGlobal("cell", engine::Node::Create("Cell", &Layer(3))->AddComponent<BagGridItem>());
    SetGlobal("starred", engine::Node::Create("Starred", &Layer(3))->AddComponent<CSGUIStarItemSlot>());
    SetGlobal("row", engine::Node::Create("Row", &Layer(3))->AddComponent<BagSlotItemCell>());
    // Has to run before the script below, which uses call_all and call_each without defining them.
    RunLua(support::kCallAllMethods);
    // The argument lists mix wrong types, too many and too few values, the 32-bit integer limits,
    // NaN, infinities and destroyed objects. The list of nils goes through args because a plain
    // Lua table built from nils would have length zero.
    RunLua(R"(
        local arguments = {{-1}, {0}, {1}, {2147483647}, {"x"}, {{}}, {0, 0, 0}, {1, "x", true, {}},
                           {0 / 0, 1 / 0}, args(nil, nil, nil, nil, nil, nil, nil, nil),
                           {0, 2147483647, -2147483648, 2147483647, -2147483648}, {-1, 1e300, -1e300, 0 / 0},
                           {0, "x", "y"}, {-1, true, false}, {2147483647, 0, true, 0},
                           {destroyed_node, destroyed_transform}}
        local slot_methods = {"SetItemID", "GetItemID", "SetSeries", "SetIdex", "GetIdex", "SetIndexText",
            "SetIconActive", "SetIcon", "SetIconNativeSize", "SetIconQuality", "SetIconPrefix", "SetActiveIconPrefix",
            "SetActiveSelectedIcon", "SetItemCount", "SetItemCountString", "SetItemCountColor", "SetIconGray",
            "SetClickDownEvent", "SetClickUpEvent", "SetClickEvent", "ClearItem", "SetQualityIcon"}
        local cell_methods = {"SetIsLock", "SetLockText", "SetItemName", "SetUpIconActive", "SetBindIconActive",
            "SetNewFlag", "ClearItem", "SetIcon", "SetItemCount"}
        call_all({slot = slot_methods, cell = cell_methods, starred = {"SetStarlabel", "InitStarItem"},
                  row = {"GetGirdItemList"}},
                 {slot = slot, cell = cell, starred = starred, row = row}, arguments)
        local statics = {SetRoot = SortOrderedRenderAgent.SetRoot,
            ReorderAll = SortOrderedRenderAgent.ReorderAll,
            OnPointerEventDelegate = OnPointerEventDelegate, OnSlotEventDelegate = OnSlotEventDelegate,
            DoScale = TweenkitHelper.DoScale, DOMove = TweenkitHelper.DOMove, Goto = TweenkitHelper.Goto,
            RestartTarget = TweenkitHelper.RestartTarget, SetOnComplete = TweenkitHelper.SetOnComplete,
            AddComponent = TweenkitHelper.AddComponent}
        for name, f in pairs(statics) do call_each(name, f, {}, arguments) end)");
    // Some calls must fail and some must succeed. No failures would mean that bad arguments pass
    // unnoticed, and failures equal to calls would mean that the methods were not really reached.
    EXPECT_GT(Eval<int>("failures"), 0);
    EXPECT_LT(Eval<int>("failures"), Eval<int>("calls"));
    // Work that the calls put off to a later frame gets to run inside this test, with the odd
    // values still in place.
    support::RunFrames(2);
}

// A script may wire a bag cell's parts itself; the cell's own setters then act on what it wired.
TEST_F(SlotCallbacks, ABagCellActsOnThePartsAScriptWires) {
    const engine::Handle<engine::Node> cell = engine::Node::Create("Cell");
    SetGlobal("cell", cell->AddComponent<BagGridItem>());
    // Each name serves twice, as the Lua global the script assigns from and as the node name that
    // FindChild looks up below.
    const char* const parts[] = {"Lock", "Unlock", "Up", "Bind", "New"};
    for (const char* name : parts) {
        SetGlobal(name, engine::Node::Create(name, cell));
    }
    SetGlobal("LockLabel", engine::Node::Create("LockLabel", cell)->AddComponent<engine::Text>());
    SetGlobal("NameLabel", engine::Node::Create("NameLabel", cell)->AddComponent<engine::Text>());
    // The script first reads every part back to show that the fields keep the same objects, then
    // calls the setters. Bind is wired but never switched, so it serves as the control for the
    // other icons.
    RunLua(R"(
        cell.lockPanel, cell.unlockPanel, cell.upIcon, cell.bindIcon, cell.newFlag = Lock, Unlock, Up, Bind, New
        cell.lockText, cell.nameText = LockLabel, NameLabel
        assert(cell.lockPanel == Lock and cell.unlockPanel == Unlock and cell.upIcon == Up)
        assert(cell.bindIcon == Bind and cell.newFlag == New)
        assert(cell.lockText == LockLabel and cell.nameText == NameLabel)
        cell:SetIsLock(false)
        cell:SetUpIconActive(false)
        cell:SetNewFlag(false)
        cell:SetLockText("Level 30")
        cell:SetItemName("Sword")
        locked_after = cell.isLock
        cell.isLock = true)");
    const auto active = [&](const char* name) { return cell->FindChild(name)->ActiveSelf(); };
    // Lock stays hidden although the script's last statement sets isLock to true. Writing the
    // field changes only the flag; it is SetIsLock that swaps the two panels.
    EXPECT_FALSE(active("Lock"));
    EXPECT_TRUE(active("Unlock"));
    EXPECT_FALSE(active("Up"));
    EXPECT_TRUE(active("Bind"));
    EXPECT_FALSE(active("New"));
    EXPECT_EQ(cell->FindChild("LockLabel")->GetComponent<engine::Text>()->GetText(), "Level 30");
    EXPECT_EQ(cell->FindChild("NameLabel")->GetComponent<engine::Text>()->GetText(), "Sword");
    // The script copied the flag after SetIsLock(false) and before its own write, so false here
    // and true on the next line separate the method's effect from the field's.
    EXPECT_FALSE(Eval<bool>("locked_after"));
    EXPECT_TRUE(cell->GetComponent<BagGridItem>()->isLock);
}

// A script gives a slot its item, a row of bag cells its cells, and a skill slot its lock parts and icon;
// the natives then act on what the script gave.
TEST_F(SlotCallbacks, ScriptsGiveSlotsTheirItemCellsLockAndIcon) {
    const engine::Handle<engine::Node> row_node = engine::Node::Create("Row", &Layer(3));
    SetGlobal("slot", engine::Node::Create("Slot", &Layer(3))->AddComponent<CSGUISlotItemBase>());
    SetGlobal("row", row_node->AddComponent<BagSlotItemCell>());
    // The cells are created in the order A, B but handed over as b, a, so the list checked below
    // can't have been gathered from the children of the row.
    const engine::Handle<BagGridItem> cells[] = {
        engine::Node::Create("A", row_node)->AddComponent<BagGridItem>(),
        engine::Node::Create("B", row_node)->AddComponent<BagGridItem>()};
    SetGlobal("a", cells[0]);
    SetGlobal("b", cells[1]);
    const engine::Handle<engine::Node> skill_node = engine::Node::Create("Skill", &Layer(3));
    const engine::Handle<CSUISkillSlot> skill = skill_node->AddComponent<CSUISkillSlot>();
    skill->IconImage = engine::Node::Create("Icon", skill_node)->AddComponent<ImageEx>();
    // The icon starts hidden so that finding it active at the end proves that the texture callback
    // switched it on.
    skill->IconImage->GetNode().SetActive(false);
    SetGlobal("skill", skill);
    SetGlobal("lock", engine::Node::Create("Lock", skill_node)->AddComponent<engine::Image>());
    SetGlobal("label", engine::Node::Create("Label", skill_node)->AddComponent<engine::Text>());
    const auto sprite = engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(2, 2, {255, 255, 255, 255})));
    SetGlobal("sprite", sprite);
    // The skill slot's callback is called directly with a ready sprite, so no loading is involved.
    RunLua(R"(
        slot.itemId = 77
        row.girdItemList = {b, a}
        assert(row.girdItemList[1] == b and #row.girdItemList == 2)
        skill.LockImage, skill.LockText = lock, label
        assert(skill.LockImage == lock and skill.LockText == label)
        skill:SetLockText("Level 9", true)
        skill:OnTexture2DCallback({}, sprite))");
    EXPECT_EQ(Eval<int>("slot:GetItemID()"), 77);
    EXPECT_EQ(Eval<int>("slot.itemId"), 77);
    // The script's list keeps its order on the way in: Lua entry 1 becomes the first native
    // element.
    EXPECT_THAT(row_node->GetComponent<BagSlotItemCell>()->GetGirdItemList(),
                ElementsAre(cells[1], cells[0]));
    EXPECT_EQ(skill->LockText->GetText(), "Level 9");
    EXPECT_TRUE(skill->LockImage->GetNode().ActiveSelf());
    EXPECT_EQ(skill->IconImage->GetSprite(), sprite);
    EXPECT_TRUE(skill->IconImage->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace CSGUI

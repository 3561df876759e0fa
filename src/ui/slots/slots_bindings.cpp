/*
 * Makes the slot widgets, the bag cell and the render-order agent callable from Lua. One block
 * registers the two delegate types as globals and then the classes; each slot class names its
 * parent and comes after it where the parent is registered here too. Lambdas stand in for member
 * pointers where a name has overloads or where a returned list needs its owner.
 */
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/slots/render_order.h"

namespace CSGUI {
namespace {

// Declared without a body, so an alias that is not an engine::Delegate stops at compile time.
template <class Callback>
struct SignatureOf;

// Takes the function type back out of the delegate, because DelegateType is given the signature
// below. For engine::Delegate<void(int)> Type is void(int).
template <class Signature>
struct SignatureOf<engine::Delegate<Signature>> {
    using Type = Signature;
};

}  // namespace

LUA_BINDINGS(lua) {
    // `OnPointerEventDelegate(f)` or `OnPointerEventDelegate(f, self)`, the same as passing `f` or `{f,
    // self}`.
    lua.Statics("_G")
        .DelegateType<SignatureOf<OnPointerEventDelegate>::Type>("OnPointerEventDelegate")
        .DelegateType<SignatureOf<OnSlotEventDelegate>::Type>("OnSlotEventDelegate");

    using Slot = CSGUISlotItemBase;
    using Text = std::optional<std::string>;
    // SetIcon, SetItemCount and SetQualityIcon are each registered twice under one name, once per
    // argument form. The lambdas fix the parameter types, since a bare member pointer would not
    // say which overload is meant. Text is optional, so the string forms of SetIcon and
    // SetItemCount can also be given no string.
    lua.Class<Slot, CSGUIWidgetBase>("CSGUISlotItemBase")
        .DescribedFields()
        .Field("type", &Slot::type)
        .Method("SetItemID", &Slot::SetItemID)
        .Method("GetItemID", &Slot::GetItemID)
        .Method("SetSeries", &Slot::SetSeries)
        .Method("SetIdex", &Slot::SetIdex)
        .Method("GetIdex", &Slot::GetIdex)
        .Method("SetIndexText", &Slot::SetIndexText)
        .Method("SetIconActive", &Slot::SetIconActive)
        .Method("SetIcon", [](Slot& self, int id) { self.SetIcon(id); })
        .Method("SetIcon", [](Slot& self, const Text& name) { self.SetIcon(name); })
        .Method("SetIconNativeSize", &Slot::SetIconNativeSize)
        .Method("SetIconQuality", &Slot::SetIconQuality)
        .Method("SetIconPrefix", &Slot::SetIconPrefix)
        .Method("SetActiveIconPrefix", &Slot::SetActiveIconPrefix)
        .Method("SetActiveSelectedIcon", &Slot::SetActiveSelectedIcon)
        .Method("SetItemCount", [](Slot& self, int count) { self.SetItemCount(count); })
        .Method("SetItemCount", [](Slot& self, const Text& text) { self.SetItemCount(text); })
        .Method("SetItemCountString", &Slot::SetItemCountString)
        .Method("SetItemCountColor", &Slot::SetItemCountColor)
        .Method("SetIconGray", &Slot::SetIconGray)
        .Method("SetClickDownEvent", &Slot::SetClickDownEvent)
        .Method("SetClickUpEvent", &Slot::SetClickUpEvent)
        .Method("SetClickEvent", &Slot::SetClickEvent)
        .Method("ClearItem", &Slot::ClearItem)
        .Method("SetQualityIcon", [](Slot& self, int id) { self.SetQualityIcon(id); })
        .Method("SetQualityIcon", [](Slot& self, const std::string& bundle, const std::string& image) {
            // Both names are plain strings, unlike Text above, so this form cannot be given none.
            self.SetQualityIcon(bundle, image);
        });

    // Lists what comes on top of the Slot entries, plus ClearItem, which is named again through
    // BagGridItem.
    lua.Class<BagGridItem, Slot>("BagGridItem")
        .DescribedFields()
        .Method("SetIsLock", &BagGridItem::SetIsLock)
        .Method("SetLockText", &BagGridItem::SetLockText)
        .Method("SetItemName", &BagGridItem::SetItemName)
        .Method("SetUpIconActive", &BagGridItem::SetUpIconActive)
        .Method("SetBindIconActive", &BagGridItem::SetBindIconActive)
        .Method("SetNewFlag", &BagGridItem::SetNewFlag)
        .Method("ClearItem", &BagGridItem::ClearItem);
    lua.Class<CSGUIStarItemSlot, BagGridItem>("CSGUIStarItemSlot")
        .Method("SetStarlabel", &CSGUIStarItemSlot::SetStarlabel)
        .Method("InitStarItem", &CSGUIStarItemSlot::InitStarItem);
    // No entries of its own: the registration gives Lua the type and its link to Slot.
    lua.Class<CSGUISlotItemClicker, Slot>("CSGUISlotItemClicker");
    // The list is passed together with self, since girdItemList is a member and lives no longer
    // than the cell.
    lua.Class<BagSlotItemCell, engine::Component>("BagSlotItemCell")
        .DescribedFields()
        .Method("GetGirdItemList",
                [](BagSlotItemCell& self) { return engine::lua::ListOf(self, self.girdItemList); });
    // Static entries, so a script calls them without an agent in hand.
    lua.Class<SortOrderedRenderAgent, engine::Component>("SortOrderedRenderAgent")
        .Static("SetRoot", &SortOrderedRenderAgent::SetRoot)
        .Static("ReorderAll", &SortOrderedRenderAgent::ReorderAll);
}

}  // namespace CSGUI

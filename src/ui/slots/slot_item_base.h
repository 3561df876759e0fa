#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/math/color.h"
#include "ui/core/widget_base.h"
#include "ui/slots/ui_callbacks.h"

namespace CSGUI {

class ImageEx;

/// Writes `text` into the label on `node`, when there is a node with a label.
void SetLabelText(const engine::Handle<engine::Node>& node, const std::string& text);

/// The square cell that shows one item: icon, quality frame, count, number and marks. It knows the item only
/// by the numbers its host keeps in it, and tells press, release and click to the handlers set on it.
class CSGUISlotItemBase : public CSGUIWidgetBase,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler,
                          public engine::PointerClickHandler {
public:
    static void Describe(engine::Type<CSGUISlotItemBase>& type);

    void SetItemID(int id) { itemId = id; }
    int GetItemID() const { return itemId; }
    void SetSeries(std::int64_t value) { series = value; }
    /// Also shows the number in the index text.
    void SetIdex(int value);
    int GetIdex() const { return index; }
    void SetIndexText(const std::string& text);
    void SetIconActive(bool b);
    /// No name hides the icon, and drops a load under way into it.
    void SetIcon(const std::optional<std::string>& iconName);
    void SetIcon(int id);
    void SetIconNativeSize();
    /// A negative quality hides the frame; a quality without a sprite is logged and changes nothing.
    void SetIconQuality(int quality);
    /// Only a prefix of 0 or less does anything: it hides the mark.
    void SetIconPrefix(int prefixid);
    void SetActiveIconPrefix(bool b);
    void SetActiveSelectedIcon(bool b);
    /// A count of 1 or less hides it.
    void SetItemCount(int count);
    /// No text hides it.
    void SetItemCount(const std::optional<std::string>& str);
    void SetItemCountString(const std::optional<std::string>& str) { SetItemCount(str); }
    void SetItemCountColor(engine::Color color);
    void SetIconGray(bool b);
    void SetClickDownEvent(OnPointerEventDelegate handler) { ePointerDownDelegate = std::move(handler); }
    void SetClickUpEvent(OnPointerEventDelegate handler) { ePointerUpDelegate = std::move(handler); }
    void SetClickEvent(OnPointerEventDelegate handler) { ePointerClickDelegate = std::move(handler); }
    /// Empties the slot; its number stays.
    virtual void ClearItem();
    void SetQualityIcon(const std::string& /*assetbundleName*/, const std::string& /*imageName*/) {}
    void SetQualityIcon(int /*id*/) {}
    void SetIconNoQuality(const std::string& /*iconName*/) {}
    /// Replaces listed child `componentIndex` with a copy of `prefab` beside the icon.
    void InstantiatePrefab(engine::Handle<engine::Node> prefab, int componentIndex, int siblingIndex);

    void OnPointerDown(engine::EventData& event) override;
    void OnPointerUp(engine::EventData& event) override;
    void OnPointerClick(engine::EventData& event) override;

    int slottype = 0;
    int itemId = -1;
    std::int64_t series = -1;
    int index = -1;
    int type = -1;
    engine::Handle<engine::Node> icon;
    engine::Handle<engine::Node> txtCount;
    engine::Handle<engine::Node> txtIndex;
    engine::Handle<engine::Node> qualityIcon;
    engine::Handle<engine::Node> prefixIcon;
    std::optional<std::vector<engine::Handle<ImageEx>>> grayComponents;
    engine::Handle<engine::Node> selectedIcon;
    bool isRegistedCallBack = false;
    OnPointerEventDelegate ePointerDownDelegate;
    OnPointerEventDelegate ePointerUpDelegate;
    OnPointerEventDelegate ePointerClickDelegate;

protected:
    void Raise(const OnPointerEventDelegate& handler, const engine::EventData& event);
    /// Hides the image's node and clears its override sprite, dropping a load under way into it.
    void HideImage(const engine::Handle<engine::Node>& node);
};

/// A slot whose click raises one event and nothing else.
class CSGUISlotItemClicker : public CSGUISlotItemBase {
public:
    static void Describe(engine::Type<CSGUISlotItemClicker>& type);

    void OnPointerClick(engine::EventData& event) override;

    OnClickHandler OnClickEvent;
};

}  // namespace CSGUI

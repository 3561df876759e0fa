#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/delegate.h"
#include "engine/canvas/events/handlers.h"
#include "engine/math/color.h"
#include "ui/core/widget_base.h"

namespace CSGUI {

class ImageEx;

/// The older slot that the tip panels carry: a frame with the icon inside, a count and a number. It tells
/// press and release with the slot's position or with the slot itself.
class SlotItemBase : public CSGUIWidgetBase,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
public:
    using OnPointerDownDelegate = engine::Delegate<void(int, engine::Vector3)>;
    using OnPointerUpDelegate = engine::Delegate<void(int, engine::Vector3)>;
    using OnIPointerDownDelegate = engine::Delegate<void(int, engine::Handle<SlotItemBase>)>;
    using OnIPointerUpDelegate = engine::Delegate<void(int, engine::Handle<SlotItemBase>)>;

    static void Describe(engine::Type<SlotItemBase>& type);

    void SetItemID(int id) { itemId = id; }
    int GetItemID() const { return itemId; }
    void SetSeries(std::int64_t value) { series = value; }
    void SetIdex(int value);
    int GetIdex() const { return index; }
    /// Shows or hides the frame, and with it the icon.
    void SetIconActive(bool b);
    /// An empty name is loaded like any other; no name hides the frame.
    void SetIcon(const std::optional<std::string>& iconName);
    void SetIcon(int id);
    /// Shows the icon in the frame's own image.
    void SetIconNoQuality(const std::optional<std::string>& iconName);
    void SetQualityIcon(const std::optional<std::string>& assetbundleName,
                        const std::optional<std::string>& imageName);
    void SetQualityIcon(int quality);
    void SetItemCount(const std::optional<std::string>& str);
    /// Shown above 0.
    void SetItemCount(int count);
    void SetItemCountColor(engine::Color color);
    void SetIconGray(bool b);
    void SetClickDownEvent(OnPointerDownDelegate handler) { ePointerDownDelegate = std::move(handler); }
    void SetClickUpEvent(OnPointerUpDelegate handler) { ePointerUpDelegate = std::move(handler); }
    void SetIClickDownEvent(OnIPointerDownDelegate handler) { _ePointerDownDelegate = std::move(handler); }
    void SetIClickUpEvent(OnIPointerUpDelegate handler) { _ePointerUpDelegate = std::move(handler); }

    void OnPointerDown(engine::EventData& event) override;
    void OnPointerUp(engine::EventData& event) override;

    int itemId = -1;
    std::int64_t series = -1;
    int index = -1;
    int type = -1;
    engine::Handle<engine::Node> qualityIcon;
    engine::Handle<engine::Node> icon;
    engine::Handle<engine::Node> txtCount;
    engine::Handle<engine::Node> txtIndex;
    engine::Handle<ImageEx> quialityImageEx;
    engine::Handle<ImageEx> iconImageEx;
    bool isRegistedCallBack = false;
    OnPointerDownDelegate ePointerDownDelegate;
    OnPointerUpDelegate ePointerUpDelegate;
    OnIPointerDownDelegate _ePointerDownDelegate;
    OnIPointerUpDelegate _ePointerUpDelegate;

private:
    void LoadIcon(const engine::Handle<engine::Node>& into, const std::string& name);
    void LoadQualitySprite(const std::string& bundle, const std::string& name);
    /// Emptying a part supersedes a load under way into it, or that load would show it again later.
    void DropLoad(const engine::Handle<engine::Node>& from);
    void ShowCount(const std::optional<std::string>& text, bool show);
};

}  // namespace CSGUI

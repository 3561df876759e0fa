#pragma once

#include <optional>
#include <string>

#include "engine/math/vector.h"
#include "ui/core/widget_base.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace CSGUI {

/// A row of an attribute list: a label and a value.
class CSGUIAttrFieldBase : public CSGUIWidgetBase {
public:
    static void Describe(engine::Type<CSGUIAttrFieldBase>& type);

    void SetLabel(const std::string& text);
    void SetValue(const std::string& text);

    engine::Handle<engine::Text> label;
    engine::Handle<engine::Text> value;
};

/// An attribute row with a badge that pops in when the value changes and fades away. Style 0 shows the
/// difference, style 1 the new value; any other style writes the value only.
class CSGUIAttrField : public CSGUIAttrFieldBase {
public:
    static void Describe(engine::Type<CSGUIAttrField>& type);

    void SetFloatValue(float f_value, bool animation);
    void SetDiffFloatValue(float f_value, bool animation);
    void SetChangeFloatValue(float f_value, bool animation);
    void SetCompareFloatValue(float f_base, float f_target);
    /// Shows the comparison at once.
    void InitCompareFloatValue(float f_base, float f_target);
    /// No name hides the icon; the empty name clears it.
    void SetAttrIcon(const std::optional<std::string>& iconname);

    engine::Handle<engine::Text> difValue;
    engine::Handle<engine::RectTransform> difTransform;
    engine::Handle<engine::Image> difImg;
    engine::Shared<engine::Sprite> upSprite;
    engine::Shared<engine::Sprite> downSprite;
    engine::Shared<engine::Sprite> eqSprite;
    engine::Handle<engine::Image> AttrIcon;
    float CurrentValue = 0;
    std::string ValueFormat = "{0}";
    std::string DifFormatEQ = "{0}";
    std::string DifFormatGT = "{0}";
    std::string DifFormatLS = "{0}";
    bool Reposition = true;
    float RepositionGapX = 0;
    float DifShowDelay = 1;
    int AnimationStyle = 0;

private:
    void ShowValue(float shown);
    const std::string& FormatFor(float from, float to) const;
    void ShowBadge(const engine::Shared<engine::Sprite>& arrow, const std::string& format, float number);
    void PopBadge(engine::Vector3 start_scale);
    void HideBadge();
    engine::Routine ShowNewValueLater(float delay);
};

}  // namespace CSGUI

/*
 * Shows an attribute as a label and a value, with a badge that tells how the value changed.
 * AnimationStyle picks the path: 0 shows the new value at once and the difference in the badge,
 * while 1 keeps the old value, shows the new one in the badge and swaps it in after a positive
 * delay. Both compare against CurrentValue, so each reads it before storing the new one.
 * SetCompareFloatValue runs the same path twice, first for the base and then for the target.
 */
#include "ui/widgets/attr_fields.h"

#include <cmath>

#include "engine/base/text/format.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/type.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIAttrFieldBase, CSGUIWidgetBase);
REGISTER_CLASS(CSGUIAttrField, CSGUIAttrFieldBase);

namespace {

constexpr float kPopSeconds = 0.25f;

// Tweens already on the transform are stopped before the new one starts, so two never pull at its
// scale together. OutBack runs slightly past 1 and settles there, which gives the bounce.
void Pop(engine::Transform& transform, engine::Vector3 start_scale) {
    transform.SetLocalScale(start_scale);
    engine::Tweens::Kill(&transform);
    engine::Tweens::Scale(transform, engine::Vector3(1), kPopSeconds).SetEase(engine::Ease::OutBack);
}

}  // namespace

void CSGUIAttrFieldBase::Describe(engine::Type<CSGUIAttrFieldBase>& type) {
    type.Field("label", &CSGUIAttrFieldBase::label).Field("value", &CSGUIAttrFieldBase::value);
}

void CSGUIAttrFieldBase::SetLabel(const std::string& text) {
    label->SetText(text);
}

void CSGUIAttrFieldBase::SetValue(const std::string& text) {
    value->SetText(text);
}

void CSGUIAttrField::Describe(engine::Type<CSGUIAttrField>& type) {
    type.Field("difValue", &CSGUIAttrField::difValue)
        .Field("difTransform", &CSGUIAttrField::difTransform)
        .Field("difImg", &CSGUIAttrField::difImg)
        .Field("upSprite", &CSGUIAttrField::upSprite)
        .Field("downSprite", &CSGUIAttrField::downSprite)
        .Field("eqSprite", &CSGUIAttrField::eqSprite)
        .Field("AttrIcon", &CSGUIAttrField::AttrIcon)
        .Field("ValueFormat", &CSGUIAttrField::ValueFormat, engine::Scripted())
        .Field("DifFormatEQ", &CSGUIAttrField::DifFormatEQ, engine::Scripted())
        .Field("DifFormatGT", &CSGUIAttrField::DifFormatGT, engine::Scripted())
        .Field("DifFormatLS", &CSGUIAttrField::DifFormatLS, engine::Scripted())
        .Field("Reposition", &CSGUIAttrField::Reposition)
        .Field("RepositionGapX", &CSGUIAttrField::RepositionGapX)
        .Field("DifShowDelay", &CSGUIAttrField::DifShowDelay, engine::Scripted())
        .Field("AnimationStyle", &CSGUIAttrField::AnimationStyle);
}

void CSGUIAttrField::ShowValue(float shown) {
    value->SetText(engine::Format(ValueFormat, shown));
}

const std::string& CSGUIAttrField::FormatFor(float from, float to) const {
    // From 5 to 8 takes DifFormatGT, from 8 to 5 DifFormatLS, equal values DifFormatEQ. The result
    // refers to a member, so it stays good after CurrentValue changes.
    return to > from ? DifFormatGT : to < from ? DifFormatLS : DifFormatEQ;
}

void CSGUIAttrField::HideBadge() {
    difTransform->GetNode().SetActive(false);
}

void CSGUIAttrField::ShowBadge(const engine::Shared<engine::Sprite>& arrow, const std::string& format,
                               float number) {
    difImg->SetOverrideSprite(arrow);
    difValue->SetText(engine::Format(format, number));
}

void CSGUIAttrField::PopBadge(engine::Vector3 start_scale) {
    if (Reposition) {
        // Places the badge by the width of the value text: a preferred width of 80 and a gap of 10
        // give x 90. The value therefore has to be written before this runs.
        difTransform->SetAnchoredPosition(
            {value->PreferredWidth() + RepositionGapX, difTransform->AnchoredPosition().y});
    }
    difTransform->GetNode().SetActive(true);
    Pop(*difTransform, start_scale);
    // With a positive delay the badge fades out after it; otherwise it stays, and no CanvasGroup
    // is needed.
    if (DifShowDelay > 0) {
        engine::CanvasGroup& group = *difTransform->GetComponent<engine::CanvasGroup>();
        // An earlier fade may have left the group at 0 or may still be running, so both are undone
        // before the new one.
        group.SetAlpha(1);
        engine::Tweens::Kill(&group);
        engine::Tweens::Fade(group, 0, kPopSeconds).SetDelay(DifShowDelay);
    }
}

void CSGUIAttrField::SetFloatValue(float f_value, bool animation) {
    if (AnimationStyle == 1) {
        SetChangeFloatValue(f_value, animation);
    } else if (AnimationStyle == 0) {
        SetDiffFloatValue(f_value, animation);
    } else {
        // Other styles just write the text; CurrentValue and the badge are left alone.
        ShowValue(f_value);
    }
}

void CSGUIAttrField::SetDiffFloatValue(float f_value, bool animation) {
    const float old = CurrentValue;
    // Stored without animation too, so the next difference starts from this value.
    CurrentValue = f_value;
    ShowValue(f_value);
    if (!animation) {
        HideBadge();
        return;
    }
    // 10 to 15 puts 5 in the badge and 15 to 12 puts 3: it gets the size of the change, while
    // arrow and format tell the direction.
    const float difference = f_value - old;
    if (difference == 0) {
        if (!eqSprite) {
            HideBadge();
            return;
        }
        ShowBadge(eqSprite, DifFormatEQ, 0);
    } else if (difference > 0) {
        ShowBadge(upSprite, DifFormatGT, difference);
    } else {
        ShowBadge(downSprite, DifFormatLS, -difference);
    }
    // Starts with no height, so the badge unfolds vertically; the change style starts with no
    // width.
    PopBadge({1, 0, 1});
}

void CSGUIAttrField::SetChangeFloatValue(float f_value, bool animation) {
    if (!animation) {
        CurrentValue = f_value;
        ShowValue(f_value);
        HideBadge();
        return;
    }
    ShowValue(CurrentValue);
    // Chosen while CurrentValue is still the old one. From 10 to 15 the text stays 10 and the
    // badge shows 15, the new value itself and not the 5 between them.
    const std::string& format = FormatFor(CurrentValue, f_value);
    CurrentValue = f_value;
    ShowBadge(eqSprite, format, f_value);
    PopBadge({0, 1, 1});
    if (DifShowDelay > 0) {
        // Ends an earlier wait, so that only the latest change swaps its value in. This stops
        // every routine of the component, so one added for another purpose would end here too.
        StopAllRoutines();
        StartRoutine(ShowNewValueLater(DifShowDelay));
    }
}

engine::Routine CSGUIAttrField::ShowNewValueLater(float delay) {
    co_await engine::Seconds(delay);
    // Reads CurrentValue on waking instead of a value taken at the start. A change without
    // animation does not stop the wait, and this way its value is still the one shown.
    ShowValue(CurrentValue);
    Pop(value->GetTransform(), {1, 0, 1});
}

void CSGUIAttrField::SetCompareFloatValue(float f_base, float f_target) {
    if (AnimationStyle == 1) {
        // Sets the base without animation first, so that the second call compares the target with
        // f_base and not with what was shown before. CurrentValue ends as f_target.
        SetChangeFloatValue(f_base, false);
        SetChangeFloatValue(f_target, true);
    } else if (AnimationStyle == 0) {
        SetDiffFloatValue(f_base, false);
        SetDiffFloatValue(f_target, true);
    }
}

void CSGUIAttrField::InitCompareFloatValue(float f_base, float f_target) {
    if (AnimationStyle != 0 && AnimationStyle != 1) {
        return;
    }
    // CurrentValue stays at the base, so a later animated set to f_target starts from here. This
    // call shows the comparison at rest, with no pop and no new fade.
    CurrentValue = f_base;
    ShowValue(f_base);
    if (AnimationStyle == 1) {
        ShowBadge(eqSprite, FormatFor(f_base, f_target), f_target);
    } else {
        const float difference = f_target - f_base;
        if (difference == 0 || !eqSprite) {
            HideBadge();
            return;
        }
        if (difference > 0) {
            ShowBadge(upSprite, DifFormatGT, difference);
        } else {
            ShowBadge(downSprite, DifFormatLS, -difference);
        }
    }
    difTransform->GetNode().SetActive(true);
    // A fade from an earlier call may have left the alpha at 0. The CanvasGroup is needed here
    // whatever DifShowDelay is.
    difTransform->GetComponent<engine::CanvasGroup>()->SetAlpha(1);
}

void CSGUIAttrField::SetAttrIcon(const std::optional<std::string>& iconname) {
    if (!AttrIcon) {
        return;
    }
    if (!iconname) {
        // No name hides the icon; a later call with a name turns it on again before loading.
        AttrIcon->GetNode().SetActive(false);
        return;
    }
    AttrIcon->GetNode().SetActive(true);
    if (iconname->empty()) {
        AttrIcon->SetOverrideSprite(nullptr);
    }
    spriteLoader().LoadIconAsset(*AttrIcon, *iconname, false, true);
}

}  // namespace CSGUI

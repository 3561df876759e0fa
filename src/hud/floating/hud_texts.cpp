/*
 * Text pieces for the HUD: a base that keeps a rectangle and kerning, a kind whose characters are
 * images, a count-down built on that kind, and a kind that hands its text to a UI text. The
 * count-down has the most moving parts: StartCountDown stores the times and callbacks and starts
 * one Tick routine, which hides the images, calls the formatter and then either waits or ends.
 * Handles are tested before use, so a piece with nothing wired to it stays quiet.
 */
#include "hud/floating/hud_texts.h"

#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/image_loaders.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIHUDText, engine::Component);
REGISTER_CLASS(CSGUIHUDSpriteText, CSGUIHUDText);
REGISTER_CLASS(CSGUISpriteTextCountDown, CSGUIHUDSpriteText);
REGISTER_CLASS(CSGUIHUDTextSystemText, CSGUIHUDText);
REGISTER_CLASS(CSGUIHUDEntryName, GameEffects::DelayKillSelf);

void CSGUIHUDText::Describe(engine::Type<CSGUIHUDText>& type) {
    type.Field("this_rectTransform", &CSGUIHUDText::this_rectTransform)
        .Field("parent_rectTranform", &CSGUIHUDText::parent_rectTranform)
        .Field("TextWidth", &CSGUIHUDText::TextWidth)
        .Field("BaseColor", &CSGUIHUDText::BaseColor);
}

void CSGUIHUDText::TakeOwnRectangle() {
    // A rectangle already set, for example by the described field, is kept; the node is asked only
    // when there is none.
    if (!this_rectTransform) {
        this_rectTransform = GetNode().GetComponent<engine::RectTransform>();
    }
}

void CSGUIHUDText::Initialize(Kerning kerning) {
    TakeOwnRectangle();
    mKerning = std::move(kerning);
}

void CSGUIHUDSpriteText::Describe(engine::Type<CSGUIHUDSpriteText>& type) {
    type.Field("ChildImages", &CSGUIHUDSpriteText::ChildImages)
        .Field("SpritePrefab", &CSGUIHUDSpriteText::SpritePrefab)
        .Field("CharWidth", &CSGUIHUDSpriteText::CharWidth)
        .Field("BaseLine", &CSGUIHUDSpriteText::BaseLine)
        .Field("mAlignhorizontal", &CSGUIHUDSpriteText::mAlignhorizontal);
}

void CSGUIHUDSpriteText::SetColor(engine::Color color) {
    // The images in use are taken to form a run at the front. With the third of five inactive,
    // only the first two get the colour.
    for (const engine::Handle<engine::Image>& image : ChildImages) {
        if (!image || !image->GetNode().ActiveSelf()) {
            break;
        }
        image->SetColor(color);
    }
}

void CSGUIHUDSpriteText::ResetChild() {
    for (const engine::Handle<engine::Image>& image : ChildImages) {
        if (image) {
            image->GetNode().SetActive(false);
        }
    }
}

bool CSGUIHUDSpriteText::GetSprite(char32_t /*c*/, engine::Shared<engine::Sprite>& sprite) const {
    // The output is cleared even though the answer is false, so a caller cannot go on with a
    // sprite left from an earlier character.
    sprite = nullptr;
    return false;
}

void CSGUISpriteTextCountDown::Describe(engine::Type<CSGUISpriteTextCountDown>& type) {
    type.Field("Duration", &CSGUISpriteTextCountDown::Duration, engine::Scripted())
        .Field("TimePassed", &CSGUISpriteTextCountDown::TimePassed, engine::Scripted())
        .Field("LastText", &CSGUISpriteTextCountDown::LastText);
}

void CSGUISpriteTextCountDown::DidWake() {
    TakeOwnRectangle();
    SetEnabled(false);
}

void CSGUISpriteTextCountDown::StartCountDown(float duration, float interval, CountDownSetter formatter,
                                              EndOfCountDown endOfCountDown) {
    SetEnabled(true);
    TimePassed = 0;
    mCountDownSetter = std::move(formatter);
    Duration = duration;
    mEndOfCountDown = std::move(endOfCountDown);
    LastText.clear();
    // The old routine has to stop before the new one starts, or two of them would add to the same
    // TimePassed.
    StopAllRoutines();
    StartRoutine(Tick(interval));
}

// Time moves in whole intervals. A duration of 2.5 with an interval of 1 calls the formatter at 0,
// 1, 2 and 3, and then the end callback. The interval must be above zero, or a positive duration
// is never reached.
engine::Routine CSGUISpriteTextCountDown::Tick(float interval) {
    while (true) {
        ResetChild();
        // A local copy is called, so a callback that starts another count-down can replace the
        // member while the copy runs.
        const CountDownSetter formatter = mCountDownSetter;
        formatter.CallIfSet(this, TimePassed, Duration);
        if (Duration <= TimePassed) {
            const EndOfCountDown end = mEndOfCountDown;
            end.CallIfSet(this);
            co_return;
        }
        co_await engine::Seconds(interval);
        TimePassed += interval;
    }
}

void CSGUISpriteTextCountDown::DoCountDownSetter(engine::Handle<CSGUISpriteTextCountDown> cd, float t,
                                                 float d) {
    if (cd) {
        // The fraction is cut off: with a duration of 10 and 3.5 passed, the 6.5 left shows as
        // "6".
        cd->SetText(engine::Format("{0}", engine::Truncate<int>(d - t)));
    }
}

void CSGUISpriteTextCountDown::DoEndofCountDown(engine::Handle<CSGUISpriteTextCountDown> cd) {
    if (cd) {
        cd->ResetChild();
    }
}

void CSGUIHUDTextSystemText::Describe(engine::Type<CSGUIHUDTextSystemText>& type) {
    type.Field("mText", &CSGUIHUDTextSystemText::mText);
}

// The kerning is dropped, because this kind passes its text to mText as one string and places no
// characters itself.
void CSGUIHUDTextSystemText::Initialize(Kerning /*kerning*/) {
    TakeOwnRectangle();
}

void CSGUIHUDTextSystemText::SetText(const std::string& text) {
    if (mText) {
        mText->SetText(text);
    }
}

void CSGUIHUDTextSystemText::SetColor(engine::Color color) {
    if (mText) {
        mText->SetColor(color);
    }
}

void CSGUIHUDEntryName::Describe(engine::Type<CSGUIHUDEntryName>& type) {
    type.Field("Icon", &CSGUIHUDEntryName::Icon, engine::Scripted());
}

void CSGUIHUDEntryName::SetIcon(const std::string& name) {
    if (Icon) {
        Icon->SetIcon(name);
    }
}

}  // namespace CSGUI

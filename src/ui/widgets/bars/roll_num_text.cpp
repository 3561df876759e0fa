/*
 * Counts a label towards a new number in equal steps and ends on the exact one. SetValue either
 * shows a number at once or hands it to StartRoll, which fixes the step, and FrameStep advances
 * the roll until AniTime has passed. The next roll starts from _preValue, where -1 makes the next
 * number appear without a roll.
 */
#include "ui/widgets/bars/roll_num_text.h"

#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(RollNumText, engine::Component);

void RollNumText::Describe(engine::Type<RollNumText>& type) {
    type.Field("ShowText", &RollNumText::ShowText)
        .Field("AniTime", &RollNumText::AniTime)
        .Field("Rate", &RollNumText::Rate)
        .Field("isShowDown", &RollNumText::isShowDown);
}

void RollNumText::FindLabel() {
    if (!ShowText) {
        ShowText = GetComponent<engine::Text>();
    }
}

void RollNumText::Show(int value) {
    FindLabel();
    ShowText->SetText(engine::Format("{0}", value));
}

void RollNumText::SetValue(int value) {
    if (_preValue == -1) {
        _preValue = value;
        Show(value);
        return;
    }
    const bool shown_now = !GetNode().ActiveInHierarchy() || (value < _preValue && !isShowDown);
    if (shown_now) {
        // A roll that went on would end on its own, older number.
        if (_Starting && value != newvalue) {
            _Starting = false;
        }
        // A number set while hidden is shown but not kept as a start: after 10, a hidden 50 and
        // then an active 60, the roll runs from 10 to 60.
        if (GetNode().ActiveInHierarchy()) {
            _preValue = value;
        }
        Show(value);
        return;
    }
    if (value == _preValue) {
        Show(value);
        return;
    }
    StartRoll(_preValue, value);
    _preValue = value;
}

void RollNumText::StartRoll(int from, int to) {
    oldvalue = from;
    newvalue = to;
    diffValue = engine::WrappingSubtract(newvalue, oldvalue);
    // Subtracting as double avoids int overflow. With 0.5 and 0.1 there are five steps, so 100 to
    // 203 gives floor(20.6) = 20.
    const double wide_difference = static_cast<double>(newvalue) - static_cast<double>(oldvalue);
    _diff = engine::FloorToInt(wide_difference / static_cast<double>(AniTime / Rate));
    _interval = 0;
    _time = 0;
    _curvalue = oldvalue;
    Show(_curvalue);
    _Starting = true;
}

void RollNumText::FrameStep() {
    if (!_Starting) {
        return;
    }
    // Floored steps can stop short of the target, so the end writes newvalue itself.
    if (_time > AniTime) {
        Show(newvalue);
        _Starting = false;
    } else if (_interval >= Rate) {
        _interval = 0;
        _curvalue = engine::WrappingAdd(_curvalue, _diff);
        Show(_curvalue);
    }
    _interval += engine::Time::Delta();
    _time += engine::Time::Delta();
}

}  // namespace CSGUI

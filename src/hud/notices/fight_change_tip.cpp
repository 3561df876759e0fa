/*
 * Animates a number from an old value to a new one. ShowFightChange resets the clocks and shows
 * the old value; FrameStep then adds _diff every Rate seconds, sets the exact new value once
 * AniTime has passed, and hides the panel after HideDelay more. _Starting marks a change in
 * progress and outlives a disable, which is how DidEnable knows to show the panel again.
 */
#include "hud/notices/fight_change_tip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(FightChangeTip, engine::Component);

void FightChangeTip::Describe(engine::Type<FightChangeTip>& type) {
    type.Field("fight", &FightChangeTip::fight)
        .Field("DisplayFightPanel", &FightChangeTip::DisplayFightPanel)
        .Field("Up", &FightChangeTip::Up)
        .Field("Down", &FightChangeTip::Down)
        .Field("AniTime", &FightChangeTip::AniTime)
        .Field("Rate", &FightChangeTip::Rate)
        .Field("HideDelay", &FightChangeTip::HideDelay)
        .Field("ChangeDelay", &FightChangeTip::ChangeDelay)
        .Field("isShowDown", &FightChangeTip::isShowDown);
}

std::int32_t FightChangeTip::CountStep(std::int64_t difference, float aniTime, float rate) {
    // The number of steps is a float, as the settings are: 0.5 / 0.1 makes five exactly. The quotient is
    // taken in double, so that the difference of two 32-bit values neither wraps nor loses its floor.
    const float steps = aniTime / rate;
    // Rounds towards minus infinity: over 5 steps a difference of 123 gives 24, and -123 gives
    // -25.
    const double step = std::floor(static_cast<double>(difference) / static_cast<double>(steps));
    // A counting time of 0 makes the quotient infinite or NaN; the step is then 0.
    if (!std::isfinite(step)) {
        return 0;
    }
    // Clamped first, since converting a double outside the 32-bit range is undefined.
    return static_cast<std::int32_t>(std::clamp(step, -2147483648.0, 2147483647.0));
}

void FightChangeTip::ShowFightChange(std::int32_t newValue, std::int32_t oldValue) {
    if (newValue == oldValue || !GetNode().ActiveInHierarchy() || (newValue < oldValue && !isShowDown)) {
        return;
    }
    newvalue = newValue;
    oldvalue = oldValue;
    diffValue = static_cast<std::int64_t>(newValue) - oldValue;
    _diff = CountStep(diffValue, AniTime, Rate);
    _interval = 0;
    _delayHide = 0;
    _time = 0;
    _curvalue = oldValue;
    Up->GetNode().SetActive(false);
    Down->GetNode().SetActive(false);
    DisplayFightPanel->SetActive(true);
    fight->SetText(std::to_string(oldValue));
    _Starting = true;
}

void FightChangeTip::FrameStep() {
    if (!_Starting) {
        return;
    }
    const float delta = engine::Time::Delta();
    // Sets the final value outright, which makes up for the rounded step: 5 steps of 24 reach only
    // 120 of 123. The hide delay starts to run here, so by default the panel stays for about 1.5
    // seconds.
    if (_time > AniTime) {
        fight->SetText(std::to_string(newvalue));
        _delayHide += delta;
    } else if (_interval >= Rate) {
        _interval = 0;
        _curvalue += _diff;
        fight->SetText(std::to_string(_curvalue));
    }
    if (_time >= ChangeDelay) {
        // A loss brings its own minus sign, while a gain is written without a plus.
        const std::string difference = std::to_string(diffValue);
        Up->SetText(difference);
        Down->SetText(difference);
        Up->GetNode().SetActive(diffValue > 0);
        Down->GetNode().SetActive(diffValue < 0);
    }
    if (_delayHide >= HideDelay) {
        DisplayFightPanel->SetActive(false);
        _Starting = false;
    }
    // The clocks advance last, so the first frame after a start still works with zero times.
    _interval += delta;
    _time += delta;
}

void FightChangeTip::DidEnable() {
    // A change that was playing when the tip went away goes on where it stopped, and shows again.
    if (_Starting && DisplayFightPanel) {
        DisplayFightPanel->SetActive(true);
    }
}

void FightChangeTip::DidDisable() {
    if (DisplayFightPanel && DisplayFightPanel->ActiveSelf()) {
        // Only the panel goes off; _Starting and the clocks keep their values.
        DisplayFightPanel->SetActive(false);
    }
}

}  // namespace CSGUI

#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace CSGUI {

/// Shows a change of the player's fight power: the number counts from the old value to the new one, the
/// difference shows beside it as a gain or a loss, and the panel hides itself after a delay.
class FightChangeTip : public engine::Component {
public:
    static void Describe(engine::Type<FightChangeTip>& type);

    /// Ignored when nothing changes, while the tip's node is inactive, and for a loss unless losses show.
    /// A change that comes while one plays starts over from its old value.
    void ShowFightChange(std::int32_t newValue, std::int32_t oldValue);

    bool IsPlaying() const { return _Starting; }
    /// The count step: the difference spread over the counting time, rounded down.
    static std::int32_t CountStep(std::int64_t difference, float aniTime, float rate);

private:
    void FrameStep() override;
    void DidEnable() override;
    void DidDisable() override;

    engine::Handle<engine::Text> fight;
    engine::Handle<engine::Node> DisplayFightPanel;
    engine::Handle<engine::Text> Up;
    engine::Handle<engine::Text> Down;
    float AniTime = 0.5f;
    float Rate = 0.1f;
    float HideDelay = 1;
    float ChangeDelay = 0.5f;
    bool isShowDown = false;
    std::int32_t oldvalue = 0;
    std::int32_t newvalue = 0;
    /// Wide enough for any two 32-bit values.
    std::int64_t diffValue = 0;
    float _time = 0;
    bool _Starting = false;
    float _interval = 0;
    std::int32_t _diff = 0;
    float _delayHide = 0;
    std::int64_t _curvalue = 0;
};

}  // namespace CSGUI

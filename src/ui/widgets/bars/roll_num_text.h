#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace CSGUI {

/// Makes the label on its node count up to a new value in a few steps. Decreases roll too with isShowDown,
/// and are shown at once otherwise.
class RollNumText : public engine::Component {
public:
    static void Describe(engine::Type<RollNumText>& type);

    void SetValue(int value);
    bool IsRolling() const { return _Starting; }

    engine::Handle<engine::Text> ShowText;
    float AniTime = 0.5f;
    float Rate = 0.1f;
    bool isShowDown = false;
    int oldvalue = 0;
    int newvalue = 0;
    int diffValue = 0;

protected:
    void DidStart() override { FindLabel(); }
    void FrameStep() override;

private:
    void FindLabel();
    void Show(int value);
    void StartRoll(int from, int to);

    float _time = 0;
    bool _Starting = false;
    float _interval = 0;
    int _diff = 0;
    int _curvalue = 0;
    int _preValue = -1;
};

}  // namespace CSGUI

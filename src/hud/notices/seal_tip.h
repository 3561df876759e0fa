#pragma once

#include <deque>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "hud/notices/chat_system_message_receiver.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace CSGUI {

/// Stamps one message at a time: the box shows enlarged, shrinks to its size, rests and goes, and then the
/// next waiting message follows. It rests shorter while others wait.
class SealTip : public engine::Component, public Framework::ChatSystemMessageReceiver {
public:
    static void Describe(engine::Type<SealTip>& type);

    void OnRecvSystemMessage(int templateIndex, const std::string& iconname, const std::string& sender,
                             const std::string& message) override;
    void AddTip(std::string msg);

    bool IsReady() const { return TipState; }
    std::size_t WaitingCount() const { return MsgCache.size(); }

private:
    void DidWake() override;
    void FrameStep() override;
    void OnScaleOver() { ScaleOver = true; }

    engine::Ease EaseType = engine::Ease::OutBack;
    float scaleFactor = 2;
    float duration = 1;
    float stayTime = 1;
    float pushingTime = 0.5f;
    std::deque<std::string> MsgCache;
    engine::Handle<engine::Text> msgText;
    engine::Handle<engine::Transform> _curTipText;
    bool TipState = true;
    bool ScaleOver = false;
    float _stayTime = 0;
    engine::Vector3 scaleVec{2, 2, 2};
};

}  // namespace CSGUI

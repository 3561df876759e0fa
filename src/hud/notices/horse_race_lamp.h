#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "hud/notices/chat_system_message_receiver.h"

namespace engine {
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace CSGUI {

/// One text on the marquee's lane. The template anchors it at the lane's right edge, so a left offset of 0
/// puts it just outside the lane, and lowering the offset moves it left.
class LampText : public engine::Component {
public:
    static void Describe(engine::Type<LampText>& type);

    /// A copy of `prefab` under `lane`, showing `strMsg`.
    static engine::Handle<LampText> Create(engine::RectTransform& lane, const engine::Node& prefab,
                                           std::string strMsg);

    void Init(engine::RectTransform& parent, std::string strMsg);
    /// The new width holds at once, in this frame.
    void Reinit(std::string strMsg);
    void SetOffset(float offset);
    void UpdateOffset(float moveDelta);
    /// The text's right edge has entered the lane.
    bool IsTailEnterMask() const;
    /// The whole text has passed the lane's left edge.
    bool IsLeave() const;
    float GetTailOffset() const;
    float LeftOffset() const;
    const std::string& Message() const;

private:
    engine::Handle<engine::Text> _msg;
    engine::Handle<engine::RectTransform> _parentRoot;
    engine::Handle<engine::RectTransform> _rectTransform;
};

/// Scrolls announcements right to left across a lane, one after another, each once. It switches itself on
/// when one arrives and off when nothing is left; while held hidden it only queues.
class HorseRaceLamp : public engine::Component, public Framework::ChatSystemMessageReceiver {
public:
    static void Describe(engine::Type<HorseRaceLamp>& type);

    void OnRecvSystemMessage(int templateIndex, const std::string& iconname, const std::string& sender,
                             const std::string& message) override;
    void AddMsg(std::string msg);
    /// Cannot show it while it is held hidden.
    void Show(bool show);
    void Hide(bool hide);
    bool IsShow() const { return _show; }
    bool IsHide() const { return _hide; }
    void Play(bool play) { _playing = play; }
    bool IsPlaying() const { return _playing; }
    /// Empties the lane and the queue; the flags stay.
    void ClearMsg();

    const std::vector<engine::Handle<LampText>>& LaneTexts() const { return _lampTexts; }
    std::size_t WaitingCount() const { return _msgArray.size(); }

private:
    void FrameStep() override;
    void StartNext();

    engine::Handle<engine::Node> _MsgText;
    engine::Handle<engine::RectTransform> _MsgRoot;
    float _speed = 120;
    bool _show = false;
    bool _hide = false;
    bool _playing = false;
    std::vector<engine::Handle<LampText>> _lampTexts;
    std::vector<engine::Handle<LampText>> _lampTextCache;
    std::deque<std::string> _msgArray;
};

}  // namespace CSGUI

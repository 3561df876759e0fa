#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "hud/notices/chat_system_message_receiver.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace CSGUI {

/// A group of lines that rises into the column of its view, rests, and fades out. It takes lines while it
/// rises toward its first target, and climbs again whenever a newer group below raises that target.
class TipMult : public engine::Component {
public:
    static void Describe(engine::Type<TipMult>& type);

    /// A copy of `prefab` under `Parent`, holding `Msg`, with lines `Height` high.
    static engine::Handle<TipMult> Create(engine::Node& Parent, const engine::Node& prefab, std::string Msg,
                                          float Height);

    void Init(std::string Msg, float line_height);
    void TextReset();
    void AddMsg(std::string Msg);
    void UpateData(float time);
    float GetTipHeight() const { return height * static_cast<float>(CurCount); }
    static void SetVisible(bool isVisible, engine::Node* trans);

    int Count() const { return CurCount; }
    bool IsFlowEnd() const { return m_isFlowEnd; }
    bool isFadeOut() const { return m_isFadeOut; }
    void SetDesPosY(float y) { DesPosY = y; }
    float DestinationY() const { return DesPosY; }
    float Y() const;
    const std::vector<engine::Handle<engine::Text>>& Lines() const { return Tips; }

private:
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::RectTransform> TipLayout;
    engine::Handle<engine::Node> TipItem;
    std::vector<engine::Handle<engine::Text>> Tips;
    std::vector<engine::Handle<engine::Text>> TipCache;
    int Velocity = 100;
    int StayTime = 1;
    int FadeTime = 1;
    int CurCount = 0;
    engine::Handle<engine::RectTransform> _rectTransform;
    float DesPosY = 0;
    float _stayTime = 0;
    float _fadeTime = 0;
    float height = 35;
    bool m_isFlowEnd = false;
    bool m_isFadeOut = false;
};

/// Short lines such as attribute changes, gathered into rising groups: the lines of one frame form one group,
/// which takes further lines until it first reaches its place; later lines start a group below it.
class SystemMsgTipMult : public engine::Component, public Framework::ChatSystemMessageReceiver {
public:
    static void Describe(engine::Type<SystemMsgTipMult>& type);

    void OnRecvSystemMessage(int templateIndex, const std::string& iconname, const std::string& sender,
                             const std::string& message) override;
    /// Past `limitCount` waiting lines the oldest goes. `merge` is accepted and ignored.
    virtual void AddTip(std::string msg, bool merge);
    /// Drops what waits and what shows, and forgets the group that was taking lines.
    void ClearMsg();

    const std::vector<engine::Handle<TipMult>>& ShowingGroups() const { return TipMults; }
    std::size_t WaitingCount() const { return _msgCache.size(); }

private:
    void FrameStep() override;
    void Distribute();

    int MaxNum = 20;
    engine::Handle<engine::Node> TipPrefab;
    std::deque<std::string> _msgCache;
    std::vector<engine::Handle<TipMult>> TipMults;
    std::vector<engine::Handle<TipMult>> TipMultCache;
    engine::Handle<TipMult> CurFlowTip;
    float RawHeight = 35;
    int limitCount = 60;
};

}  // namespace CSGUI

#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "hud/notices/chat_system_message_receiver.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace CSGUI {

class TipText;

/// A column of one-line notices. A new tip enters at the bottom and pushes the older ones up a slot; each
/// lives a fixed time. While notices wait, every tip ages faster, and one at most enters a frame.
class SystemWarnTip : public engine::Component, public Framework::ChatSystemMessageReceiver {
public:
    using NoticeShowOver = engine::Action;

    static void Describe(engine::Type<SystemWarnTip>& type);

    void OnRecvSystemMessage(int templateIndex, const std::string& iconname, const std::string& sender,
                             const std::string& message) override;
    /// `merge` is accepted and ignored: a merged notice shows like any other.
    virtual void AddTip(std::string msg, bool merge);
    virtual void ReadAddTip(std::string msg, bool merge);
    /// One frame of the view; `time` is the frame time.
    virtual void UpdateData(float time);
    void UpdateAddTip(float time);
    /// Drops what waits and what shows, without telling the end-of-notices callback.
    void ClearMsg();
    void SetNoticeShowOver(NoticeShowOver call) { _NoticeShowOver = std::move(call); }

    const std::vector<engine::Handle<TipText>>& ShowingTips() const { return _tipTexts; }
    std::size_t WaitingCount() const { return _msgCache.size(); }

    /// Called when the last tip has aged out.
    NoticeShowOver _NoticeShowOver;

protected:
    void DidWake() override;
    void FrameStep() override;

    /// The last spare tip, switched on and showing `msg`, or a new one.
    engine::Handle<TipText> TakeTip(std::string msg, bool switch_on);
    void RetireOldest();

    engine::Handle<engine::Node> _tipTextPrefab;
    float _unitOffset = 65;
    float _baseTimeScale = 1;
    float _unitAddTime = 0.1f;
    float _maxTimeScale = 2;
    int _maxMsgNum = 5;
    std::vector<engine::Handle<TipText>> _tipTexts;
    std::vector<engine::Handle<TipText>> _tipTextsCache;
    std::deque<std::string> _msgCache;
    engine::Handle<engine::RectTransform> _rectTransform;
};

/// Shows one warning at a time, without a queue: the ones behind the first wait unaged.
class FixedNoticePanel : public SystemWarnTip {
public:
    void OnRecvSystemMessage(int templateIndex, const std::string& iconname, const std::string& sender,
                             const std::string& message) override;
    void AddTip(std::string msg, bool merge) override;
    void UpdateData(float time) override;

protected:
    void DidWake() override;
    void FrameStep() override;
};

}  // namespace CSGUI

/// Warn tips that run at a position given by the caller.
class SystemWarnTipEx : public CSGUI::SystemWarnTip {
public:
    static void Describe(engine::Type<SystemWarnTipEx>& type);

    /// Read when a tip enters, so tips that wait all take the position given last.
    void SetPosition(engine::Vector3 position) { MsgPosition = position; }
    void ReadAddTip(std::string msg, bool merge) override;

private:
    engine::Vector3 MsgPosition{};
};

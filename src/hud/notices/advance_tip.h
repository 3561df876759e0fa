#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class TextGraphic;
}  // namespace engine

namespace CSGUI {

/// One advance tip: it pops in large and shrinks while rising, drifts up and aside fading to half, and drifts
/// on while fading out. Each of its styles is a text widget; one shows at a time.
class AdvanceText : public engine::Component {
public:
    static void Describe(engine::Type<AdvanceText>& type);

    /// A copy of `prefab` under `parent`, reset to show `msg` at `pos` in style `index`.
    static engine::Handle<AdvanceText> Create(engine::RectTransform& parent, const engine::Node& prefab,
                                              std::string msg, engine::Vector3 pos, int index);

    /// An index that matches no style leaves every style off: the tip runs unseen.
    void TextReset(const std::string& msg, engine::Vector3 pos, int index);
    void Init(const std::string& msg, engine::Vector3 pos, int index) { TextReset(msg, pos, index); }
    void SeqReset(const std::string& msg, engine::Vector3 pos, int index);
    void SetBornPos(engine::Vector3 pos) { _initPos = pos; }
    /// Without a canvas group the tip is complete at once. `speedRatio` is accepted and ignored.
    void StartTween(float speedRatio);
    bool IsSeqCompelte() const { return _isComplete; }
    void ClearComplete() { _isComplete = false; }
    /// Ends the running animation where it stands.
    void StopTween();

private:
    void MarkComplete() { _isComplete = true; }

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Handle<engine::TextGraphic>> _meshTextList;
    float _initScale = 2;
    float _tweenerTime1 = 0.3f;
    float _move1Y = 20;
    engine::Ease _move1Ease = engine::Ease::OutQuad;
    float _scale1Val = 1;
    engine::Ease _scale1Ease = engine::Ease::InExpo;
    float _tweenerTime2 = 0.4f;
    engine::Vector3 move2Vec{10, 80, 0};
    engine::Ease _move2Ease = engine::Ease::Linear;
    float _scale2Val = 0.8f;
    float _fade2Val = 0.5f;
    float _tweenerTime3 = 0.4f;
    engine::Vector3 move3Vec{40, 90, 0};
    float _scale3Val = 0.6f;
    engine::Ease _scale3Ease = engine::Ease::Linear;
    float _fade3Val = 0;
    engine::Vector3 _initPos{};
    bool _isComplete = false;
    engine::Sequence m_sequence;
};

/// Short texts at positions the caller gives, each playing a fixed animation. Requests wait; at most
/// `_maxMsgNum` show, and they leave in the order they came.
class AdvanceTip : public engine::Component {
public:
    struct AdvanceTipInfo {
        std::string mMsg;
        engine::Vector3 mPos{};
        int mIndex = 0;
    };

    static void Describe(engine::Type<AdvanceTip>& type);

    /// `merge` is accepted and ignored.
    void AddTip(std::string msg, engine::Vector3 pos, int index, bool merge);
    /// Drops the waiting requests and switches the showing tips off, stopping their animations.
    void ClearMsg();
    /// `speedRadio` and `merge` are accepted and ignored.
    virtual void ReadAddTip(const std::string& msg, engine::Vector3 pos, int index, float speedRadio,
                            bool merge);
    void UpdateAddTip(float time);
    virtual void UpdateData(float time);

    const std::vector<engine::Handle<AdvanceText>>& ShowingTips() const { return _tipTexts; }

private:
    void DidWake() override;
    void FrameStep() override;

    engine::Handle<engine::Node> _tipTextPrefab;
    int _maxMsgNum = 5;
    std::vector<engine::Handle<AdvanceText>> _tipTexts;
    std::vector<engine::Handle<AdvanceText>> _tipTextsCache;
    std::deque<AdvanceTipInfo> _tipInfoCache;
    engine::Handle<engine::RectTransform> _rectTransform;
};

}  // namespace CSGUI

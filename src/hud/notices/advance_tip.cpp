/*
 * Queues short messages and plays each as a text that pops in, drifts and fades. AddTip only
 * stores a request; each frame UpdateData first retires the oldest tip if its animation is
 * complete, then starts at most one waiting request. Tips pass from _tipTexts, the showing ones in
 * order of arrival, to _tipTextsCache, from which ReadAddTip takes them again before it clones a
 * new one. A tip signals its end through _isComplete alone, which the last fade sets and which
 * must be cleared before reuse.
 */
#include "hud/notices/advance_tip.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace CSGUI {

REGISTER_CLASS(AdvanceText, engine::Component);
REGISTER_CLASS(AdvanceTip, engine::Component);

void AdvanceText::Describe(engine::Type<AdvanceText>& type) {
    type.Field("_canvasGroup", &AdvanceText::_canvasGroup)
        .Field("_meshTextList", &AdvanceText::_meshTextList)
        .Field("_initScale", &AdvanceText::_initScale)
        .Field("_tweenerTime1", &AdvanceText::_tweenerTime1)
        .Field("_move1Y", &AdvanceText::_move1Y)
        .Field("_move1Ease", &AdvanceText::_move1Ease)
        .Field("_scale1Val", &AdvanceText::_scale1Val)
        .Field("_scale1Ease", &AdvanceText::_scale1Ease)
        .Field("_tweenerTime2", &AdvanceText::_tweenerTime2)
        .Field("move2Vec", &AdvanceText::move2Vec)
        .Field("_move2Ease", &AdvanceText::_move2Ease)
        .Field("_scale2Val", &AdvanceText::_scale2Val)
        .Field("_fade2Val", &AdvanceText::_fade2Val)
        .Field("_tweenerTime3", &AdvanceText::_tweenerTime3)
        .Field("move3Vec", &AdvanceText::move3Vec)
        .Field("_scale3Val", &AdvanceText::_scale3Val)
        .Field("_scale3Ease", &AdvanceText::_scale3Ease)
        .Field("_fade3Val", &AdvanceText::_fade3Val);
}

engine::Handle<AdvanceText> AdvanceText::Create(engine::RectTransform& parent, const engine::Node& prefab,
                                                std::string msg, engine::Vector3 pos, int index) {
    const engine::Handle<engine::Node> copy = engine::Clone(prefab, &parent.GetNode());
    const engine::Handle<AdvanceText> tip = &engine::Require(copy->GetComponent<AdvanceText>(), *copy);
    tip->TextReset(msg, pos, index);
    return tip;
}

// Puts the tip back to its starting look but touches neither the completion flag nor a running
// sequence; callers that reuse a tip see to those.
void AdvanceText::TextReset(const std::string& msg, engine::Vector3 pos, int index) {
    _initPos = pos;
    GetTransform().SetLocalPosition(pos);
    // A reused tip still has the scale and alpha its last animation ended with, by default 0.6 and
    // 0, and would stay invisible without these resets.
    GetTransform().SetLocalScale(engine::Vector3(_initScale));
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(1);
    }
    for (std::size_t i = 0; i < _meshTextList.size(); ++i) {
        const engine::Handle<engine::TextGraphic>& style = _meshTextList[i];
        // An empty entry is skipped but keeps its place, so the style numbers after it do not
        // shift.
        if (!style) {
            continue;
        }
        const bool chosen = index >= 0 && i == static_cast<std::size_t>(index);
        if (chosen) {
            style->SetText(msg);
        }
        // Every style is switched, not just the chosen one, so that the style of the tip's former
        // message goes off.
        style->GetNode().SetActive(chosen);
    }
}

void AdvanceText::SeqReset(const std::string& msg, engine::Vector3 pos, int index) {
    _isComplete = false;
    TextReset(msg, pos, index);
}

void AdvanceText::StartTween(float /*speedRatio*/) {
    if (!_canvasGroup) {
        // With nothing to fade there is no animation; marking the tip complete lets UpdateData
        // retire it once it is the oldest.
        _isComplete = true;
        return;
    }
    engine::Transform& transform = GetTransform();
    // All targets are measured from here, so the position must be set before the start. With the
    // defaults and a start of (0, 100), the tip rises to y 120, moves to (10, 180) and ends at
    // (40, 190).
    const engine::Vector3 start = transform.LocalPosition();
    using engine::Tweens::Scale;
    // Append opens a new step and Join plays beside it, giving three steps of 0.3, 0.4 and 0.4
    // seconds by default, 1.1 in all. Completion hangs on the last step's fade, which takes as
    // long as the scale and move beside it.
    m_sequence =
        engine::Sequence::Create(this)
            .Append(engine::Tweens::MoveAxis(transform, engine::Space::Local, engine::Axis::Y,
                                             start.y + _move1Y, _tweenerTime1)
                        .SetEase(_move1Ease))
            .Join(Scale(transform, engine::Vector3(_scale1Val), _tweenerTime1).SetEase(_scale1Ease))
            .Append(engine::Tweens::Move(transform, engine::Space::Local, start + move2Vec, _tweenerTime2)
                        .SetEase(_move2Ease))
            .Join(Scale(transform, engine::Vector3(_scale2Val), _tweenerTime2))
            .Join(engine::Tweens::Fade(*_canvasGroup, _fade2Val, _tweenerTime2))
            .Append(Scale(transform, engine::Vector3(_scale3Val), _tweenerTime3).SetEase(_scale3Ease))
            .Join(engine::Tweens::Fade(*_canvasGroup, _fade3Val, _tweenerTime3)
                      .OnComplete({this, &AdvanceText::MarkComplete}))
            .Join(engine::Tweens::Move(transform, engine::Space::Local, start + move3Vec, _tweenerTime3));
}

void AdvanceText::StopTween() {
    if (m_sequence) {
        m_sequence.Kill();
    }
    m_sequence = {};
}

void AdvanceTip::Describe(engine::Type<AdvanceTip>& type) {
    type.Field("_tipTextPrefab", &AdvanceTip::_tipTextPrefab).Field("_maxMsgNum", &AdvanceTip::_maxMsgNum);
}

void AdvanceTip::DidWake() {
    // ReadAddTip clones new tips under this rectangle, so it has to be found before the first one
    // shows.
    _rectTransform = engine::RectTransform::Of(GetNode());
}

void AdvanceTip::FrameStep() {
    UpdateData(engine::Time::Delta());
}

void AdvanceTip::AddTip(std::string msg, engine::Vector3 pos, int index, bool /*merge*/) {
    _tipInfoCache.push_back({std::move(msg), pos, index});
}

void AdvanceTip::ClearMsg() {
    _tipInfoCache.clear();
    // A reused tip must not be driven by the animation it had before the clear.
    for (const engine::Handle<AdvanceText>& tip : _tipTexts) {
        tip->StopTween();
        tip->GetNode().SetActive(false);
        // Kept for reuse like a finished tip. Its flag may hold either value, as ReadAddTip clears
        // it.
        _tipTextsCache.push_back(tip);
    }
    _tipTexts.clear();
}

void AdvanceTip::ReadAddTip(const std::string& msg, engine::Vector3 pos, int index, float /*speedRadio*/,
                            bool /*merge*/) {
    engine::Handle<AdvanceText> tip;
    if (!_tipTextsCache.empty()) {
        tip = _tipTextsCache.back();
        _tipTextsCache.pop_back();
        tip->GetNode().SetActive(true);
        // A retired tip still counts as complete; left so, it would be taken away in mid-animation
        // as soon as it became the oldest.
        tip->ClearComplete();
        tip->TextReset(msg, pos, index);
    } else {
        tip = AdvanceText::Create(*_rectTransform, *_tipTextPrefab, msg, pos, index);
    }
    // Comes after the reset in both branches, because StartTween reads the position set there.
    tip->StartTween(1);
    _tipTexts.push_back(tip);
}

void AdvanceTip::UpdateAddTip(float /*time*/) {
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // number and lift the limit. With 0 no request ever leaves the queue this way.
    if (_tipInfoCache.empty() || _tipTexts.size() >= static_cast<std::size_t>(std::max(_maxMsgNum, 0))) {
        return;
    }
    // Moved out before the pop, which destroys the queue's own entry.
    const AdvanceTipInfo info = std::move(_tipInfoCache.front());
    _tipInfoCache.pop_front();
    ReadAddTip(info.mMsg, info.mPos, info.mIndex, 1, false);
}

void AdvanceTip::UpdateData(float time) {
    // Looking at the front is enough to keep the order: tips start one after another, and a later
    // one that is complete waits for its turn.
    if (!_tipTexts.empty() && _tipTexts.front()->IsSeqCompelte()) {
        const engine::Handle<AdvanceText> oldest = _tipTexts.front();
        _tipTexts.erase(_tipTexts.begin());
        oldest->GetNode().SetActive(false);
        _tipTextsCache.push_back(oldest);
    }
    // Runs after the retirement, so a place freed in this frame is filled in the same frame. With
    // the limit 5 and 7 requests at once, five start over five frames and two wait.
    UpdateAddTip(time);
}

}  // namespace CSGUI

/*
 * Shows queued messages through a small state machine driven by the frame step. TipState means
 * free to take a message; starting one clears it and runs a scale tween, whose completion sets
 * ScaleOver; the rest is then timed, and its end sets TipState again. Both flags are false while
 * the tween runs, so a new message cannot cut it short.
 */
#include "hud/notices/seal_tip.h"

#include "engine/base/time.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace CSGUI {

REGISTER_CLASS(SealTip, engine::Component);

void SealTip::Describe(engine::Type<SealTip>& type) {
    type.Field("EaseType", &SealTip::EaseType)
        .Field("scaleFactor", &SealTip::scaleFactor)
        .Field("duration", &SealTip::duration)
        .Field("stayTime", &SealTip::stayTime)
        .Field("pushingTime", &SealTip::pushingTime)
        .Field("msgText", &SealTip::msgText)
        .Field("_curTipText", &SealTip::_curTipText);
}

void SealTip::DidWake() {
    // The start scale is fixed on waking; a scaleFactor changed later does not alter it.
    scaleVec = engine::Vector3(scaleFactor);
}

void SealTip::OnRecvSystemMessage(int /*templateIndex*/, const std::string& /*iconname*/,
                                  const std::string& /*sender*/, const std::string& message) {
    AddTip(message);
}

void SealTip::AddTip(std::string msg) {
    MsgCache.push_back(std::move(msg));
}

void SealTip::FrameStep() {
    if (TipState && !MsgCache.empty()) {
        msgText->SetText(std::move(MsgCache.front()));
        MsgCache.pop_front();
        _curTipText->SetLocalScale(scaleVec);
        _curTipText->GetNode().SetActive(true);
        engine::Tweens::Scale(*_curTipText, engine::Vector3(1), duration)
            .SetEase(EaseType)
            .OnComplete({this, &SealTip::OnScaleOver});
        TipState = false;
    }
    if (ScaleOver) {
        _stayTime += engine::Time::Delta();
        // With a pushingTime of 0.5 and a stayTime of 1, a lone message rests one second, while
        // one that finds another waiting rests half a second. The successor starts a frame later,
        // since the start check above has already run.
        if ((!MsgCache.empty() && _stayTime >= pushingTime) || _stayTime >= stayTime) {
            _stayTime = 0;
            TipState = true;
            ScaleOver = false;
            _curTipText->GetNode().SetActive(false);
        }
    }
    if (engine::RectTransform* box = engine::RectTransform::Of(_curTipText->GetNode())) {
        box->SetSize(engine::RectAxis::Vertical, msgText->PreferredHeight());
    }
}

}  // namespace CSGUI

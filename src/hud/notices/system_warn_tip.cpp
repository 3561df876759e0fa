/*
 * Queues notices and shows them as reusable tips. SystemWarnTip::AddTip only stores the text; once
 * a frame UpdateData ages the showing tips, lifts them to their slots, retires the oldest if its
 * time is up, and lets UpdateAddTip admit one waiting notice. The showing list runs from oldest to
 * newest. FixedNoticePanel bypasses the queue and ages only the front tip, and SystemWarnTipEx
 * changes where a tip enters. DidWake has to run before the first tip is made, as new tips are
 * created under the transform it stores.
 */
#include "hud/notices/system_warn_tip.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "hud/notices/tip_text.h"

namespace CSGUI {

REGISTER_CLASS(SystemWarnTip, engine::Component);
REGISTER_CLASS(FixedNoticePanel, SystemWarnTip);

void SystemWarnTip::Describe(engine::Type<SystemWarnTip>& type) {
    type.Field("_tipTextPrefab", &SystemWarnTip::_tipTextPrefab)
        .Field("_unitOffset", &SystemWarnTip::_unitOffset)
        .Field("_baseTimeScale", &SystemWarnTip::_baseTimeScale)
        .Field("_unitAddTime", &SystemWarnTip::_unitAddTime)
        .Field("_maxTimeScale", &SystemWarnTip::_maxTimeScale)
        .Field("_maxMsgNum", &SystemWarnTip::_maxMsgNum);
}

void SystemWarnTip::DidWake() {
    _rectTransform = engine::RectTransform::Of(GetNode());
}

void SystemWarnTip::FrameStep() {
    UpdateData(engine::Time::Delta());
}

void SystemWarnTip::OnRecvSystemMessage(int /*templateIndex*/, const std::string& /*iconname*/,
                                        const std::string& /*sender*/, const std::string& message) {
    AddTip(message, false);
}

void SystemWarnTip::AddTip(std::string msg, bool /*merge*/) {
    _msgCache.push_back(std::move(msg));
}

void SystemWarnTip::ClearMsg() {
    _msgCache.clear();
    for (const engine::Handle<TipText>& tip : _tipTexts) {
        tip->GetNode().SetActive(false);
        _tipTextsCache.push_back(tip);
    }
    _tipTexts.clear();
}

// With `switch_on` false a reused tip stays inactive, and the caller must activate it.
engine::Handle<TipText> SystemWarnTip::TakeTip(std::string msg, bool switch_on) {
    if (_tipTextsCache.empty()) {
        return TipText::Create(*_rectTransform, *_tipTextPrefab, std::move(msg), _unitOffset);
    }
    const engine::Handle<TipText> tip = _tipTextsCache.back();
    _tipTextsCache.pop_back();
    if (switch_on) {
        tip->GetNode().SetActive(true);
    }
    tip->TextReset(std::move(msg));
    return tip;
}

// Needs a showing tip. The handle is copied first, because the erase moves the next tip to the
// front.
void SystemWarnTip::RetireOldest() {
    const engine::Handle<TipText> oldest = _tipTexts.front();
    _tipTexts.erase(_tipTexts.begin());
    oldest->GetNode().SetActive(false);
    _tipTextsCache.push_back(oldest);
}

void SystemWarnTip::ReadAddTip(std::string msg, bool /*merge*/) {
    _tipTexts.push_back(TakeTip(std::move(msg), true));
}

void SystemWarnTip::UpdateAddTip(float /*time*/) {
    // A negative maximum counts as 0, which keeps every notice waiting; cast directly, it would
    // become a huge limit.
    if (_msgCache.empty() || _tipTexts.size() >= static_cast<std::size_t>(std::max(_maxMsgNum, 0))) {
        return;
    }
    // The newest tip must have lived through its entry time before another enters, even if its
    // rise was cut short.
    if (!_tipTexts.empty() && !_tipTexts.back()->IsBornOK()) {
        return;
    }
    std::string msg = std::move(_msgCache.front());
    _msgCache.pop_front();
    ReadAddTip(std::move(msg), false);
}

void SystemWarnTip::UpdateData(float time) {
    if (!_tipTexts.empty()) {
        const std::size_t count = _tipTexts.size();
        float scale = 1;
        if (!_msgCache.empty()) {
            // With the default values, 3 waiting notices give 1 + 3 * 0.1 = 1.3, and from 10 on
            // the cap of 2 holds.
            scale = _baseTimeScale + static_cast<float>(_msgCache.size()) * _unitAddTime;
        }
        scale = std::min(scale, _maxTimeScale);
        for (const engine::Handle<TipText>& tip : std::vector(_tipTexts)) {
            tip->UpateData(scale * time);
        }
        if (_tipTexts.back()->IsTopReachBorn()) {
            // Slots count up from the newest tip: three tips with an offset of 65 get 130, 65 and
            // 0. Retiring the oldest therefore moves no other tip.
            for (std::size_t i = 0; i < count; ++i) {
                const float slot = _unitOffset * static_cast<float>(count - 1 - i);
                if (_tipTexts[i]->GetYPosition() < slot) {
                    _tipTexts[i]->SetDestYPostion(slot);
                }
            }
        }
        if (_tipTexts.front()->LifeTimePass() > _tipTexts.front()->TotalTime()) {
            RetireOldest();
        }
        if (_tipTexts.empty() && _NoticeShowOver) {
            // Called through a copy, so the callback may replace `_NoticeShowOver` while it runs.
            const NoticeShowOver call = _NoticeShowOver;
            call();
        }
    }
    UpdateAddTip(time);
}

void FixedNoticePanel::DidWake() {
    _rectTransform = engine::RectTransform::Of(GetNode());
}

void FixedNoticePanel::FrameStep() {
    UpdateData(engine::Time::Delta() * _baseTimeScale);
}

void FixedNoticePanel::OnRecvSystemMessage(int /*templateIndex*/, const std::string& /*iconname*/,
                                           const std::string& /*sender*/, const std::string& message) {
    FixedNoticePanel::AddTip(message, false);
}

void FixedNoticePanel::AddTip(std::string msg, bool /*merge*/) {
    // Taken before the oldest retires, so the tip leaving the screen is not the one reused for
    // this message.
    const engine::Handle<TipText> tip = TakeTip(std::move(msg), false);
    if (!_tipTexts.empty() && _tipTexts.size() >= static_cast<std::size_t>(std::max(_maxMsgNum, 0))) {
        RetireOldest();
    }
    // TextReset left the tip below slot 0; this replaces its entry rise with a slot move to 0,
    // which starts when the tip becomes the front.
    tip->SetDestYPostion(0);
    _tipTexts.push_back(tip);
    tip->GetNode().SetActive(true);
}

void FixedNoticePanel::UpdateData(float time) {
    if (_tipTexts.empty()) {
        return;
    }
    const engine::Handle<TipText> oldest = _tipTexts.front();
    // Tips behind this one are active but keep the zero alpha of TextReset until their first
    // update.
    oldest->UpateData(time);
    if (!oldest->IsFadeOut()) {
        return;
    }
    RetireOldest();
    if (!_tipTexts.empty()) {
        _tipTexts.front()->GetNode().SetActive(true);
    } else if (_NoticeShowOver) {
        const NoticeShowOver call = _NoticeShowOver;
        call();
    }
}

}  // namespace CSGUI

REGISTER_CLASS(SystemWarnTipEx, CSGUI::SystemWarnTip);

void SystemWarnTipEx::Describe(engine::Type<SystemWarnTipEx>& type) {
    type.Field("MsgPosition", &SystemWarnTipEx::MsgPosition);
}

void SystemWarnTipEx::ReadAddTip(std::string msg, bool merge) {
    SystemWarnTip::ReadAddTip(std::move(msg), merge);
    // Relies on the base call having appended the tip. The entry rise rewrites y at the next
    // update, while x and z stay as given.
    _tipTexts.back()->SetPosition(MsgPosition);
}

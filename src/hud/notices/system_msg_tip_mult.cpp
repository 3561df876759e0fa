/*
 * Shows short lines in groups that rise, rest and fade. Incoming lines wait in a queue; at the end
 * of each frame step Distribute puts them into the group still rising, or into a new one when none
 * is. The frame step first gives the groups their target heights, then advances them, then moves
 * faded ones to a cache, and this order matters because a fresh group starts with a target of
 * zero. Groups and their lines are reused through caches, so TextReset has to bring a group fully
 * back to its starting state.
 */
#include "hud/notices/system_msg_tip_mult.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(TipMult, engine::Component);
REGISTER_CLASS(SystemMsgTipMult, engine::Component);

void TipMult::Describe(engine::Type<TipMult>& type) {
    type.Field("_canvasGroup", &TipMult::_canvasGroup)
        .Field("TipLayout", &TipMult::TipLayout)
        .Field("TipItem", &TipMult::TipItem)
        .Field("Velocity", &TipMult::Velocity)
        .Field("StayTime", &TipMult::StayTime)
        .Field("FadeTime", &TipMult::FadeTime)
        .Field("height", &TipMult::height);
}

engine::Handle<TipMult> TipMult::Create(engine::Node& Parent, const engine::Node& prefab, std::string Msg,
                                        float Height) {
    const engine::Handle<engine::Node> copy = engine::Clone(prefab, &Parent);
    const engine::Handle<TipMult> group = &engine::Require(copy->GetComponent<TipMult>(), *copy);
    group->Init(std::move(Msg), Height);
    return group;
}

void TipMult::Init(std::string Msg, float line_height) {
    _rectTransform = engine::RectTransform::Of(GetNode());
    TextReset();
    AddMsg(std::move(Msg));
    height = line_height;
}

void TipMult::TextReset() {
    // The lines in use join the spare ones, so the loop below hides them together and AddMsg can
    // hand them out again.
    TipCache.insert(TipCache.end(), Tips.begin(), Tips.end());
    Tips.clear();
    for (const engine::Handle<engine::Text>& line : TipCache) {
        SetVisible(false, &line->GetNode());
    }
    CurCount = 0;
    m_isFlowEnd = false;
    m_isFadeOut = false;
    DesPosY = 0;
    _stayTime = 0;
    _fadeTime = 0;
    _canvasGroup->SetAlpha(1);
}

void TipMult::AddMsg(std::string Msg) {
    engine::Handle<engine::Text> line;
    if (!TipCache.empty()) {
        line = TipCache.front();
        TipCache.erase(TipCache.begin());
    } else {
        const engine::Handle<engine::Node> copy = engine::Clone(*TipItem, &TipLayout->GetNode());
        copy->SetActive(true);
        line = &engine::Require(copy->GetComponent<engine::Text>(), *copy);
    }
    line->SetText(std::move(Msg));
    Tips.push_back(line);
    // Spare lines remain children of the layout, so a reused one is moved behind the lines already
    // in use: with two showing, the third gets index 2. Otherwise the order on screen could differ
    // from the order of arrival.
    line->GetNode().SetSiblingIndex(CurCount);
    ++CurCount;
    SetVisible(true, &line->GetNode());
}

float TipMult::Y() const {
    return _rectTransform->AnchoredPosition().y;
}

void TipMult::UpateData(float time) {
    const engine::Vector2 position = _rectTransform->AnchoredPosition();
    // The target caps the rise: from 55 with a step of 10 and a target of 60, the group stops at
    // 60. If the target grows later because a newer group came in below, the group climbs on, but
    // m_isFlowEnd stays set and its rest continues.
    const float y = std::min(DesPosY, position.y + static_cast<float>(Velocity) * time);
    _rectTransform->SetAnchoredPosition({position.x, y});
    // The min hands back one of its operands, so the target is reached exactly.
    if (y == DesPosY) {
        m_isFlowEnd = true;
    }
    if (!m_isFlowEnd) {
        return;
    }
    // The rest begins once the first rise is over, and the fade waits until StayTime has been used
    // up.
    if (_stayTime < static_cast<float>(StayTime)) {
        _stayTime += time;
        return;
    }
    // FadeTime scales both the progress and its limit, so for a positive value the fade takes one
    // second: with FadeTime 2, after a quarter of a second the progress is 0.5 and the alpha 0.75.
    _fadeTime += static_cast<float>(FadeTime) * time;
    _canvasGroup->SetAlpha(1 - _fadeTime / static_cast<float>(FadeTime));
    if (_fadeTime >= static_cast<float>(FadeTime)) {
        m_isFadeOut = true;
    }
}

void TipMult::SetVisible(bool isVisible, engine::Node* trans) {
    // A null node is passed over. Hiding by scale leaves the node active.
    if (trans) {
        trans->GetTransform().SetLocalScale(engine::Vector3(isVisible ? 1.0f : 0.0f));
    }
}

void SystemMsgTipMult::Describe(engine::Type<SystemMsgTipMult>& type) {
    type.Field("MaxNum", &SystemMsgTipMult::MaxNum)
        .Field("TipPrefab", &SystemMsgTipMult::TipPrefab)
        .Field("RawHeight", &SystemMsgTipMult::RawHeight)
        .Field("limitCount", &SystemMsgTipMult::limitCount);
}

void SystemMsgTipMult::OnRecvSystemMessage(int /*templateIndex*/, const std::string& /*iconname*/,
                                           const std::string& /*sender*/, const std::string& message) {
    AddTip(message, false);
}

void SystemMsgTipMult::AddTip(std::string msg, bool /*merge*/) {
    // A negative limitCount means no limit. The check comes before the push, so with a limitCount
    // of 5 up to six lines wait, and a seventh pushes out the oldest.
    if (limitCount >= 0 && _msgCache.size() > static_cast<std::size_t>(limitCount)) {
        _msgCache.pop_front();
    }
    _msgCache.push_back(std::move(msg));
}

void SystemMsgTipMult::ClearMsg() {
    _msgCache.clear();
    for (const engine::Handle<TipMult>& group : TipMults) {
        // These groups may still be in full view, so they are switched off here; Distribute
        // switches a cached group on again before it is reused.
        group->GetNode().SetActive(false);
        TipMultCache.push_back(group);
    }
    TipMults.clear();
    // A group cleared while rising is no longer stepped, so it would take lines that never show.
    CurFlowTip = nullptr;
}

void SystemMsgTipMult::FrameStep() {
    float column = 0;
    // Walking from newest to oldest stacks the older groups above the newer ones. If the older
    // group is 30 high and the newer 60, the newer one aims for 60 and the older for 90. A group
    // stepped before it got its target would sit at zero, match it and count as risen at once.
    for (auto group = TipMults.rbegin(); group != TipMults.rend(); ++group) {
        column += (*group)->GetTipHeight();
        (*group)->SetDesPosY(column);
    }
    const float delta = engine::Time::Delta();
    // The loop runs over a copy, because a faded group is erased from TipMults on the way. A faded
    // group is cached before Distribute runs, so it can be reused in the same frame.
    for (const engine::Handle<TipMult>& group : std::vector(TipMults)) {
        group->UpateData(delta);
        if (group->isFadeOut()) {
            std::erase(TipMults, group);
            TipMultCache.push_back(group);
        }
    }
    Distribute();
}

void SystemMsgTipMult::Distribute() {
    // This picks the newest group still rising. If there is none, the old CurFlowTip stays, and
    // the IsFlowEnd test below keeps lines from going into it.
    for (const engine::Handle<TipMult>& group : TipMults) {
        if (!group->IsFlowEnd()) {
            CurFlowTip = group;
        }
    }
    while (!_msgCache.empty()) {
        if (CurFlowTip && !CurFlowTip->IsFlowEnd()) {
            // A full group holds back the remaining lines until it has risen, so that the next
            // group does not start on top of it. With MaxNum 3 and seven lines waiting, the groups
            // take three, three and one.
            if (CurFlowTip->Count() >= MaxNum) {
                return;
            }
            CurFlowTip->AddMsg(std::move(_msgCache.front()));
            _msgCache.pop_front();
            continue;
        }
        std::string line = std::move(_msgCache.front());
        _msgCache.pop_front();
        engine::Handle<TipMult> group;
        if (TipMultCache.empty()) {
            group = TipMult::Create(GetNode(), *TipPrefab, std::move(line), RawHeight);
        } else {
            group = TipMultCache.front();
            TipMultCache.erase(TipMultCache.begin());
            group->GetNode().SetActive(true);
            group->TextReset();
            group->AddMsg(std::move(line));
        }
        // A reused group still stands where it faded, so it is put back at the bottom before it
        // rises again.
        group->GetTransform().SetLocalPosition(engine::Vector3(0));
        TipMults.push_back(group);
        CurFlowTip = group;
    }
}

}  // namespace CSGUI

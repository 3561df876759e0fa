/*
 * Runs a marquee fed by a queue of strings. A new message joins the back of the queue and asks the
 * component to switch on; the frame step then moves the texts on the lane, retires the oldest once
 * it has gone by, and starts the next when the newest has fully come in. The lane's texts are kept
 * oldest first, and the checks on front and back rely on that. A retired text goes to a cache and
 * is refilled later, so the template is cloned only when the cache is empty.
 */
#include "hud/notices/horse_race_lamp.h"

#include "engine/base/time.h"
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

namespace {

/// Keeps one message from touching the next.
constexpr std::string_view kTrailingGap = "  ";

}  // namespace

REGISTER_CLASS(LampText, engine::Component);
REGISTER_CLASS(HorseRaceLamp, engine::Component);

void LampText::Describe(engine::Type<LampText>& type) {
    type.Field("_msg", &LampText::_msg);
}

engine::Handle<LampText> LampText::Create(engine::RectTransform& lane, const engine::Node& prefab,
                                          std::string strMsg) {
    const engine::Handle<engine::Node> copy = engine::Clone(prefab, &lane.GetNode());
    const engine::Handle<LampText> text = &engine::Require(copy->GetComponent<LampText>(), *copy);
    text->Init(lane, std::move(strMsg));
    return text;
}

void LampText::Init(engine::RectTransform& parent, std::string strMsg) {
    // Both handles have to be set before the text is placed or measured, since the offset methods
    // go straight through them.
    _rectTransform = engine::RectTransform::Of(GetNode());
    _parentRoot = &parent;
    Reinit(std::move(strMsg));
}

void LampText::Reinit(std::string strMsg) {
    _msg = GetComponent<engine::Text>();
    strMsg += kTrailingGap;
    _msg->SetText(std::move(strMsg));
    // The width is fitted here because StartNext places the text straight afterwards and the tail
    // tests read its right edge; with a stale width, a reused text would be judged by the length
    // of its former message.
    if (const engine::Handle<engine::ContentSizeFitter> fitter = GetComponent<engine::ContentSizeFitter>()) {
        fitter->ApplyLayout(engine::RectAxis::Horizontal);
    }
}

float LampText::LeftOffset() const {
    return _rectTransform->OffsetMin().x;
}

void LampText::SetOffset(float offset) {
    // Shifting by the difference keeps the pivot out of the sum: with the left edge at -500,
    // SetOffset(0) moves the text 500 to the right wherever its pivot lies.
    UpdateOffset(offset - LeftOffset());
}

void LampText::UpdateOffset(float moveDelta) {
    const engine::Vector2 position = _rectTransform->AnchoredPosition();
    _rectTransform->SetAnchoredPosition({position.x + moveDelta, position.y});
}

bool LampText::IsTailEnterMask() const {
    return _rectTransform->OffsetMax().x < 0;
}

bool LampText::IsLeave() const {
    // Adding the lane's width turns a distance from the right edge into one from the left. On a
    // lane 400 wide, a text 100 wide starts with its right edge at 100, has its tail inside below
    // 0 and has left below -400.
    return _rectTransform->OffsetMax().x + _parentRoot->Size().x < 0;
}

float LampText::GetTailOffset() const {
    return LeftOffset() + _rectTransform->Size().x;
}

const std::string& LampText::Message() const {
    return _msg->GetText();
}

void HorseRaceLamp::Describe(engine::Type<HorseRaceLamp>& type) {
    type.Field("_MsgText", &HorseRaceLamp::_MsgText)
        .Field("_MsgRoot", &HorseRaceLamp::_MsgRoot)
        .Field("_speed", &HorseRaceLamp::_speed);
}

void HorseRaceLamp::OnRecvSystemMessage(int /*templateIndex*/, const std::string& /*iconname*/,
                                        const std::string& /*sender*/, const std::string& message) {
    AddMsg(message);
}

void HorseRaceLamp::AddMsg(std::string msg) {
    Show(true);
    _msgArray.push_back(std::move(msg));
}

void HorseRaceLamp::Show(bool show) {
    // The hold wins over the request: while _hide is set, Show(true) leaves the marquee off and
    // not playing.
    _show = _hide ? false : show;
    GetNode().SetActive(_show);
    _playing = _show;
}

// Releasing the hold switches the marquee on even when nothing waits; its next frame step then
// finds lane and queue empty and switches it off again.
void HorseRaceLamp::Hide(bool hide) {
    _hide = hide;
    Show(!hide);
}

void HorseRaceLamp::ClearMsg() {
    _msgArray.clear();
    for (const engine::Handle<LampText>& text : _lampTexts) {
        text->GetNode().SetActive(false);
        _lampTextCache.push_back(text);
    }
    _lampTexts.clear();
}

void HorseRaceLamp::FrameStep() {
    if (!_playing) {
        return;
    }
    // Negative because the texts travel left: at a speed of 120 and a frame of 0.02 seconds the
    // step is -2.4.
    const float move = -(_speed * engine::Time::Delta());
    for (const engine::Handle<LampText>& text : _lampTexts) {
        text->UpdateOffset(move);
    }
    if (!_lampTexts.empty() && _lampTexts.front()->IsLeave()) {
        // The handle is copied first, because after the erase a reference into the vector would no
        // longer name this text.
        const engine::Handle<LampText> gone = _lampTexts.front();
        _lampTexts.erase(_lampTexts.begin());
        _lampTextCache.push_back(gone);
        gone->GetNode().SetActive(false);
    }
    // A newcomer starts at the lane's right edge, so starting it before the last tail is in would
    // draw one text over the other. An empty lane passes straight on.
    if (!_lampTexts.empty() && !_lampTexts.back()->IsTailEnterMask()) {
        return;
    }
    StartNext();
}

void HorseRaceLamp::StartNext() {
    if (_msgArray.empty()) {
        // An empty queue alone is no reason to switch off, as the lane may still carry texts that
        // have to scroll out.
        if (_lampTexts.empty()) {
            Show(false);
        }
        return;
    }
    std::string message = std::move(_msgArray.front());
    _msgArray.pop_front();
    engine::Handle<LampText> text;
    if (!_lampTextCache.empty()) {
        text = _lampTextCache.back();
        _lampTextCache.pop_back();
        text->Reinit(std::move(message));
        text->GetNode().SetActive(true);
    } else {
        text = LampText::Create(*_MsgRoot, *_MsgText, std::move(message));
        // Room in the cache for every text there is, so that a text that has scrolled by is put away without
        // allocating in the frame it leaves.
        _lampTextCache.reserve(_lampTexts.size() + _lampTextCache.size() + 1);
    }
    _lampTexts.push_back(text);
    text->SetOffset(0);
}

}  // namespace CSGUI

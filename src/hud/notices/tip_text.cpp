/*
 * Runs one tip from a single clock, `_lifeTimePass`, which UpateData advances by the time its view
 * passes in. The clock drives the alpha and the entry rise, while a slot move started by
 * SetDestYPostion has its own timer. Only one of the two movements runs at a time, and the entry
 * rise goes first while its flag is set. TextReset restores the starting state, so a reused tip
 * behaves like a new one.
 */
#include "hud/notices/tip_text.h"

#include <cmath>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

namespace {

/// A slot move always takes this long, whatever the template says.
constexpr float kSlotMoveSeconds = 0.25f;

}  // namespace

REGISTER_CLASS(TipText, engine::Component);

void TipText::Describe(engine::Type<TipText>& type) {
    type.Field("_tipText", &TipText::_tipText)
        .Field("_canvasGroup", &TipText::_canvasGroup)
        .Field("_backImgAdapte", &TipText::_backImgAdapte)
        .Field("_bornFloatUp", &TipText::_bornFloatUp)
        .Field("_bornFloatUpTime", &TipText::_bornFloatUpTime)
        .Field("_showhideTime", &TipText::_showhideTime)
        .Field("_lifeTime", &TipText::_lifeTime)
        .Field("_textBackFixedLenght", &TipText::_textBackFixedLenght)
        .Field("_realHeight", &TipText::_realHeight)
        .Field("_floatUpTime", &TipText::_floatUpTime);
}

engine::Handle<TipText> TipText::Create(engine::RectTransform& parent, const engine::Node& prefab,
                                        std::string msg, float realHeight) {
    const engine::Handle<engine::Node> copy = engine::Clone(prefab, &parent.GetNode());
    const engine::Handle<TipText> tip = &engine::Require(copy->GetComponent<TipText>(), *copy);
    tip->Init(parent, std::move(msg), realHeight);
    return tip;
}

void TipText::Init(engine::RectTransform& /*parent*/, std::string msg, float realHeight) {
    // Set before TextReset, which resizes this transform. The height given here replaces the
    // template's value.
    _rectTransform = engine::RectTransform::Of(GetNode());
    _realHeight = realHeight;
    TextReset(std::move(msg));
}

void TipText::TextReset(std::string msg) {
    _lifeTimePass = 0;
    _fadeOutTime = _lifeTime;
    // With the default times the fade-out window opens at 2 and the life ends at 3.
    _totalTime = _lifeTime + _bornFloatUpTime;
    _canvasGroup->SetAlpha(0);
    _isfloatUp = false;
    _isBornFloatUp = true;
    _offsetY = 0;
    _floatUpTimePass = 0;
    _orgY = 0;
    _tipText->SetText(std::move(msg));
    if (_backImgAdapte) {
        // Measured after SetText, so the width fits the new message: a text 180 wide gives 200
        // with the default margin of 20.
        _rectTransform->SetSize(engine::RectAxis::Horizontal,
                                _tipText->PreferredWidth() + _textBackFixedLenght);
    }
    SetY(-_bornFloatUp);
}

void TipText::UpateData(float time) {
    _lifeTimePass += time;
    if (_lifeTimePass < _showhideTime) {
        // The square root brightens the tip quickly at first: at 0.0625 of 0.25 the alpha is
        // already 0.5.
        _canvasGroup->SetAlpha(std::sqrt(_lifeTimePass / _showhideTime));
    } else if (_fadeOutTime < _lifeTimePass && _lifeTimePass < _totalTime) {
        // The quotient drops below 1 only in the last `_showhideTime`, so the visible fade is
        // shorter than the window: with the defaults it is 0.5 at 2.875.
        _canvasGroup->SetAlpha((_totalTime - _lifeTimePass) / _showhideTime);
    } else if (_lifeTimePass <= _fadeOutTime) {
        // Frames seldom end exactly with the fade-in: the first one past it shows the tip whole.
        _canvasGroup->SetAlpha(1);
    }
    if (_isBornFloatUp) {
        if (_lifeTimePass < _bornFloatUpTime) {
            // Climbs from -60 to 0 with the defaults; at 0.25 of 1 the tip is at -45.
            SetY(_bornFloatUp * (_lifeTimePass / _bornFloatUpTime - 1));
        } else {
            _isBornFloatUp = false;
            SetY(0);
        }
    } else if (_isfloatUp) {
        _floatUpTimePass += time;
        if (_floatUpTimePass < _floatUpTime) {
            SetY(_orgY + _offsetY * _floatUpTimePass / _floatUpTime);
        } else {
            // Lands exactly on the target, however far the last frame ran past the end of the
            // move.
            SetY(_orgY + _offsetY);
            _isfloatUp = false;
        }
    }
}

// Also changes state: on true the rise stops where it is, and the caller has to start a slot move
// to bring the tip further. A tip starting at -60 with a height of 65 passes at once.
bool TipText::IsTopReachBorn() {
    if (GetYPosition() > -_realHeight) {
        _isBornFloatUp = false;
        return true;
    }
    return false;
}

void TipText::SetDestYPostion(float y) {
    _floatUpTime = kSlotMoveSeconds;
    _isBornFloatUp = false;
    _isfloatUp = true;
    _floatUpTimePass = 0;
    // Starts from the current position, so a move can be redirected midway without a jump. From 40
    // to 65, the tip is at 50 after 0.1 of 0.25.
    _orgY = GetYPosition();
    _offsetY = y - _orgY;
}

float TipText::GetYPosition() const {
    return GetTransform().LocalPosition().y;
}

void TipText::SetPosition(engine::Vector3 Position) {
    GetTransform().SetLocalPosition(Position);
}

const std::string& TipText::Message() const {
    return _tipText->GetText();
}

void TipText::SetY(float y) {
    engine::Vector3 position = GetTransform().LocalPosition();
    position.y = y;
    GetTransform().SetLocalPosition(position);
}

}  // namespace CSGUI

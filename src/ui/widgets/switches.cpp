/*
 * Switches, polygon-shaped buttons and a labelled slider. The switch changes its state at once but
 * moves its knob over several frames, and sets sprite and caption on arrival. A polygon button
 * repeats the hit test of each of its polygons when clicked, and raises its click for those that
 * hold the pointer. The slider component reads the value back from the slider whenever it writes
 * the label.
 */
#include "ui/widgets/switches.h"

#include <glm/geometric.hpp>

#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/physics/physics.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(TroggleButton, engine::Component);
REGISTER_CLASS(UIPolygon, engine::Image);
REGISTER_CLASS(UIPolygonButton, engine::Button);
REGISTER_CLASS(UIpolygonButtonText, engine::Component);
REGISTER_CLASS(SliderWithText, engine::Component);

void TroggleButton::Describe(engine::Type<TroggleButton>& type) {
    type.Field("_button", &TroggleButton::_button)
        .Field("_title", &TroggleButton::_title)
        .Field("_selectSprite", &TroggleButton::_selectSprite)
        .Field("_unSelectSprite", &TroggleButton::_unSelectSprite)
        .Field("_selectTitle", &TroggleButton::_selectTitle)
        .Field("_unselectTitle", &TroggleButton::_unselectTitle)
        .Field("_moveDistance", &TroggleButton::_moveDistance)
        .Field("_ease", &TroggleButton::_ease)
        .Field("_moveSpeed", &TroggleButton::_moveSpeed)
        .Field("_isOpen", &TroggleButton::_isOpen)
        .Method("Troggle", &TroggleButton::Troggle);
}

void TroggleButton::DidStart() {
    _button->Clicked().Add({this, &TroggleButton::Troggle});
    _buttonTrans = &_button->GetTransform();
    _orgPosition = _buttonTrans->LocalPosition();
    // The knob's place at the start counts as the closed one, and the open one lies _moveDistance
    // from it.
    _endPosition = _orgPosition + engine::Vector3(_moveDistance, 0);
    if (_isOpen) {
        SelectOpen();
    } else {
        // A closed switch starts a slide of length 0 here. It is still needed, because the next
        // frame step then sets the sprite and caption for the closed state.
        SelectClose();
    }
}

// Names the same object and method as the Add in DidStart, which is how the listener is found.
void TroggleButton::Destroy() {
    _button->Clicked().Remove({this, &TroggleButton::Troggle});
}

void TroggleButton::Troggle() {
    if (_isOpen) {
        SelectClose();
    } else {
        SelectOpen();
    }
}

void TroggleButton::SelectOpen() {
    _isOpen = true;
    SlideTo(_endPosition);
}

void TroggleButton::SelectClose() {
    _isOpen = false;
    SlideTo(_orgPosition);
}

// Starts from where the knob is now, so a click during a slide turns it round without a jump. Time
// follows distance: 30 units at speed 60 take 0.5 seconds, and turning back after 15 takes 0.25.
void TroggleButton::SlideTo(engine::Vector3 target) {
    _isMoving = true;
    _startPosition = _buttonTrans->LocalPosition();
    _targetPosition = target;
    _totalTime = glm::distance(_startPosition, _targetPosition) / _moveSpeed;
    _passTime = 0;
}

void TroggleButton::FrameStep() {
    if (!_isMoving) {
        return;
    }
    _passTime += engine::Time::Delta();
    // A slide of length 0 has a total time of 0 and fails this test, so the division below is not
    // reached.
    if (_passTime < _totalTime) {
        const float t = engine::Evaluate(_ease, _passTime / _totalTime);
        _buttonTrans->SetLocalPosition(_targetPosition * t + _startPosition * (1 - t));
        return;
    }
    _isMoving = false;
    _passTime = 0;
    // The exact target is set, as the last eased step usually falls short of it.
    _buttonTrans->SetLocalPosition(_targetPosition);
    if (const engine::Handle<engine::Image> image = _button->GetComponent<engine::Image>()) {
        image->SetOverrideSprite(_isOpen ? _selectSprite : _unSelectSprite);
    }
    if (_title) {
        _title->SetText(_isOpen ? _selectTitle : _unselectTitle);
    }
}

void UIPolygon::Describe(engine::Type<UIPolygon>& type) {
    type.Field("points", &UIPolygon::points);
}

bool UIPolygon::Contains(engine::Vector2 point) const {
    return engine::Physics::PolygonContains(points, point);
}

bool UIPolygon::AcceptsHit(engine::Vector2 screen_point, engine::Handle<engine::Camera> camera) const {
    const std::optional<engine::Vector2> local =
        GetComponent<engine::RectTransform>()->ScreenToLocalPoint(screen_point, camera);
    // A point that cannot be brought into local space counts as a miss, and the stored answer is
    // overwritten on each test.
    IsOverlapPoint = local && Contains(*local);
    return IsOverlapPoint;
}

void UIPolygonButton::Describe(engine::Type<UIPolygonButton>& type) {
    type.Field("polygon", &UIPolygonButton::polygon);
}

void UIPolygonButton::OnPointerClick(engine::EventData& event) {
    if (polygon.empty()) {
        engine::LogWarning("polygon not have reference");
        return;
    }
    // The loop runs over a copy, because a click listener may change the polygon list while it is
    // being walked.
    const std::vector<engine::Handle<UIPolygon>> polygons = polygon;
    for (const engine::Handle<UIPolygon>& each : polygons) {
        // The event system tests only the polygons whose rectangle holds the point, so the others would keep
        // the answer of an earlier click.
        if (each && each->AcceptsHit(event.position, event.press_hit.camera)) {
            Clicked().Raise();
        }
    }
}

void UIpolygonButtonText::Describe(engine::Type<UIpolygonButtonText>& type) {
    type.Method("TextUIpolygonButton", &UIpolygonButtonText::TextUIpolygonButton);
}

void UIpolygonButtonText::TextUIpolygonButton() {
    engine::Log("TextUIpolygonButton success-----------------------------");
}

void SliderWithText::Describe(engine::Type<SliderWithText>& type) {
    type.Field("_numText", &SliderWithText::_numText)
        .Field("_slider", &SliderWithText::_slider)
        .Field("_format", &SliderWithText::_format)
        .Field("showMaxNum", &SliderWithText::showMaxNum)
        .Method("OnSliderValueChange", &SliderWithText::OnSliderValueChange);
}

// The limits go in first, so that the value is set against the new range. Waking sets the value to
// 0, so a call made before that loses its value.
void SliderWithText::Init(float value, float min_value, float max_value) {
    _slider->SetMinValue(min_value);
    _slider->SetMaxValue(max_value);
    SetValue(value);
}

void SliderWithText::SetValue(float value) {
    _slider->SetValue(value);
    Refresh();
}

float SliderWithText::GetCurrentValue() const {
    return _slider->GetValue();
}

// The label is optional. A format of "{0:N0}/{1:N0}" with showMaxNum shows 3 of 10 as "3/10";
// without showMaxNum only {0} is supplied, so the format must not use {1}.
void SliderWithText::Refresh() {
    if (!_numText) {
        return;
    }
    _numText->SetText(showMaxNum ? engine::Format(_format, _slider->GetValue(), _slider->MaxValue())
                                 : engine::Format(_format, _slider->GetValue()));
}

}  // namespace CSGUI

#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/tween/ease.h"

namespace engine {
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace CSGUI {

/// An on/off switch whose knob slides between two places at a set speed; its picture and caption change
/// when it arrives.
class TroggleButton : public engine::Component {
public:
    static void Describe(engine::Type<TroggleButton>& type);

    void Troggle();
    void SelectOpen();
    void SelectClose();
    bool IsSelect() const { return _isOpen; }
    /// Only decides the state that the next start or toggle goes from.
    void SetSelect(bool is_open) { _isOpen = is_open; }
    /// Stops listening to the knob.
    void Destroy();
    bool IsMoving() const { return _isMoving; }

    engine::Handle<engine::Button> _button;
    engine::Handle<engine::Text> _title;
    engine::Shared<engine::Sprite> _selectSprite;
    engine::Shared<engine::Sprite> _unSelectSprite;
    std::string _selectTitle = "开";
    std::string _unselectTitle = "关";
    engine::Vector2 _moveDistance{0, 0};
    engine::Ease _ease = engine::Ease::Linear;
    float _moveSpeed = 60;

protected:
    void DidStart() override;
    void FrameStep() override;

private:
    void SlideTo(engine::Vector3 target);

    bool _isOpen = false;
    engine::Vector3 _orgPosition{0, 0, 0};
    engine::Vector3 _endPosition{0, 0, 0};
    engine::Handle<engine::Transform> _buttonTrans;
    bool _isMoving = false;
    engine::Vector3 _startPosition{0, 0, 0};
    engine::Vector3 _targetPosition{0, 0, 0};
    float _totalTime = 0;
    float _passTime = 0;
};

/// An invisible hit area in the shape of a polygon, given in its node's local space. It keeps the answer
/// of its last hit test.
class UIPolygon : public engine::Image {
public:
    static void Describe(engine::Type<UIPolygon>& type);

    bool AcceptsHit(engine::Vector2 screen_point, engine::Handle<engine::Camera> camera) const override;
    bool Contains(engine::Vector2 local_point) const;

    std::vector<engine::Vector2> points;
    mutable bool IsOverlapPoint = false;

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override { mesh.Clear(); }
};

/// A button that clicks once for each of its polygons under the pointer.
class UIPolygonButton : public engine::Button {
public:
    static void Describe(engine::Type<UIPolygonButton>& type);

    void OnPointerClick(engine::EventData& event) override;

    std::vector<engine::Handle<UIPolygon>> polygon;
};

/// A test hook that only logs.
class UIpolygonButtonText : public engine::Component {
public:
    static void Describe(engine::Type<UIpolygonButtonText>& type);

    void TextUIpolygonButton();
};

/// A slider with a label of its value.
class SliderWithText : public engine::Component {
public:
    static void Describe(engine::Type<SliderWithText>& type);

    void Init(float value, float min_value, float max_value);
    void SetValue(float value);
    void OnSliderValueChange() { Refresh(); }
    float GetCurrentValue() const;

    engine::Handle<engine::Text> _numText;
    engine::Handle<engine::Slider> _slider;
    /// {0} is the value, {1} the maximum when showMaxNum.
    std::string _format = "{0:N0}";
    bool showMaxNum = false;

protected:
    void DidWake() override { SetValue(0); }

private:
    void Refresh();
};

}  // namespace CSGUI

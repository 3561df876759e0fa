#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace CSGUI {

/// One line of a stacked warn-tip view: it rises into its slot while fading in, moves up a slot when a newer
/// tip enters, and fades out at the end of its life. Its times are in scaled seconds, counted by its view.
class TipText : public engine::Component {
public:
    static void Describe(engine::Type<TipText>& type);

    /// A copy of `prefab` under `parent`, showing `msg`.
    static engine::Handle<TipText> Create(engine::RectTransform& parent, const engine::Node& prefab,
                                          std::string msg, float realHeight);

    void Init(engine::RectTransform& parent, std::string msg, float realHeight);
    void TextReset(std::string msg);
    void UpateData(float time);

    bool IsFadeOut() const { return _lifeTimePass > _totalTime; }
    bool IsBornOK() const { return _lifeTimePass >= _bornFloatUpTime; }
    /// Ends the entry rise once the tip is above its own height below slot 0.
    bool IsTopReachBorn();
    void SetDestYPostion(float y);
    float GetYPosition() const;
    void SetPosition(engine::Vector3 Position);

    float LifeTimePass() const { return _lifeTimePass; }
    float TotalTime() const { return _totalTime; }
    const std::string& Message() const;

private:
    void SetY(float y);

    engine::Handle<engine::Text> _tipText;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    bool _backImgAdapte = true;
    float _bornFloatUp = 60;
    float _bornFloatUpTime = 1;
    float _showhideTime = 0.25f;
    float _lifeTime = 2;
    float _textBackFixedLenght = 20;
    float _lifeTimePass = 0;
    engine::Handle<engine::RectTransform> _rectTransform;
    float _fadeOutTime = 2;
    float _totalTime = 3;
    float _realHeight = 40;
    bool _isfloatUp = false;
    bool _isBornFloatUp = true;
    float _offsetY = 0;
    float _floatUpTime = 0.25f;
    float _floatUpTimePass = 0;
    float _orgY = 0;
};

}  // namespace CSGUI

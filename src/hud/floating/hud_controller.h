#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "resources/pools/pooled_asset.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class UiMeshText;
class RectTransform;
class Text;
}  // namespace engine

namespace CSGUI {

class CSGUIImage;

/// Which character shows in place of which, by code point.
using TextRemapping = std::unordered_map<char32_t, char32_t>;

/// Built from two texts of equal length: the character at each position of `key` shows as the one at the same
/// position of `value`. Raises FormatError when `value` is shorter.
TextRemapping MakeRemapping(std::string_view key, std::string_view value);
/// Each character with a mapping is replaced; each without one is left out.
std::string Remap(std::string_view text, const TextRemapping& remapping);

/// One floating text: born at a world point, it may jump away with a punch, waits, drifts, fades and gives
/// itself back to its pool, placing its world point in the UI every frame.
class CSGUIHUDController : public PoolSystem::HUDPooledAsset {
public:
    static void Describe(engine::Type<CSGUIHUDController>& type);

    virtual void StartTween();
    virtual void SetBornPosition(engine::Vector3 p);
    /// A world direction: for damage, the attacker-to-target direction.
    virtual void SetDirection(engine::Vector3 d);
    virtual void SetText(const std::string& text);
    void Despawn() override;
    /// A random direction, then the tween, for trying a template out.
    void TestTween();

    /// Set by the canvas for every spawn; none leaves the text as it is.
    std::shared_ptr<const TextRemapping> CharRemapping;

    engine::Vector3 WorldPosition{};
    float Delta = 0;
    float FadeUpDelta = 0;
    float Sign = 1;
    engine::Vector3 FontDir{};

    engine::Handle<engine::Text> HUDText;
    engine::Handle<engine::Image> HUDImage;
    engine::Color BaseColor = engine::kWhite;
    engine::Handle<engine::RectTransform> TweenTransform;
    float FlowVel = 5;
    float FlowLife = 0;
    float Gravity = -1;
    float FlowDelay = 1;
    float FlowAngle = 45;
    float FadeOutSpeed = 1;
    float FadeOutDelay = 1;
    bool FadeUp = false;
    float FadeUpSpeed = 100;
    engine::Vector3 PunchScaleValue{};
    float PunchScaleDuration = 1;
    int PunchVibrato = 10;
    float PunchElasticity = 1;
    float PunchMinPower = 0;
    float PunchMaxPower = 0;
    float RandomRange = 1;
    float PunchFixAngle = 45;
    bool isFixAngle = true;

protected:
    void DidWake() override;
    void WillDestroy() override;
    void FrameStep() override;

    engine::Handle<engine::RectTransform> this_rectTransform;
    float _mFlowLifeValue = 0;
    float _mFadeOutDelayValue = 0;
    float _mFlowDelayValue = 0;
    float _mFadeLife = 0;
    float deltaTime = 0;

private:
    void FlowStep();
    void FadeStep();
    /// Puts the text where the map camera sees its world point, on the UI's plane.
    void Place(const engine::Camera& map, const engine::Camera& ui);
};

/// A passive-skill notice: pops up near a fixed spot with the skill's name and icon, slides away and fades.
class CSGUIHUDPassiveSkill : public CSGUIHUDController {
public:
    enum class FlowType : int { Add = 1, Sub = 2 };

    static void Describe(engine::Type<CSGUIHUDPassiveSkill>& type);

    void StartTween() override;
    /// The zero vector keeps the centre of the birth area.
    void SetBornPosition(engine::Vector3 p) override;
    void SetDirection(engine::Vector3 /*d*/) override {}
    /// The skill id, as text.
    void SetText(const std::string& text) override;
    void Despawn() override;

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Handle<engine::UiMeshText>> _meshTextList;
    engine::Handle<engine::Image> _iconImg;
    std::string _iconName = "skillFlow_";
    float _initScale = 2.5f;
    engine::Vector3 _bornCenterPos{-150, -90, 0};
    engine::Vector2 _bornPosRange{50, 50};
    engine::Vector2 _offsetXRange{50, 150};
    engine::Vector2 _offsetYRange{50, 150};
    float _scaleDuration = 0.3f;
    float _moveDuration = 0.7f;
    float _fadeDuration = 0.1f;
    FlowType _flowXType = FlowType::Sub;
    FlowType _flowYType = FlowType::Sub;

protected:
    void FrameStep() override {}

private:
    void ResetNotice();
    void Pack();
    engine::Vector3 DiePoint(engine::Vector3 born) const;
    void OnPackDone();

    engine::Sequence m_PackSequence;
    std::optional<bool> m_HasCanvasGroup;
};

}  // namespace CSGUI

/*
 * Runs floating HUD items from their birth to their return to the pool. A caller sets the text,
 * the born position and then the direction, and StartTween resets the timers. From there FrameStep
 * moves WorldPosition, fades the graphics and projects the position through the map camera into
 * the UI, until the fade runs out and Despawn is called. The passive skill notice replaces these
 * steps with a tween sequence in local coordinates, which ends in the same Despawn.
 */
#include "hud/floating/hud_controller.h"

#include <algorithm>

#include "config/models/skill_model.h"
#include "config/rows/combat/skill_rows.h"
#include "core/loop/game_frame.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/math/rotation.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "ui/images/image_loaders.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIHUDController, PoolSystem::HUDPooledAsset);
REGISTER_CLASS(CSGUIHUDPassiveSkill, CSGUIHUDController);

namespace {

using GameCore::GameFrame;

// Joins surrogate pairs, so that a character outside the 16-bit range counts as one: 0xD83D 0xDE00
// becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired half passes through unchanged.
std::vector<char32_t> CodePoints(std::string_view text) {
    const std::u16string units = engine::ToUtf16(text);
    std::vector<char32_t> points;
    points.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            points.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                             (units[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

/// The map camera and the UI camera, while both are usable.
struct Cameras {
    engine::Handle<engine::Camera> map;
    engine::Handle<engine::Camera> ui;
};

// Gives both cameras or nothing, so callers need a single test before dereferencing either.
std::optional<Cameras> UsableCameras() {
    if (!GameFrame::hasMapCamera() || !GameFrame::hasUICamera()) {
        return std::nullopt;
    }
    Cameras cameras{GameFrame::mainMapCamera(), GameFrame::UICamera()};
    if (!cameras.map || !cameras.ui) {
        return std::nullopt;
    }
    return cameras;
}

// One string shared by all calls, which saves allocations but rules out nested use or use from two
// threads.
std::string& SharedBuilder() {
    static std::string stringBuilder;
    return stringBuilder;
}

}  // namespace

// Pairs characters by position: key "12" with value "ab" maps 1 to a and 2 to b. Surplus value
// characters are ignored, and for a repeated key character the last pair wins.
TextRemapping MakeRemapping(std::string_view key, std::string_view value) {
    const std::vector<char32_t> from = CodePoints(key);
    const std::vector<char32_t> to = CodePoints(value);
    if (to.size() < from.size()) {
        throw engine::FormatError("the remapping '{0}' has fewer characters than its key '{1}'", value, key);
    }
    TextRemapping remapping;
    for (std::size_t i = 0; i < from.size(); ++i) {
        remapping[from[i]] = to[i];
    }
    return remapping;
}

// Characters without an entry are dropped, not copied: with 1 to a and 2 to b, "1-2" becomes "ab".
// The return copies the shared string, so the next call cannot change the result.
std::string Remap(std::string_view text, const TextRemapping& remapping) {
    std::string& builder = SharedBuilder();
    builder.clear();
    for (const char32_t point : CodePoints(text)) {
        if (const auto found = remapping.find(point); found != remapping.end()) {
            engine::AppendUtf8(builder, found->second);
        }
    }
    return builder;
}

void CSGUIHUDController::Describe(engine::Type<CSGUIHUDController>& type) {
    type.Field("HUDText", &CSGUIHUDController::HUDText)
        .Field("HUDImage", &CSGUIHUDController::HUDImage)
        .Field("BaseColor", &CSGUIHUDController::BaseColor)
        .Field("TweenTransform", &CSGUIHUDController::TweenTransform)
        .Field("FlowVel", &CSGUIHUDController::FlowVel)
        .Field("FlowLife", &CSGUIHUDController::FlowLife)
        .Field("Gravity", &CSGUIHUDController::Gravity)
        .Field("FlowDelay", &CSGUIHUDController::FlowDelay)
        .Field("FlowAngle", &CSGUIHUDController::FlowAngle)
        .Field("FadeOutSpeed", &CSGUIHUDController::FadeOutSpeed)
        .Field("FadeOutDelay", &CSGUIHUDController::FadeOutDelay)
        .Field("FadeUp", &CSGUIHUDController::FadeUp)
        .Field("FadeUpSpeed", &CSGUIHUDController::FadeUpSpeed)
        .Field("PunchScaleValue", &CSGUIHUDController::PunchScaleValue)
        .Field("PunchScaleDuration", &CSGUIHUDController::PunchScaleDuration)
        .Field("PunchVibrato", &CSGUIHUDController::PunchVibrato)
        .Field("PunchElasticity", &CSGUIHUDController::PunchElasticity)
        .Field("PunchMinPower", &CSGUIHUDController::PunchMinPower)
        .Field("PunchMaxPower", &CSGUIHUDController::PunchMaxPower)
        .Field("RandomRange", &CSGUIHUDController::RandomRange)
        .Field("PunchFixAngle", &CSGUIHUDController::PunchFixAngle)
        .Field("isFixAngle", &CSGUIHUDController::isFixAngle)
        .Method("TestTween", &CSGUIHUDController::TestTween);
}

void CSGUIHUDController::DidWake() {
    this_rectTransform = GetNode().GetComponent<engine::RectTransform>();
    if (!TweenTransform) {
        TweenTransform = this_rectTransform;
    }
}

// The tween is killed while its transform still exists, before the base class cleans up.
void CSGUIHUDController::WillDestroy() {
    if (TweenTransform) {
        engine::Tweens::Kill(TweenTransform);
    }
    HUDPooledAsset::WillDestroy();
}

void CSGUIHUDController::SetText(const std::string& text) {
    if (!HUDText) {
        return;
    }
    // Also restores the alpha that the last fade lowered.
    HUDText->SetColor(BaseColor);
    HUDText->SetText(CharRemapping ? Remap(text, *CharRemapping) : text);
}

// Must come before SetDirection, which may add a random offset to WorldPosition; the other order
// would lose it. The node itself moves later, in Place.
void CSGUIHUDController::SetBornPosition(engine::Vector3 p) {
    WorldPosition = p;
    Delta = 0;
    FadeUpDelta = 0;
}

void CSGUIHUDController::SetDirection(engine::Vector3 d) {
    if (!GameFrame::hasMapCamera()) {
        return;
    }
    const engine::Handle<engine::Camera> map = GameFrame::mainMapCamera();
    if (!map) {
        return;
    }
    // With w = 0 the matrix turns the direction without applying the camera's translation.
    const engine::Vector4 c = map->WorldToCamera() * engine::Vector4(d, 0);
    Sign = c.x >= 0 ? 1.0f : -1.0f;
    // Negated view depth becomes the vertical part: c = (0.6, 0, -0.8) gives (0.6, 0.8, 0).
    engine::Vector3 candidate{c.x, -c.z, 0};
    // A fixed angle replaces the direction only when there is a punch. For a direction of (0.6,
    // 0.8, 0), r1 = 2 and r2 = 0.1, the position shifts by (1.2, 1.7, 0). Repeated calls add up
    // until SetBornPosition resets it.
    if (PunchMinPower > 0) {
        if (isFixAngle) {
            candidate = engine::AngleAxis(-(Sign * PunchFixAngle), engine::kForward) * engine::kUp;
        }
        const float r1 = engine::Random::Range(PunchMinPower, PunchMaxPower);
        const float r2 = engine::Random::Range(-RandomRange, RandomRange);
        WorldPosition += candidate * r1 + engine::Vector3(0, r2, 0);
    }
    FontDir = candidate;
}

void CSGUIHUDController::StartTween() {
    if (!Enabled()) {
        SetEnabled(true);
    }
    if (HUDImage) {
        HUDImage->SetColor(BaseColor);
    }
    // Life drains by FadeOutSpeed per second once the delay has passed: at speed 2 the fade lasts
    // half a second.
    _mFadeLife = 1;
    _mFadeOutDelayValue = FadeOutDelay;
    _mFlowDelayValue = FlowDelay;
    _mFlowLifeValue = FlowLife;
    // Where it was born from its first frame on, and not where its template or its last show left it.
    if (const std::optional<Cameras> cameras = UsableCameras()) {
        Place(*cameras->map, *cameras->ui);
    }
    if (!TweenTransform) {
        return;
    }
    // A punch left from the last show would go on writing the scale, so it is killed before the
    // scale returns to one.
    engine::Tweens::Kill(TweenTransform);
    if (PunchScaleDuration > 0) {
        TweenTransform->SetLocalScale(engine::Vector3(1));
        engine::Tweens::PunchScale(*TweenTransform, PunchScaleValue, PunchScaleDuration, PunchVibrato,
                                   PunchElasticity);
    }
}

void CSGUIHUDController::TestTween() {
    const engine::Vector3 d = engine::Normalized(engine::Vector3(engine::Random::Range(-1.0f, 1.0f),
                                                                 engine::Random::Range(-1.0f, 1.0f),
                                                                 engine::Random::Range(-1.0f, 1.0f)));
    SetDirection(d);
    StartTween();
}

void CSGUIHUDController::FrameStep() {
    deltaTime = engine::Time::Delta();
    const std::optional<Cameras> cameras = UsableCameras();
    // Without cameras the delays do not run either, so the item resumes where it stopped.
    if (!cameras) {
        return;
    }
    _mFlowDelayValue -= deltaTime;
    if (_mFlowDelayValue < 0) {
        FlowStep();
    }
    _mFadeOutDelayValue -= deltaTime;
    if (_mFadeOutDelayValue < 0) {
        FadeStep();
        // FadeStep may have despawned the item, and a node back in the pool must not be moved.
        if (!IsSpawned()) {
            return;
        }
    }
    Place(*cameras->map, *cameras->ui);
}

// Goes from world to screen by the map camera and from screen to UI world by the UI camera, then
// flattens local z to keep the item in its parent's plane.
void CSGUIHUDController::Place(const engine::Camera& map, const engine::Camera& ui) {
    engine::Transform& placement = GetTransform();
    placement.SetPosition(ui.ScreenToWorldPoint(map.WorldToScreenPoint(WorldPosition)));
    const engine::Vector3 local = placement.LocalPosition();
    if (local.z != 0) {
        placement.SetLocalPosition({local.x, local.y, 0});
    }
}

void CSGUIHUDController::FlowStep() {
    if (_mFlowLifeValue <= 0) {
        return;
    }
    _mFlowLifeValue -= deltaTime;
    // This frame's step alone, not a running sum: FlowVel 3, Gravity -1 and 0.1 seconds give 0.2.
    Delta = FlowVel * deltaTime + deltaTime * Gravity;
    if (isFixAngle) {
        // The path is taken from the camera's axes anew each frame, so it keeps its angle on
        // screen while the camera turns; FontDir stays as SetDirection left it.
        const engine::Transform& eye = GameFrame::mainMapCamera()->GetTransform();
        const engine::Vector3 r = engine::AngleAxis(-(Sign * FlowAngle), eye.Forward()) * eye.Up();
        WorldPosition += r * Delta;
    } else {
        WorldPosition += FontDir * Delta;
    }
}

void CSGUIHUDController::FadeStep() {
    _mFadeLife -= deltaTime * FadeOutSpeed;
    const float a = std::max(_mFadeLife, 0.0f);
    // Without a pool the item stays in place at alpha 0, which is why alpha is clamped while the
    // life goes on falling.
    if (_mFadeLife < 0 && GetSpawnPool()) {
        Despawn();
        return;
    }
    const auto fade = [&](engine::Graphic& graphic) {
        graphic.SetColor({BaseColor.r, BaseColor.g, BaseColor.b, a});
    };
    if (HUDText) {
        fade(*HUDText);
    }
    if (HUDImage) {
        fade(*HUDImage);
    }
    // The rise is added in UI space, so it goes along the UI's vertical, and is converted back
    // because Place starts from WorldPosition. The cameras need no test here: FrameStep has
    // checked both.
    if (FadeUp && isFixAngle) {
        const engine::Handle<engine::Camera> map = GameFrame::mainMapCamera();
        const engine::Handle<engine::Camera> ui = GameFrame::UICamera();
        FadeUpDelta = FadeUpSpeed * deltaTime;
        engine::Vector3 up = ui->ScreenToWorldPoint(map->WorldToScreenPoint(WorldPosition));
        up.y += FadeUpDelta;
        WorldPosition = map->ScreenToWorldPoint(ui->WorldToScreenPoint(up));
    }
}

void CSGUIHUDController::Despawn() {
    if (HUDText) {
        HUDText->SetText("");
    }
    if (TweenTransform) {
        engine::Tweens::Kill(TweenTransform);
    }
    // Disabled before it goes back to the pool; StartTween enables it again.
    SetEnabled(false);
    HUDPooledAsset::Despawn();
}

void CSGUIHUDPassiveSkill::Describe(engine::Type<CSGUIHUDPassiveSkill>& type) {
    type.Field("_canvasGroup", &CSGUIHUDPassiveSkill::_canvasGroup)
        .Field("_meshTextList", &CSGUIHUDPassiveSkill::_meshTextList)
        .Field("_iconImg", &CSGUIHUDPassiveSkill::_iconImg)
        .Field("_iconName", &CSGUIHUDPassiveSkill::_iconName)
        .Field("_initScale", &CSGUIHUDPassiveSkill::_initScale)
        .Field("_bornCenterPos", &CSGUIHUDPassiveSkill::_bornCenterPos)
        .Field("_bornPosRange", &CSGUIHUDPassiveSkill::_bornPosRange)
        .Field("_offsetXRange", &CSGUIHUDPassiveSkill::_offsetXRange)
        .Field("_offsetYRange", &CSGUIHUDPassiveSkill::_offsetYRange)
        .Field("_scaleDuration", &CSGUIHUDPassiveSkill::_scaleDuration)
        .Field("_moveDuration", &CSGUIHUDPassiveSkill::_moveDuration)
        .Field("_fadeDuration", &CSGUIHUDPassiveSkill::_fadeDuration)
        .Field("_flowXType", &CSGUIHUDPassiveSkill::_flowXType)
        .Field("_flowYType", &CSGUIHUDPassiveSkill::_flowYType);
}

// The text is a skill id, not words to show. A textFlow of 2 shows the skill's name on
// _meshTextList[1], hides the other labels and picks the icon named _iconName plus "2". Text that
// is no number, or an unknown skill, leaves the notice as it was.
void CSGUIHUDPassiveSkill::SetText(const std::string& text) {
    const std::optional<int> id = engine::TryParse<int>(text);
    if (!id) {
        return;
    }
    const ConfigData::skillconfig* skill = ConfigData::SkillModel::Instance().GetSkill(*id);
    if (!skill) {
        return;
    }
    const int t = skill->textFlow;
    const engine::Handle<CSGUIImage> icon =
        _iconImg ? _iconImg->GetNode().GetComponent<CSGUIImage>() : nullptr;
    if (icon && t > 0 && !_iconName.empty()) {
        icon->SetIcon(engine::Format("{0}{1}", _iconName, t));
    }
    for (std::size_t i = 0; i < _meshTextList.size(); ++i) {
        const engine::Handle<engine::UiMeshText>& label = _meshTextList[i];
        if (!label) {
            continue;
        }
        const bool mine = t == static_cast<int>(i) + 1;
        if (mine) {
            label->SetText(skill->name);
        }
        label->GetNode().SetActive(mine);
    }
}

// The zero vector means no position given and keeps the current centre, which is in local
// coordinates.
void CSGUIHUDPassiveSkill::SetBornPosition(engine::Vector3 p) {
    if (p != engine::Vector3(0)) {
        _bornCenterPos = p;
    }
}

// m_HasCanvasGroup must be filled first, as both calls below dereference it. ResetNotice precedes
// Pack, which measures the end point from the position it sets.
void CSGUIHUDPassiveSkill::StartTween() {
    if (!m_HasCanvasGroup) {
        m_HasCanvasGroup = static_cast<bool>(_canvasGroup);
    }
    ResetNotice();
    Pack();
}

void CSGUIHUDPassiveSkill::ResetNotice() {
    const engine::Vector3 offset{engine::Random::Range(-_bornPosRange.x, _bornPosRange.x),
                                 engine::Random::Range(-_bornPosRange.y, _bornPosRange.y), 0};
    GetTransform().SetLocalPosition(_bornCenterPos + offset);
    GetTransform().SetLocalScale(engine::Vector3(_initScale));
    if (*m_HasCanvasGroup && _canvasGroup) {
        _canvasGroup->SetAlpha(1);
    }
}

// A small sideways move gets a longer vertical one. With _bornPosRange (20, 10), _offsetYRange (5,
// 8) and dx = 15, the range becomes 15 to 18; dy = 16, adding x and subtracting y, takes (100, 50)
// to (115, 34).
engine::Vector3 CSGUIHUDPassiveSkill::DiePoint(engine::Vector3 born) const {
    const float dx = engine::Random::Range(_offsetXRange.x, _offsetXRange.y);
    engine::Vector2 range = _offsetYRange;
    if (dx < _bornPosRange.x) {
        range += engine::Vector2(_bornPosRange.y);
    }
    const float dy = engine::Random::Range(range.x, range.y);
    const float sx = _flowXType == FlowType::Add ? 1.0f : -1.0f;
    const float sy = _flowYType == FlowType::Add ? 1.0f : -1.0f;
    return {born.x + dx * sx, born.y + dy * sy, 0};
}

void CSGUIHUDPassiveSkill::Pack() {
    // Without a canvas group there is nothing to fade, so the notice is despawned at once.
    if (!*m_HasCanvasGroup || !_canvasGroup) {
        m_PackSequence = {};
        Despawn();
        return;
    }
    m_PackSequence.Kill();
    engine::Transform& target =
        TweenTransform ? static_cast<engine::Transform&>(*TweenTransform) : GetTransform();
    const engine::Vector3 die = DiePoint(target.LocalPosition());
    // The steps run one after another, so durations of 0.2, 0.5 and 0.3 show the notice for one
    // second.
    m_PackSequence = engine::Sequence::Create(this)
                         .Append(engine::Tweens::Scale(target, engine::Vector3(1), _scaleDuration)
                                     .SetEase(engine::Ease::OutBack))
                         .Append(engine::Tweens::Move(target, engine::Space::Local, die, _moveDuration))
                         .Append(engine::Tweens::Fade(*_canvasGroup, 0, _fadeDuration)
                                     .OnComplete({this, &CSGUIHUDPassiveSkill::OnPackDone}));
    m_PackSequence.SetAutoKill(true);
}

void CSGUIHUDPassiveSkill::OnPackDone() {
    // Emptied first, so that Despawn does not kill the sequence whose callback is still running.
    m_PackSequence = {};
    Despawn();
}

// Stops a sequence still under way, which could otherwise despawn the node during its next show.
void CSGUIHUDPassiveSkill::Despawn() {
    if (m_PackSequence) {
        if (_canvasGroup) {
            engine::Tweens::Kill(_canvasGroup);
        }
        m_PackSequence.Kill();
        m_PackSequence = {};
    }
    CSGUIHUDController::Despawn();
}

}  // namespace CSGUI

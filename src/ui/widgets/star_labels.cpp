/*
 * Two ways to show a star rating. The first switches prepared nodes on and off after checking that
 * the row is long enough. The second stretches tiled images to the wanted count and moves the
 * solid count one star at a time: SetStarNum stores a target and starts a step, the step's scale
 * tween calls back on completion, and the callback either starts the next step or hides the effect
 * star. _starSolidNum is the count of the current step and _destSolidNum the target.
 */
#include "ui/widgets/star_labels.h"

#include <cstdint>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIStarBase, engine::Component);
REGISTER_CLASS(CSGUIStarLabel, engine::Component);

namespace {

/// False, with the error logged, when the row has fewer than `number` stars.
bool Fits(const std::vector<engine::Handle<engine::Node>>& row, int number, const char* error) {
    if (static_cast<int>(row.size()) < number) {
        engine::LogError("{0}", error);
        return false;
    }
    return true;
}

// Everything goes off first, so a count of 0 leaves an empty row. Of 5 stars, a count of 3 leaves
// indices 0 to 2 on. The caller has to run Fits first, since the indexing here is unchecked.
void ShowFirst(const std::vector<engine::Handle<engine::Node>>& row, int number) {
    for (const engine::Handle<engine::Node>& star : row) {
        star->SetActive(false);
    }
    for (int i = 0; i < number; ++i) {
        row[static_cast<std::size_t>(i)]->SetActive(true);
    }
}

// Without others_off the star is added to those already showing.
void ShowSingle(const std::vector<engine::Handle<engine::Node>>& row, int number, bool others_off) {
    if (others_off) {
        for (const engine::Handle<engine::Node>& star : row) {
            star->SetActive(false);
        }
    }
    // Number 3 is index 2. The subtraction is done in 64 bits so that it cannot overflow, even for
    // the smallest int.
    engine::At(row, std::int64_t{number} - 1)->SetActive(true);
}

constexpr const char* kStarError = "Set Star Out Index ";
constexpr const char* kGroundError = "Set GroundStar Out Index ";
constexpr float kTurn = 720;

}  // namespace

void CSGUIStarBase::Describe(engine::Type<CSGUIStarBase>& type) {
    type.Field("Star", &CSGUIStarBase::Star)
        .Field("GroundStar", &CSGUIStarBase::GroundStar)
        .Field("curnumber", &CSGUIStarBase::curnumber)
        .Field("otherActive", &CSGUIStarBase::otherActive)
        .Method("text1", &CSGUIStarBase::text1)
        .Method("text2", &CSGUIStarBase::text2)
        .Method("text3", &CSGUIStarBase::text3)
        .Method("text4", &CSGUIStarBase::text4);
}

void CSGUIStarBase::SetGroundStarNum(int number) {
    if (Fits(GroundStar, number, kGroundError)) {
        ShowFirst(GroundStar, number);
    }
}

void CSGUIStarBase::SetStarNum(int number) {
    if (Fits(Star, number, kStarError)) {
        ShowFirst(Star, number);
    }
}

void CSGUIStarBase::SetSingleStar(int number, bool isotherfalse) {
    if (Fits(Star, number, kStarError)) {
        ShowSingle(Star, number, isotherfalse);
    }
}

void CSGUIStarBase::SetSingleGroundStar(int number, bool isotherfalse) {
    if (Fits(GroundStar, number, kGroundError)) {
        ShowSingle(GroundStar, number, isotherfalse);
    }
}

void CSGUIStarBase::SetStarActive(bool active) {
    GetNode().SetActive(active);
}

// The rows are checked separately, so one can be refused and logged while the other still changes.
void CSGUIStarBase::SetStarLabel(int total, int solid) {
    SetGroundStarNum(total);
    SetStarNum(solid);
}

void CSGUIStarLabel::Describe(engine::Type<CSGUIStarLabel>& type) {
    type.Field("_starFrame", &CSGUIStarLabel::_starFrame)
        .Field("_starSolid", &CSGUIStarLabel::_starSolid)
        .Field("_EffectStar", &CSGUIStarLabel::_EffectStar)
        .Field("_starTotalNum", &CSGUIStarLabel::_starTotalNum)
        .Field("_starSolidNum", &CSGUIStarLabel::_starSolidNum)
        .Field("_delayTime", &CSGUIStarLabel::_delayTime)
        .Field("_unitWidth", &CSGUIStarLabel::_unitWidth)
        .Field("_unitHeight", &CSGUIStarLabel::_unitHeight)
        .Method("Init", &CSGUIStarLabel::Init);
}

// The scale that brings one sprite to the unit size: a 64x64 sprite with units of 32 gives 0.5.
// The image must have a sprite; both callers test for it first.
engine::Vector3 CSGUIStarLabel::UnitScale(const engine::Image& image) const {
    const engine::Vector2 size = image.OverrideSprite()->GetRect().Size();
    return {_unitWidth / size.x, _unitHeight / size.y, 1};
}

void CSGUIStarLabel::SizeRow(engine::Image* row, int count) const {
    if (!row || !row->OverrideSprite()) {
        return;
    }
    const engine::Vector2 size = row->OverrideSprite()->GetRect().Size();
    engine::RectTransform& rect = *row->GetComponent<engine::RectTransform>();
    // The rectangle is sized in sprite pixels and then scaled. Five stars of a 64x64 sprite make
    // 320x64, which a scale of 0.5 shows as 160x32.
    rect.SetSize({size.x * static_cast<float>(count), size.y});
    rect.SetLocalScale(UnitScale(*row));
}

void CSGUIStarLabel::SetTotalNum(int num) {
    _starTotalNum = num;
    SizeRow(_starFrame.Get(), num);
}

// Leaves _destSolidNum alone, because the animation calls this between steps; callers that want to
// settle the count set the target themselves.
void CSGUIStarLabel::_SetStarNum(int num) {
    _starSolidNum = num;
    SizeRow(_starSolid.Get(), num);
}

void CSGUIStarLabel::SetStarNum(int num) {
    // The target is stored even when it is the count that the row moves through, or an animation under
    // way would end on its older target.
    _destSolidNum = num;
    // If a climb from 1 to 4 has reached step 2 and 2 is requested, nothing new starts: the
    // running step completes, finds its target met and stops.
    if (num == _starSolidNum) {
        return;
    }
    if (!_EffectStar) {
        _SetStarNum(num);
        return;
    }
    _EffectStar->GetNode().SetActive(true);
    DoAddSolidStar(_delayTime);
}

void CSGUIStarLabel::InitStar(int total, int solid) {
    SetTotalNum(total);
    _SetStarNum(solid);
    _destSolidNum = solid;
    if (_EffectStar) {
        // The tweens go before the star is hidden, since their completion would call back and work
        // on the count just set.
        engine::Tweens::Kill(_EffectStar);
        _EffectStar->GetNode().SetActive(false);
    }
}

void CSGUIStarLabel::SetStarLabel(int total, int star) {
    SetTotalNum(total);
    SetStarNum(star);
}

void CSGUIStarLabel::Init() {
    SetTotalNum(_starTotalNum);
    _SetStarNum(_starSolidNum);
    _destSolidNum = _starSolidNum;
}

void CSGUIStarLabel::SetStarActive(bool active) {
    GetNode().SetActive(active);
}

// Plays one step towards the target. The counts must differ, as both callers ensure; equal ones
// would be taken for a loss and step down.
void CSGUIStarLabel::DoAddSolidStar(float duration) {
    engine::RectTransform& star = *_EffectStar;
    const engine::Handle<engine::Image> image = star.GetComponent<engine::Image>();
    const bool gain = _starSolidNum < _destSolidNum;
    _starSolidNum += gain ? 1 : -1;
    // Both directions aim at the middle of the star that changes. Going from 2 to 3 gives 3 - 0.5
    // = 2.5, and going from 3 to 2 gives 2 + 0.5 = 2.5, each time the third star.
    const float cell = static_cast<float>(_starSolidNum) + (gain ? -0.5f : 0.5f);
    star.SetAnchoredPosition({_unitWidth * cell, _unitHeight * 0.5f});
    if (gain) {
        star.SetLocalScale(engine::Vector3(0));
    }
    // Without a sprite there is no size to scale from, so the row jumps straight to the target.
    if (!image || !image->OverrideSprite()) {
        _SetStarNum(_destSolidNum);
        return;
    }
    const engine::Vector3 unit = UnitScale(*image);
    engine::Tweens::Kill(_EffectStar);
    engine::Tween resize;
    if (gain) {
        resize = engine::Tweens::Scale(star, unit, duration).SetEase(engine::Ease::OutBack);
    } else {
        // A loss shortens the row first, and the effect star takes the removed star's place and
        // shrinks. A gain lengthens the row only in the callback, once the effect star has grown
        // to full size.
        _SetStarNum(_starSolidNum);
        star.SetLocalScale(unit);
        resize = engine::Tweens::Scale(star, engine::Vector3(0), duration).SetEase(engine::Ease::InQuad);
    }
    resize.OnComplete({this, &CSGUIStarLabel::OnAddShowSolidStar});
    engine::Tweens::Rotate(star, engine::Space::Local, {0, 0, kTurn}, duration,
                           engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::OutQuad);
}

// The direction is worked out anew in each step, so a target changed on the way is followed from
// the present count.
void CSGUIStarLabel::OnAddShowSolidStar() {
    _SetStarNum(_starSolidNum);
    if (_starSolidNum == _destSolidNum) {
        _EffectStar->GetNode().SetActive(false);
    } else {
        DoAddSolidStar(_delayTime);
    }
}

void CSGUIStarLabel::WillDestroy() {
    if (_EffectStar) {
        // The scale tween holds a callback to this object, so it must not outlive it.
        engine::Tweens::Kill(_EffectStar);
    }
}

}  // namespace CSGUI

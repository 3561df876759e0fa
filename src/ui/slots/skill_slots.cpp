#include "ui/slots/skill_slots.h"

#include <cmath>

#include "config/models/skill_model.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "ui/core/ui_effects.h"
#include "ui/images/image_variants.h"

namespace CSGUI {

REGISTER_CLASS(CSUISkillSlot, CSGUIWidgetBase);
REGISTER_CLASS(skillSlotItem, CSGUIWidgetBase);
REGISTER_CLASS(normalSkillSlotItem, CSGUIWidgetBase);
REGISTER_CLASS(SkillSlotCollector, engine::Component);

namespace {

constexpr float kTextEndsBelow = 0.0001f;
constexpr engine::Vector3 kEndPunch{0.2f, 0.2f, 1};
constexpr float kEndPunchSeconds = 0.5f;
constexpr int kEndPunchVibrato = 2;
constexpr float kEndPunchElasticity = 0.5f;

void Show(const engine::Handle<engine::Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

template <class T>
void ShowNodeOf(const engine::Handle<T>& component, bool shown) {
    if (component) {
        component->GetNode().SetActive(shown);
    }
}

}  // namespace

void CSUISkillSlot::Describe(engine::Type<CSUISkillSlot>& type) {
    type.Field("onCoolDownEnd", &CSUISkillSlot::onCoolDownEnd)
        .Field("IconImage", &CSUISkillSlot::IconImage, engine::Scripted())
        .Field("CDImage", &CSUISkillSlot::CDImage, engine::Scripted())
        .Field("LockImage", &CSUISkillSlot::LockImage, engine::Scripted())
        .Field("CDText", &CSUISkillSlot::CDText, engine::Scripted())
        .Field("stringFormat", &CSUISkillSlot::stringFormat, engine::Scripted())
        .Field("SlotText", &CSUISkillSlot::SlotText, engine::Scripted())
        .Field("LockText", &CSUISkillSlot::LockText, engine::Scripted())
        .Field("SkillID", &CSUISkillSlot::SkillID, engine::Scripted());
}

void CSUISkillSlot::DidStart() {
    if (CDImage) {
        CDImage->SetFillAmount(0);
    }
}

void CSUISkillSlot::FrameStep() {
    if (mTrackingCreature) {
        // Only a change of the state greys the icon again.
        if (const bool grey = IsSkillUsable() != 0; grey != mIconGrayFlag) {
            mIconGrayFlag = grey;
            engine::Require(IconImage).SetGray(grey);
        }
    }
    if (fCoolDownMax <= 0) {
        return;
    }
    const float now = engine::Time::Real();
    fCoolDownCurrent = now;
    const float share = (now - fCDStart) / fCoolDownMax;
    if (share > 1) {
        engine::Require(CDImage).SetFillAmount(0);
        fCoolDownMax = 0;
        EndCoolDown();
    } else {
        engine::Require(CDImage).SetFillAmount(1 - share);
    }
    UpdateCDText();
}

void CSUISkillSlot::EndCoolDown() {
    mCDEndTween.Kill(false);
    const engine::Handle<CSUISkillSlot> self(this);
    mCDEndTween = engine::Tweens::PunchScale(GetTransform(), kEndPunch, kEndPunchSeconds, kEndPunchVibrato,
                                             kEndPunchElasticity);
    mCDEndTween.OnComplete([self] {
        if (self) {
            self->mCDEndTween = {};
        }
    });
    onCoolDownEnd.Raise();
}

void CSUISkillSlot::WillDestroy() {
    CSGUIWidgetBase::WillDestroy();
    mCDEndTween.Kill(false);
}

void CSUISkillSlot::UpdateCDText() {
    engine::UiMeshText& text = engine::Require(CDText);
    const float left = fCDEnd - fCoolDownCurrent;
    if (left <= kTextEndsBelow) {
        text.SetText("");
        return;
    }
    // In the last second the text keeps what it showed, normally 1, until it empties.
    const int seconds = engine::FloorToInt(left);
    if (seconds != 0) {
        text.SetText(engine::Format(stringFormat, seconds));
    }
}

void CSUISkillSlot::SetCoolDown(float duration) {
    engine::Image& mask = engine::Require(CDImage);
    if (!mask.GetNode().ActiveSelf()) {
        mask.GetNode().SetActive(true);
    }
    if (duration <= 0) {
        mask.SetFillAmount(0);
        onCoolDownEnd.Raise();
    }
    const float now = engine::Time::Real();
    fCoolDownCurrent = now;
    fCDStart = now;
    fCoolDownMax = duration;
    fCDEnd = now + duration;
    UpdateCDText();
}

void CSUISkillSlot::SetCoolDownEX(float src, float target, float duration) {
    if (duration > 0) {
        fCDEnd = target;
        fCDStart = src;
    } else {
        engine::Require(CDImage).SetFillAmount(src);
        if (src == 0) {
            onCoolDownEnd.Raise();
        }
    }
    fCoolDownCurrent = engine::Time::Real();
    fCoolDownMax = duration;
    UpdateCDText();
}

void CSUISkillSlot::SetCDText(const std::string& text) {
    engine::Require(CDText).SetText(text);
}

int CSUISkillSlot::IsSkillUsable() const {
    if (!mTrackingCreature) {
        throw engine::NullError("skill slot {0} tracks no creature", GetNode().Name());
    }
    if (!s_skillUsability) {
        throw engine::NullError("no world tells whether a creature can use its skills");
    }
    return s_skillUsability(*mTrackingCreature, mSkillID, fCoolDownMax > 0);
}

void CSUISkillSlot::LoadIcon(const std::optional<std::string>& icon) {
    if (!icon || icon->empty()) {
        ShowNodeOf(LockImage, true);
        if (IconImage) {
            spriteLoader().UnloadAssetRef(*IconImage);
        }
        SetVisible(false);
        return;
    }
    ShowNodeOf(LockImage, false);
    spriteLoader().LoadIconAsset(engine::Require(IconImage), *icon, false, true);
}

void CSUISkillSlot::OnTexture2DCallback(const engine::Values& /*args*/,
                                        const engine::Shared<engine::Sprite>& sprite) {
    engine::Require(IconImage).SetSprite(sprite);
    SetVisible(true);
}

void CSUISkillSlot::SetVisible(bool visible) {
    ShowNodeOf(IconImage, visible);
    ShowNodeOf(CDImage, visible);
    ShowNodeOf(SlotText, visible);
}

void CSUISkillSlot::GrayScale(bool flag) {
    engine::Require(IconImage).SetGray(flag);
}

void CSUISkillSlot::SetLockText(const std::string& text, bool show) {
    if (LockText) {
        LockText->SetText(text);
        LockText->GetNode().SetActive(show);
    }
    ShowNodeOf(LockImage, show);
}

void CSUISkillSlot::SetSlotText(const std::string& text) {
    if (SlotText) {
        SlotText->SetText(text);
    }
}

void CSUISkillSlot::PlayEffect(int effectId) {
    IEffectPlayer* player = IEffectPlayer::Current();
    const engine::Handle<engine::Transform> effect = player ? player->PlayWithDefaults(effectId) : nullptr;
    if (!effect) {
        return;
    }
    effect->GetNode().SetActive(true);
    effect->SetParent(GetTransform(), engine::Placement::KeepLocal);
}

template <class Self>
void SkillSlotCell<Self>::DescribeCell(engine::Type<Self>& type) {
    type.Field("icon", &Self::icon)
        .Field("redImage", &Self::redImage)
        .Field("lockImage", &Self::lockImage)
        .Field("equipImage", &Self::equipImage)
        .Field("subBtn", &Self::subBtn)
        .Field("isAnger", &Self::isAnger)
        .Field("level", &Self::level)
        .Field("levelPanel", &Self::levelPanel)
        .Field("holeId", &Self::holeId);
}

template <class Self>
void SkillSlotCell<Self>::DidStart() {
    if (subBtn) {
        const engine::Handle<SkillSlotCell> self(this);
        m_subBtnListener = [self] {
            if (self) {
                self->OnSubBtnClick();
            }
        };
        subBtn->Clicked().Add(m_subBtnListener);
    }
}

template <class Self>
void SkillSlotCell<Self>::WillDestroy() {
    if (subBtn && m_subBtnListener) {
        subBtn->Clicked().Remove(m_subBtnListener);
    }
    CSGUIWidgetBase::WillDestroy();
}

template <class Self>
void SkillSlotCell<Self>::OnSubBtnClick() {
    onSubBtnClickDelegate.CallIfSet(static_cast<Self*>(this));
}

template <class Self>
void SkillSlotCell<Self>::Report(const OnPointerDownDelegate& stored) {
    if (stored && TakesPresses()) {
        stored(GetWorldPos(), static_cast<Self*>(this));
    }
}

template <class Self>
void SkillSlotCell<Self>::OnPointerDown(engine::EventData& /*event*/) {
    Report(ePointerDownDelegate);
}

template <class Self>
void SkillSlotCell<Self>::OnPointerUp(engine::EventData& /*event*/) {
    Report(ePointerUpDelegate);
}

template <class Self>
void SkillSlotCell<Self>::SetSkillId(int id) {
    _skillId = id;
    SetSubBtnActive(id != 0);
    if (id == 0) {
        SetIconActive(false);
    }
}

template <class Self>
void SkillSlotCell<Self>::SetSubBtnActive(bool shown) {
    if (subBtn) {
        subBtn->GetNode().SetActive(shown && _skillId != 0);
    }
}

template <class Self>
void SkillSlotCell<Self>::SetSkillLevel(int value) {
    _skillLevel = value;
    if (value > 0 && levelPanel) {
        levelPanel->SetActive(true);
        engine::Require(level).SetText(std::to_string(value));
    } else if (value <= 0) {
        Show(levelPanel, false);
    }
}

template <class Self>
void SkillSlotCell<Self>::SetIconName(const std::optional<std::string>& icon_name) {
    ImageEx& image = engine::Require(icon);
    if (!icon_name) {
        image.GetNode().SetActive(false);
        return;
    }
    image.GetNode().SetActive(true);
    spriteLoader().LoadIconAsset(image, *icon_name, false, true);
}

template <class Self>
void SkillSlotCell<Self>::SetIconActive(bool shown) {
    engine::Require(icon).GetNode().SetActive(shown);
}

template <class Self>
void SkillSlotCell<Self>::SetIconGray(bool gray) {
    _isIconGray = gray;
    engine::Require(icon).SetGray(gray);
    if (lockImage) {
        engine::Require(lockImage->GetComponent<ImageEx>()).SetGray(gray);
    }
}

template <class Self>
void SkillSlotCell<Self>::SetLockIconActive(bool shown) {
    Show(lockImage, shown);
}

template <class Self>
void SkillSlotCell<Self>::SetUpdateIconActive(bool shown) {
    engine::Require(redImage).SetActive(shown);
}

template <class Self>
void SkillSlotCell<Self>::SetEquipImageActive(bool shown) {
    Show(equipImage, shown);
}

template class SkillSlotCell<skillSlotItem>;
template class SkillSlotCell<normalSkillSlotItem>;

void skillSlotItem::ClearSkillSlot() {
    _skillId = -1;
    SetSubBtnActive(true);
}

void skillSlotItem::SetIcon(int skill_id) {
    SetIconName(ConfigData::SkillModel::Instance().GetSkillIconName(skill_id));
}

void skillSlotItem::OnDrag(engine::EventData& event) {
    eOnDragDelegate.CallIfSet({event.position.x, event.position.y, 0});
}

void normalSkillSlotItem::Describe(engine::Type<normalSkillSlotItem>& type) {
    DescribeCell(type);
    type.Field("scrollView", &normalSkillSlotItem::scrollView);
}

void normalSkillSlotItem::IconAssetCallback(const engine::Values& /*args*/,
                                            const engine::Shared<engine::Sprite>& sprite) {
    if (sprite) {
        engine::Require(icon).SetOverrideSprite(sprite);
    }
}

void normalSkillSlotItem::OnSubBtnClick() {
    engine::Log("OnBtnSubClick");
    SkillSlotCell::OnSubBtnClick();
}

void SkillSlotCollector::Describe(engine::Type<SkillSlotCollector>& type) {
    type.Field("slotIndex", &SkillSlotCollector::slotIndex);
}

}  // namespace CSGUI

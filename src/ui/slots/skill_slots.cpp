#include "ui/slots/skill_slots.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/type.h"
#include "engine/tween/tweens.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "ui/images/image_variants.h"

namespace CSGUI {

REGISTER_CLASS(CSUISkillSlot, CSGUIWidgetBase);
REGISTER_CLASS(normalSkillSlotItem, CSGUIWidgetBase);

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
        .Field("IconImage", &CSUISkillSlot::IconImage)
        .Field("CDImage", &CSUISkillSlot::CDImage)
        .Field("LockImage", &CSUISkillSlot::LockImage)
        .Field("CDText", &CSUISkillSlot::CDText)
        .Field("stringFormat", &CSUISkillSlot::stringFormat)
        .Field("SlotText", &CSUISkillSlot::SlotText)
        .Field("LockText", &CSUISkillSlot::LockText)
        .Field("SkillID", &CSUISkillSlot::SkillID);
}

void CSUISkillSlot::DidStart() {
    if (CDImage) {
        CDImage->SetFillAmount(0);
    }
}

void CSUISkillSlot::FrameStep() {
    // TODO(entity): while a tracked creature lives, grey the icon when IsSkillUsable() turns non-zero and
    // clear it when it turns zero, calling IconImage->SetGray only on a change of mIconGrayFlag.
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
    // TODO(entity): ask the tracked creature: CanUseSkill, LastSkillIsAttack, CanOverrideCommand(3),
    // IsInCommonCD, FindUsableSkill(mSkillID) and IsSkillUsable(usage, false), giving CD while the display
    // runs.
    throw engine::NullError("skill slot {0} tracks no creature", GetNode().Name());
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

void CSUISkillSlot::PlayEffect(int /*effect_id*/) {
    // TODO(effects): play the effect through the effect manager with its defaults, show its object and parent
    // it under the slot, keeping its local placement.
}

void normalSkillSlotItem::Describe(engine::Type<normalSkillSlotItem>& type) {
    type.Field("icon", &normalSkillSlotItem::icon)
        .Field("redImage", &normalSkillSlotItem::redImage)
        .Field("lockImage", &normalSkillSlotItem::lockImage)
        .Field("equipImage", &normalSkillSlotItem::equipImage)
        .Field("level", &normalSkillSlotItem::level)
        .Field("levelPanel", &normalSkillSlotItem::levelPanel)
        .Field("holeId", &normalSkillSlotItem::holeId);
}

void normalSkillSlotItem::SetSkillId(int id) {
    _skillId = id;
    SetSubBtnActive(id != 0);
    if (id == 0) {
        SetIconActive(false);
    }
}

void normalSkillSlotItem::SetSubBtnActive(bool /*shown*/) {
    // TODO(ui): the sub-button and its click, and the scroll view that holds presses back while it scrolls.
}

void normalSkillSlotItem::SetSkillLevel(int value) {
    _skillLevel = value;
    if (value > 0 && levelPanel) {
        levelPanel->SetActive(true);
        engine::Require(level).SetText(std::to_string(value));
    } else if (value <= 0) {
        Show(levelPanel, false);
    }
}

void normalSkillSlotItem::SetIcon(const std::optional<std::string>& icon_name) {
    ImageEx& image = engine::Require(icon);
    if (!icon_name) {
        image.GetNode().SetActive(false);
        return;
    }
    image.GetNode().SetActive(true);
    spriteLoader().LoadIconAsset(image, *icon_name, false, true);
}

void normalSkillSlotItem::SetIconActive(bool shown) {
    engine::Require(icon).GetNode().SetActive(shown);
}

void normalSkillSlotItem::SetIconGray(bool gray) {
    _isIconGray = gray;
    engine::Require(icon).SetGray(gray);
    if (lockImage) {
        if (const engine::Handle<ImageEx> lock = lockImage->GetComponent<ImageEx>()) {
            lock->SetGray(gray);
        }
    }
}

void normalSkillSlotItem::SetLockIconActive(bool shown) {
    Show(lockImage, shown);
}
void normalSkillSlotItem::SetUpdateIconActive(bool shown) {
    engine::Require(redImage).SetActive(shown);
}
void normalSkillSlotItem::SetEquipImageActive(bool shown) {
    Show(equipImage, shown);
}

}  // namespace CSGUI

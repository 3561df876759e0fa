#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/scene/wired_event.h"
#include "engine/tween/tween.h"
#include "ui/core/widget_base.h"

namespace engine {
class Image;
class Sprite;
class Text;
class UiMeshText;
}  // namespace engine

namespace CSGUI {

class ImageEx;

/// Why a tracked skill cannot be used at once; 0 means that it can.
enum eSkillUsableFlag : int { CommonCD = 1, CD = 2, CanNotUse = 3, PostSkillPose = 4 };

/// The display of one skill button: its icon, a cool-down mask with the whole seconds left, a lock and a
/// caption. It takes no pointer input; the scripts drive it after a press that another component took.
class CSUISkillSlot : public CSGUIWidgetBase {
public:
    using OnCoolDownEndHandler = engine::WiredEvent<>;

    static void Describe(engine::Type<CSUISkillSlot>& type);

    /// Seconds, from now. Zero or less ends the cool-down at once, without the punch.
    void SetCoolDown(float duration);
    /// With a positive duration, `src` and `target` are the real times of a full mask and of the end of the
    /// countdown; otherwise `src` is the mask's fill.
    void SetCoolDownEX(float src, float target, float duration);
    bool IsCoolingDown() const { return fCoolDownMax > 0; }
    void UpdateCDText();
    void SetCDText(const std::string& text);
    int IsSkillUsable() const;
    void SetSkill(int skill_id, int skill_level) {
        mSkillID = skill_id;
        mSkillLevel = skill_level;
    }
    /// No name shows the lock and hides the icon, and drops an icon that is still on its way.
    void LoadIcon(const std::optional<std::string>& icon);
    void OnTexture2DCallback(const engine::Values& args, const engine::Shared<engine::Sprite>& sprite);
    void SetVisible(bool visible);
    void GrayScale(bool flag);
    void SetLockText(const std::string& text, bool show);
    void SetSlotText(const std::string& text);
    void PlayEffect(int effect_id);

    OnCoolDownEndHandler onCoolDownEnd;
    engine::Handle<ImageEx> IconImage;
    engine::Handle<engine::Image> CDImage;
    engine::Handle<engine::Image> LockImage;
    engine::Handle<engine::UiMeshText> CDText;
    std::string stringFormat = "{0}";
    engine::Handle<engine::Text> SlotText;
    engine::Handle<engine::Text> LockText;
    int SkillID = 0;

protected:
    void DidStart() override;
    void FrameStep() override;
    void WillDestroy() override;

private:
    void EndCoolDown();

    float fCoolDownCurrent = 0;
    float fCoolDownMax = 0;
    float fCDEnd = 0;
    float fCDStart = 0;
    engine::Tween mCDEndTween;
    bool mIconGrayFlag = false;
    int mSkillID = 0;
    int mSkillLevel = 0;
};

/// A skill cell of the skill lists: icon, level badge, lock, equip and upgrade marks and a sub-button. It
/// tells its handlers of presses and releases with its world position.
class normalSkillSlotItem : public CSGUIWidgetBase {
public:
    using OnPointerDownDelegate =
        engine::Delegate<void(engine::Vector3, engine::Handle<normalSkillSlotItem>)>;
    using OnPointerUpDelegate = OnPointerDownDelegate;
    using OnSubBtnClickDelegate = engine::Delegate<void(engine::Handle<normalSkillSlotItem>)>;

    static void Describe(engine::Type<normalSkillSlotItem>& type);

    void SetSkillId(int id);
    void SetSubBtnActive(bool shown);
    void SetSkillLevel(int level);
    void SetIcon(const std::optional<std::string>& icon_name);
    void SetIconActive(bool shown);
    void SetIconGray(bool gray);
    void SetLockIconActive(bool shown);
    void SetUpdateIconActive(bool shown);
    void SetEquipImageActive(bool shown);
    void SetSkillActived(bool actived) { _isSkillActived = actived; }
    void SetClickDownEvent(OnPointerDownDelegate handler) { ePointerDownDelegate = std::move(handler); }
    void SetClickUpEvent(OnPointerUpDelegate handler) { ePointerUpDelegate = std::move(handler); }
    void SetSubBtnOnClickEvent(OnSubBtnClickDelegate handler) { onSubBtnClickDelegate = std::move(handler); }

    int skillId() const { return _skillId; }
    int skillLevel() const { return _skillLevel; }
    bool isIconGray() const { return _isIconGray; }
    bool isSkillActived() const { return _isSkillActived; }

    engine::Handle<ImageEx> icon;
    engine::Handle<engine::Node> redImage;
    engine::Handle<engine::Node> lockImage;
    engine::Handle<engine::Node> equipImage;
    engine::Handle<engine::Node> levelPanel;
    engine::Handle<engine::Text> level;
    int holeId = -1;

private:
    int _skillId = 0;
    int _skillLevel = 0;
    bool _isIconGray = false;
    bool _isSkillActived = false;
    OnPointerDownDelegate ePointerDownDelegate;
    OnPointerUpDelegate ePointerUpDelegate;
    OnSubBtnClickDelegate onSubBtnClickDelegate;
};

}  // namespace CSGUI

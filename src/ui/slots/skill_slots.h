#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/canvas/events/handlers.h"
#include "engine/scene/types/wired_event.h"
#include "engine/tween/tween.h"
#include "ui/core/widget_base.h"
#include "ui/lists/scroll_view_base.h"

namespace engine {
class Button;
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
    /// An eSkillUsableFlag value for the creature and the skill, given whether the slot's cool-down display
    /// runs. The entity world installs it: the creature's own checks live there.
    using SkillUsability = engine::Delegate<int(engine::Component& creature, int skill_id, bool cooling)>;
    static inline SkillUsability s_skillUsability;

    static void Describe(engine::Type<CSUISkillSlot>& type);

    /// Seconds, from now. Zero or less ends the cool-down at once, without the punch.
    void SetCoolDown(float duration);
    /// With a positive duration, `src` and `target` are the real times of a full mask and of the end of the
    /// countdown; otherwise `src` is the mask's fill.
    void SetCoolDownEX(float src, float target, float duration);
    bool IsCoolingDown() const { return fCoolDownMax > 0; }
    void UpdateCDText();
    void SetCDText(const std::string& text);
    /// For the tracked creature and the slot's skill; raises without a tracked creature.
    int IsSkillUsable() const;
    /// The creature whose use of the skill greys the icon; none stops the tracking.
    void TrackCreature(engine::Handle<engine::Component> creature) {
        mTrackingCreature = std::move(creature);
    }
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
    void PlayEffect(int effectId);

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
    engine::Handle<engine::Component> mTrackingCreature;
    bool mIconGrayFlag = false;
    int mSkillID = 0;
    int mSkillLevel = 0;
};

/// A skill cell of the skill lists: icon, level badge, lock, equip and upgrade marks and a sub-button. It
/// tells its handlers of presses and releases, with its world position.
template <class Self>
class SkillSlotCell : public CSGUIWidgetBase,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
public:
    using OnPointerDownDelegate = engine::Delegate<void(engine::Vector3, engine::Handle<Self>)>;
    using OnPointerUpDelegate = OnPointerDownDelegate;
    using OnSubBtnClickDelegate = engine::Delegate<void(engine::Handle<Self>)>;

    static void DescribeCell(engine::Type<Self>& type);

    void SetSkillId(int id);
    /// While the skill id is 0 the sub-button stays hidden.
    void SetSubBtnActive(bool shown);
    void SetSkillLevel(int level);
    void SetIconName(const std::optional<std::string>& icon_name);
    void SetIconActive(bool shown);
    void SetIconGray(bool gray);
    void SetLockIconActive(bool shown);
    void SetUpdateIconActive(bool shown);
    void SetEquipImageActive(bool shown);
    void SetSkillActived(bool actived) { _isSkillActived = actived; }
    void SetClickDownEvent(OnPointerDownDelegate handler) { ePointerDownDelegate = std::move(handler); }
    void SetClickUpEvent(OnPointerUpDelegate handler) { ePointerUpDelegate = std::move(handler); }
    void SetSubBtnOnClickEvent(OnSubBtnClickDelegate handler) { onSubBtnClickDelegate = std::move(handler); }

    void OnPointerDown(engine::EventData& event) override;
    void OnPointerUp(engine::EventData& event) override;

    int skillId() const { return _skillId; }
    int skillLevel() const { return _skillLevel; }
    bool isIconGray() const { return _isIconGray; }
    bool isSkillActived() const { return _isSkillActived; }

    engine::Handle<ImageEx> icon;
    engine::Handle<engine::Node> redImage;
    engine::Handle<engine::Node> lockImage;
    engine::Handle<engine::Node> equipImage;
    engine::Handle<engine::Button> subBtn;
    bool isAnger = false;
    engine::Handle<engine::Text> level;
    engine::Handle<engine::Node> levelPanel;
    int holeId = -1;

protected:
    void DidStart() override;
    void WillDestroy() override;
    /// Whether presses count just now.
    virtual bool TakesPresses() const { return true; }
    virtual void OnSubBtnClick();

    int _skillId = 0;
    int _skillLevel = 0;
    bool _isIconGray = false;
    bool _isSkillActived = false;
    OnPointerDownDelegate ePointerDownDelegate;
    OnPointerUpDelegate ePointerUpDelegate;
    OnSubBtnClickDelegate onSubBtnClickDelegate;

private:
    void Report(const OnPointerDownDelegate& handler);

    engine::Action m_subBtnListener;
};

/// The cell of skill lists that can be dragged from.
class skillSlotItem : public SkillSlotCell<skillSlotItem>, public engine::DragHandler {
public:
    using OnDragDelegate = engine::Delegate<void(engine::Vector3)>;

    static void Describe(engine::Type<skillSlotItem>& type) { DescribeCell(type); }

    /// Leaves the skill id at -1 with the sub-button shown.
    void ClearSkillSlot();
    void SetIcon(int skill_id);
    void SetLockTouch(bool locked) { _isLockTouch = locked; }
    void SetDragEvent(OnDragDelegate handler) { eOnDragDelegate = std::move(handler); }
    void OnDrag(engine::EventData& event) override;

    bool isLockTouch() const { return _isLockTouch; }

private:
    bool _isLockTouch = false;
    OnDragDelegate eOnDragDelegate;
};

/// The cell of skill lists inside a scroll view, which ignores presses while the view scrolls.
class normalSkillSlotItem : public SkillSlotCell<normalSkillSlotItem> {
public:
    static void Describe(engine::Type<normalSkillSlotItem>& type);

    void SetIcon(const std::optional<std::string>& icon_name) { SetIconName(icon_name); }
    void IconAssetCallback(const engine::Values& args, const engine::Shared<engine::Sprite>& sprite);

    engine::Handle<BaseScrollView> scrollView;

protected:
    bool TakesPresses() const override { return !scrollView || !scrollView->isScrolling; }
    void OnSubBtnClick() override;
};

/// Marks a skill slot's number in a template, for whoever looks for it.
class SkillSlotCollector : public engine::Component {
public:
    static void Describe(engine::Type<SkillSlotCollector>& type);

    int slotIndex = 0;
};

}  // namespace CSGUI

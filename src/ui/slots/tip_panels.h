/*
 * Declares the tip panels as components that hold handles to their labels and nodes and have
 * setters to fill them. BaseTipsCMP carries the parts the panels share, and skillTipsCMP builds
 * skillTipsItem rows beneath its own node. The skill tip also keeps ids between calls and passes
 * them on to rows it builds later, so the order of its calls matters.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "ui/core/widget_base.h"

namespace engine {
// Only named here, since the handles do not need the full types; the source file includes them.
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace CSGUI {

class CSGUIProgressbar;
class SlotItemBase;

/// What every tip panel has: the name line, the item's slot and an optional link panel.
class BaseTipsCMP : public engine::Component {
public:
    static void Describe(engine::Type<BaseTipsCMP>& type);

    void SetName(const std::string& name);
    void SetLinkPanleIsActive(bool b);

    engine::Handle<engine::Text> nameText;
    engine::Handle<SlotItemBase> slotItem;
    // May stay unset; nameText, by contrast, is required as soon as SetName runs.
    engine::Handle<engine::Node> LinePanle;
};

/// One attribute row of a skill tip.
class skillTipsItem : public CSGUIWidgetBase {
public:
    static void Describe(engine::Type<skillTipsItem>& type);

    // Stored only: neither id changes what the row shows, as the other setters take their own
    // arguments.
    void SetWeaponId(int id) { _curWeaponId = id; }
    void SetSkillInfo(int id) { _curSkillId = id; }
    void SetIcon(int id);
    void SetAttr(int id);
    void SetAttrValue(int v);
    /// Hidden for 0.
    void SetAttrExtValue(int v);

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> attr;
    engine::Handle<engine::Text> attrValue;
    engine::Handle<engine::Text> attrExtValue;
    // -1 means that no id has been given yet.
    int _curSkillId = -1;
    int _curWeaponId = -1;
};

/// The tip of a skill, with one row per attribute of a level.
class skillTipsCMP : public BaseTipsCMP {
public:
    static void Describe(engine::Type<skillTipsCMP>& type);

    // The id last given to SetSkillInfo, or -1 before that; SetSkillAttrList does not change it.
    int skillId() const { return _curSkillId; }
    // Reaches only rows built later by SetSkillAttrList; rows already there keep the id they got.
    void SetWeaponId(int weaponId) { _curWeaponId = weaponId; }
    void SetSkillInfo(int skillId);
    /// Adds rows 40 units apart from `checkRtf` down; rows of an earlier call stay.
    void SetSkillAttrList(int skillId, int level);
    // False shows txtActive and txtActiveDesc, true hides them.
    void SetSkillActive(bool b);
    void SetActiveInfo(const std::string& n, int level);

    engine::Handle<engine::Text> txtDesc;
    engine::Handle<engine::Node> txtActive;
    engine::Handle<engine::Text> txtActiveDesc;
    // Cloned once per attribute row, so it must carry a skillTipsItem or building the rows raises.
    engine::Handle<engine::Node> prefabs;
    // Marks the place of row 0: its local position is taken over by rows that are children of the
    // panel's own node.
    engine::Handle<engine::RectTransform> checkRtf;
    int _curSkillId = -1;
    int _curWeaponId = -1;
    bool _isSkillActive = false;
    engine::Vector3 pos{0, 0, 0};
};

// Its setters write numbers and texts as given, without captions.
class StoneTipsCMP : public BaseTipsCMP {
public:
    static void Describe(engine::Type<StoneTipsCMP>& type);

    void SetLevel(int level);
    void SetMoneyCount(int count);
    void SetType(const std::string& type);
    void SetUseText(const std::string& s);
    /// Not provided: raises.
    void SetTipsInfo(int itemId);

    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> typeText;
    engine::Handle<engine::Text> fightValueText;
    engine::Handle<engine::Text> attackValueText;
    engine::Handle<engine::Text> useText;
    engine::Handle<engine::Text> moneyText;
};

class EquipTipsCMP : public BaseTipsCMP {
public:
    static void Describe(engine::Type<EquipTipsCMP>& type);

    void SetType(const std::string& type);
    /// Shows the first `count` stars and hides none.
    void SetStarCount(int count);
    // min is the progress and max the full amount; a max of 0 gives an empty bar.
    void SetStrongProgress(int min, int max);
    void SetFightValue(int value);
    void SetStoneValue();

    engine::Handle<engine::Text> typeText;
    engine::Handle<engine::Text> starText;
    engine::Handle<engine::Text> fightValueText;
    // Shown from index 0 up, so the order here is the order in which the stars appear.
    std::vector<engine::Handle<engine::Image>> starlist;
    engine::Handle<CSGUIProgressbar> lhBar;
    // Runs parallel to baseAttrValuelist: for a stone, one index holds its title here and its
    // value there.
    std::vector<engine::Handle<engine::Text>> baseAttrKeylist;
    std::vector<engine::Handle<engine::Text>> baseAttrValuelist;
    std::vector<engine::Handle<engine::Text>> addAttrlist;
    engine::Handle<engine::Node> stone1;
    engine::Handle<engine::Node> stone2;
};

// Puts fixed captions before level, type and use, but not before the money count.
class ItemTipsCMP : public BaseTipsCMP {
public:
    static void Describe(engine::Type<ItemTipsCMP>& type);

    void SetLevel(int level);
    void SetType(const std::string& type);
    void SetUseText(const std::string& s);
    void SetMoneyCount(int count);
    /// Not provided: raises.
    void SetTipsInfo(int itemId);

    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> typeText;
    engine::Handle<engine::Text> useText;
    engine::Handle<engine::Text> moneyText;
};

class MoneyTipsCMP : public BaseTipsCMP {
public:
    static void Describe(engine::Type<MoneyTipsCMP>& type);

    /// Also fits the label's height to the text.
    void SetUseText(const std::string& s);
    // Takes text, not a number, and writes it into slotItem rather than a label of this class.
    void SetCount(const std::string& s);
    /// Not provided: raises.
    void SetTipsInfo(int moneyType);

    engine::Handle<engine::Text> UseText;
};

}  // namespace CSGUI

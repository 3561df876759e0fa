#pragma once

#include <optional>
#include <string>

#include "engine/base/delegate.h"
#include "engine/base/text/text.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "ui/core/widget_base.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace engine::lua {
class Table;
}

namespace CSGUI {
class ImageEx;
}

namespace CSGUI::UIMapSystem {

/// An entry of the map windows' lists: a name, an icon, a level, check and lock marks, its place in a group,
/// a map position and a click callback. Every widget part may be missing from the template.
class SingleItem : public CSGUIWidgetBase {
public:
    using OnBtnClickDelegate = engine::Delegate<void(engine::Handle<SingleItem>, int index, int groupID)>;

    static void Describe(engine::Type<SingleItem>& type);

    /// The object's name as a decimal number, cached once it is not 0; 0 for any other name.
    int GetIdentity();
    /// The same for the second part of a name of two parts split at "_", such as item_12.
    int GetIdentitySplit();
    /// Loads the named sprite into the icon's image, keeping the image's size; a later call supersedes it.
    void SetIcon(const engine::OptionalText& iconName);
    void EnabelCheckObj(bool _enabel);
    void EnabelLockObj(bool _enabel);
    void SetName(const std::string& _name);
    void SetLv(const std::string& _lv);
    void SetBtnClickEvent(OnBtnClickDelegate e) { _OnBtnClickDelegate = std::move(e); }
    virtual void OnBtnClick();
    void SetGroupIndex(int index) { groupIndex = index; }
    void SetGroupID(int id) { groupID = id; }
    void SetMapPos(int x, int y) { mapPosX = x, mapPosY = y; }
    void SetIconGray(bool b);

    engine::Handle<engine::Text> nameTxt;
    engine::Handle<ImageEx> icon;
    engine::Handle<engine::Text> LvTxt;
    engine::Handle<engine::Node> checkObj;
    engine::Handle<engine::Node> lockObj;
    OnBtnClickDelegate _OnBtnClickDelegate;
    int groupIndex = 0;
    int groupID = 0;
    int mapPosX = 0;
    int mapPosY = 0;

private:
    int identity = 0;
};

/// One thing on the area map, as the scripts describe it, with a fly-button callback. The area map makes its
/// sign.
class UIAreaMapItem : public SingleItem {
public:
    using OnFlyBtnClickDelegate = engine::Delegate<void(int posX, int posY)>;

    static void Describe(engine::Type<UIAreaMapItem>& type);

    /// Sets the fields that the table's keys name; integers are read from the values' printed text, so the
    /// script number 3.0 reads 3. A key given twice keeps the last value.
    void SetItemData(const engine::lua::Table& t);
    /// The item's own icon and its sign take the sprite at its native size, grey for an NPC with a task
    /// under way. Nothing for none.
    void UpdateIcon(const engine::Shared<engine::Sprite>& sp);
    void InitView();
    void SetFlyBtnClickEvent(OnFlyBtnClickDelegate e) { _OnFlyBtnClickDelegate = std::move(e); }
    virtual void OnFlyBtnClick();

    int MapId() const { return mapId; }
    int ItemType() const { return _item_type; }
    int IconType() const { return _icon_type; }
    int TaskType() const { return _task_type; }
    const std::string& ItemName() const { return _name; }
    const std::string& ItemLv() const { return _lv; }
    int TransferType() const { return _transfer_type; }
    int TransferId() const { return _transfer_id; }
    engine::Vector2 MapPos() const { return pos; }
    int AreaId() const { return _area_id; }
    const std::string& NameColor() const { return name_color; }
    bool NameShow() const { return name_show; }
    engine::Handle<engine::Transform> SignTrans() const { return signTrans; }
    void SetSignTrans(engine::Handle<engine::Transform> sign) { signTrans = std::move(sign); }
    /// The sign's rectangle, taken from SignTrans when first asked for while none is cached.
    engine::Handle<engine::RectTransform> SignRectTrans();

    engine::Handle<engine::Node> flyKicks;
    OnFlyBtnClickDelegate _OnFlyBtnClickDelegate;

private:
    int mapId = 0;
    int _item_type = 0;
    int _icon_type = 0;
    int _task_type = 0;
    std::string _name;
    std::string _lv;
    int _transfer_type = 0;
    int _transfer_id = 0;
    engine::Vector2 pos{0, 0};
    engine::Handle<engine::Transform> signTrans;
    engine::Handle<engine::RectTransform> signRectTrans;
    int _area_id = 0;
    std::string name_color;
    bool name_show = false;
};

/// An entry of the world map's list: a lock text, a separator and an arrow that bobs while shown.
class UIWorldMapItem : public SingleItem {
public:
    static void Describe(engine::Type<UIWorldMapItem>& type);

    /// None or the empty lock text shows the entry unlocked.
    void UpdateView(const std::string& s_name, const engine::OptionalText& s_lock);
    /// Shows the arrow bobbing `arrowValue` above its resting height every `arrowTime` seconds, or hides it
    /// at rest.
    void ShowArrowObj(bool isShow);

    engine::Handle<engine::Text> lockTxt;
    engine::Handle<engine::Node> spliterObj;
    engine::Handle<engine::Node> arrowObj;
    float arrowValue = 0.1f;
    float arrowTime = 0.2f;

private:
    engine::Tween m_arrowTween;
    std::optional<float> m_arrowRestY;
};

}  // namespace CSGUI::UIMapSystem

/*
 * Holds the entries of the map windows' lists, which scripts fill and whose clicks go back out
 * through delegates. The base item wraps optional widget parts, so its setters do nothing when a
 * part is absent. An area item is first filled from a script table, and its view, icon and sign
 * are then drawn from those stored values, so the table has to come first. A world item shows a
 * name and lock text and runs a single looping arrow tween, whose resting height it remembers
 * between calls.
 */
#include "hud/maps/map_items.h"

#include "engine/base/numbers.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/reference.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "hud/maps/map_signs.h"
#include "hud/maps/script_fields.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "ui/images/image_variants.h"

namespace CSGUI::UIMapSystem {

REGISTER_CLASS(SingleItem, CSGUIWidgetBase);
REGISTER_CLASS(UIAreaMapItem, SingleItem);
REGISTER_CLASS(UIWorldMapItem, SingleItem);

namespace {

// Takes the text by value and moves it on, so the caller's string stays intact and an empty one
// clears the label.
void SetTextOf(const engine::Handle<engine::Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

void ShowIfThere(const engine::Handle<engine::Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

}  // namespace

void SingleItem::Describe(engine::Type<SingleItem>& type) {
    // The strings are the names used outside C++. Renaming a member leaves them as they are, and
    // changing a string changes what outside users must ask for.
    type.Field("nameTxt", &SingleItem::nameTxt, engine::Scripted())
        .Field("icon", &SingleItem::icon, engine::Scripted())
        .Field("LvTxt", &SingleItem::LvTxt, engine::Scripted())
        .Field("checkObj", &SingleItem::checkObj, engine::Scripted())
        .Field("lockObj", &SingleItem::lockObj, engine::Scripted())
        .Field("groupIndex", &SingleItem::groupIndex, engine::Scripted())
        .Field("groupID", &SingleItem::groupID, engine::Scripted())
        .Field("mapPosX", &SingleItem::mapPosX, engine::Scripted())
        .Field("mapPosY", &SingleItem::mapPosY, engine::Scripted())
        .Method("OnBtnClick", &SingleItem::OnBtnClick);
}

// Parses the node's name on first use. Since 0 doubles as "not found yet", a name that gives 0 is
// parsed again on each call. The cache is shared with GetIdentitySplit: once either has stored a
// number, both return it, even if the node is renamed later.
int SingleItem::GetIdentity() {
    if (identity == 0) {
        identity = engine::TryParse<int>(GetNode().Name()).value_or(0);
    }
    return identity;
}

int SingleItem::GetIdentitySplit() {
    if (identity == 0) {
        const std::string& name = GetNode().Name();
        const std::size_t split = name.find('_');
        // Exactly one underscore is accepted. "item_12" gives 12 and "_7" gives 7, while "item"
        // and "a_1_2" leave the identity at 0.
        if (split != std::string::npos && name.find('_', split + 1) == std::string::npos) {
            identity = engine::TryParse<int>(std::string_view(name).substr(split + 1)).value_or(0);
        }
    }
    return identity;
}

void SingleItem::SetIcon(const engine::OptionalText& iconName) {
    // No name means no change: the present icon stays, so passing none does not clear it.
    if (iconName && icon) {
        spriteLoader().LoadIconAsset(*icon, *iconName, false, false);
    }
}

void SingleItem::EnabelCheckObj(bool _enabel) {
    ShowIfThere(checkObj, _enabel);
}

void SingleItem::EnabelLockObj(bool _enabel) {
    ShowIfThere(lockObj, _enabel);
}

void SingleItem::SetName(const std::string& _name) {
    SetTextOf(nameTxt, _name);
}

void SingleItem::SetLv(const std::string& _lv) {
    SetTextOf(LvTxt, _lv);
}

void SingleItem::OnBtnClick() {
    // Copied: the callback may replace itself.
    const OnBtnClickDelegate callback = _OnBtnClickDelegate;
    if (callback) {
        // Hands over the item itself with the values last given to SetGroupIndex and SetGroupID,
        // or 0 for each that was never set.
        callback(this, groupIndex, groupID);
    }
}

void SingleItem::SetIconGray(bool b) {
    if (icon) {
        icon->SetGray(b);
    }
}

void UIAreaMapItem::Describe(engine::Type<UIAreaMapItem>& type) {
    type.Field("flyKicks", &UIAreaMapItem::flyKicks, engine::Scripted())
        .Method("OnFlyBtnClick", &UIAreaMapItem::OnFlyBtnClick);
}

// Goes through the table once and copies each known key into its field; other keys are ignored.
// Fields whose keys are absent keep their values, so filling an item a second time merges the new
// table into the old data rather than resetting it. Nothing is redrawn here: InitView and
// UpdateIcon do that afterwards.
void UIAreaMapItem::SetItemData(const engine::lua::Table& t) {
    ForEachField(t, [this](const std::string& key, const ScriptField& value) {
        if (key == "mapId") {
            mapId = value.Integer();
        } else if (key == "_item_type") {
            _item_type = value.Integer();
        } else if (key == "_icon_type") {
            _icon_type = value.Integer();
        } else if (key == "_task_type") {
            _task_type = value.Integer();
        } else if (key == "_name") {
            _name = value.Text();
        } else if (key == "_lv") {
            _lv = value.Text();
        } else if (key == "_transfer_type") {
            _transfer_type = value.Integer();
        } else if (key == "_transfer_id") {
            _transfer_id = value.Integer();
        } else if (key == "pos") {
            pos = value.Vector();
        } else if (key == "_area_id") {
            _area_id = value.Integer();
        } else if (key == "name_color") {
            name_color = value.Text();
        } else if (key == "name_show") {
            name_show = value.Flag();
        }
    });
}

void UIAreaMapItem::UpdateIcon(const engine::Shared<engine::Sprite>& sp) {
    if (!sp) {
        return;
    }
    // Both types must be 1 for grey: item type 1 with icon type 1 gives (0.5, 0.5, 0.5), item type
    // 1 with icon type 2 gives white. White is set explicitly so that an item that was grey before
    // loses the tint on the next update.
    const engine::Color colour = _item_type == 1 && _icon_type == 1 ? kSignGrey : engine::kWhite;
    if (icon) {
        icon->SetOverrideSprite(sp);
        // The native size comes from the sprite, so this has to follow the sprite's assignment.
        icon->SetNativeSize();
        icon->SetColor(colour);
    }
    // The sign gets the same sprite and colour as the icon, but only if SetSignTrans has already
    // supplied it. A sign attached later stays unpainted until the next update.
    if (signTrans) {
        PaintSign(signTrans->GetNode(), sp, colour);
    }
}

void UIAreaMapItem::InitView() {
    // Copies the stored name and level into the labels, so it shows empty texts if SetItemData has
    // not run.
    SetName(_name);
    SetLv(_lv);
}

void UIAreaMapItem::OnFlyBtnClick() {
    const OnFlyBtnClickDelegate callback = _OnFlyBtnClickDelegate;
    if (callback) {
        // Sends the integers stored by SetMapPos, not the `pos` vector read by SetItemData; the
        // two are set independently.
        callback(mapPosX, mapPosY);
    }
}

engine::Handle<engine::RectTransform> UIAreaMapItem::SignRectTrans() {
    // An empty result is not final: while there is no sign the handle stays empty, and the next
    // call tries again.
    if (!signRectTrans && signTrans) {
        signRectTrans = engine::RectTransform::Of(signTrans->GetNode());
    }
    return signRectTrans;
}

void UIWorldMapItem::Describe(engine::Type<UIWorldMapItem>& type) {
    type.Field("lockTxt", &UIWorldMapItem::lockTxt, engine::Scripted())
        .Field("spliterObj", &UIWorldMapItem::spliterObj, engine::Scripted())
        .Field("arrowObj", &UIWorldMapItem::arrowObj, engine::Scripted())
        .Field("arrowValue", &UIWorldMapItem::arrowValue, engine::Scripted())
        .Field("arrowTime", &UIWorldMapItem::arrowTime, engine::Scripted());
}

void UIWorldMapItem::UpdateView(const std::string& s_name, const engine::OptionalText& s_lock) {
    SetTextOf(nameTxt, s_name);
    if (!s_lock || s_lock->empty()) {
        ShowIfThere(lockObj, false);
        ShowIfThere(spliterObj, false);
        // Clears the message that an earlier call with a lock text may have left in a reused
        // entry.
        SetTextOf(lockTxt, {});
    } else {
        ShowIfThere(lockObj, false);
        SetTextOf(lockTxt, *s_lock);
    }
    if (nameTxt) {
        if (engine::RectTransform* rect = engine::RectTransform::Of(nameTxt->GetNode())) {
            // Runs with or without a lock text, so each call puts the name back at its anchor
            // point.
            rect->SetAnchoredPosition({0, 0});
        }
    }
}

void UIWorldMapItem::ShowArrowObj(bool isShow) {
    // The arrow is used below without a check, so unlike the other widget parts it goes through
    // Require.
    engine::Node& arrow = engine::Require(arrowObj, GetNode());
    engine::Transform& transform = arrow.GetTransform();
    // One bob at a time, always from the resting height: a tween started from wherever the last one had
    // got to would let the arrow creep.
    if (m_arrowTween) {
        m_arrowTween.Kill();
    }
    // Read after the old tween is killed, so nothing is still moving the arrow. Only y is replaced
    // below; x and z stay as they are.
    const engine::Vector3 place = transform.LocalPosition();
    // The first call, whether it shows or hides, fixes the resting height for good. The arrow must
    // therefore stand at its intended height by then.
    if (!m_arrowRestY) {
        m_arrowRestY = place.y;
    }
    transform.SetLocalPosition({place.x, *m_arrowRestY, place.z});
    arrow.SetActive(isShow);
    if (isShow) {
        // The target is an absolute local height: resting at 10 with arrowValue 0.1, the arrow
        // runs to 10.1 and back. The loop count of -1 repeats this until the tween is killed by
        // the next call.
        m_arrowTween = engine::Tweens::MoveAxis(transform, engine::Space::Local, engine::Axis::Y,
                                                *m_arrowRestY + arrowValue, arrowTime)
                           .SetLoops(-1, engine::LoopKind::Yoyo);
    }
}

}  // namespace CSGUI::UIMapSystem

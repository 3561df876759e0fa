/*
 * Switches effects and HUD windows off and on by changing the managers that own them. The effect
 * half edits the effect manager's live table: rows hidden by id are copied into removedEffectInfo
 * first, while clearing the whole table keeps no copies and relies on loading the files again. The
 * window half keeps no state of its own. Each call looks its manager up anew and changes nothing
 * without it.
 */
#include "actor/devtools/actor_clone_shields.h"

#include <array>

#include "effects/game_effect_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "hud/floating/hud_text_canvas.h"
#include "hud/headover/hud_canvas.h"
#include "hud/notices/system_msg_tip.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"

namespace ActorSystem {
namespace {

using GameEffects::GameEffectMgr;

}  // namespace

REGISTER_CLASS(ActorCloneEffectManager, engine::Component);
REGISTER_CLASS(UIShieldManager, engine::Component);

void ActorCloneEffectManager::Describe(engine::Type<ActorCloneEffectManager>& /*type*/) {}

void ActorCloneEffectManager::ShowOrHideAllEffect(bool isShow) {
    const engine::Handle<GameEffectMgr> effects = GameEffectMgr::Instance();
    if (!effects) {
        return;
    }
    if (isShow) {
        effects->LoadConfigs();
    } else {
        // Nothing goes into removedEffectInfo here, so a later show by id brings back only rows
        // that were hidden by id before.
        effects->EffectInfoDict().Clear();
    }
}

void ActorCloneEffectManager::ShowOrHideTargetEffect(bool isShow,
                                                     const std::optional<std::vector<int>>& idList) {
    const engine::Handle<GameEffectMgr> effects = GameEffectMgr::Instance();
    if (!idList || !effects) {
        return;
    }
    GameEffectMgr::EffectTable& table = effects->EffectInfoDict();
    for (const int id : *idList) {
        const GameEffects::EffectInfo* row = table.Get(id);
        if (!isShow && row) {
            // The row points into the table, so it has to be copied before Remove. An id listed
            // twice finds no row the second time, and its copy stays.
            removedEffectInfo.insert_or_assign(id, *row);
            table.Remove(id);
        } else if (isShow && !row) {
            // Reached only when the table lacks the id, so a row loaded from the files since then
            // is not overwritten by the older copy.
            if (const auto removed = removedEffectInfo.find(id); removed != removedEffectInfo.end()) {
                table.Replace(removed->second);
            }
        }
    }
}

void UIShieldManager::Describe(engine::Type<UIShieldManager>& /*type*/) {}

bool UIShieldManager::SetVisibleState(bool isVisible) {
    const engine::Handle<CSGUI::CSGUIManager> ui = CSGUI::CSGUIManager::Instance();
    if (!ui) {
        return false;
    }
    const engine::Node& root = ui->GetNode();
    // Inactive objects are searched too, or the parts that this method hid could not be found
    // again to be shown.
    const std::array<engine::Handle<engine::Component>, 3> parts = {
        root.GetComponentInChildren<CSGUI::CSGUIHUDTextCanvas>(engine::Inactive::Include),
        root.GetComponentInChildren<HUDCanvas>(engine::Inactive::Include),
        root.GetComponentInChildren<CSGUI::SystemMsgTip>(engine::Inactive::Include),
    };
    for (const engine::Handle<engine::Component>& part : parts) {
        if (!part) {
            return false;
        }
    }
    for (const engine::Handle<engine::Component>& part : parts) {
        // Switching one part may run code that destroys another, so each handle is tested again.
        if (part) {
            part->GetNode().SetActive(isVisible);
        }
    }
    return true;
}

bool UIShieldManager::SetAllVisibleState(bool isVisible) {
    const engine::Handle<CSGUI::CSGUIMaskManager> masks = CSGUI::CSGUIMaskManager::Instance();
    if (!masks) {
        return false;
    }
    const std::vector<CSGUI::GUIWindowType> all = {CSGUI::GUIWindowType::None};
    if (isVisible) {
        masks->UnMaskWindow(all);
    } else {
        masks->MaskWindow(all);
    }
    return true;
}

}  // namespace ActorSystem

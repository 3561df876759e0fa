/*
 * Backs the global HUD settings and the calls that entities make to the head-over displays. An
 * option change is written into the same in-memory row that HeadOverDisplays::GetOption hands out,
 * so later readers see it. HeadOverDisplays holds no state of its own and forwards to HUDCanvas,
 * the condition config and HUDInterface.
 */
#include "hud/headover/hud_interface.h"

#include "config/rows/hud_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "hud/headover/hud_canvas.h"
#include "hud/headover/hud_component.h"
#include "hud/headover/hud_conditions.h"

namespace Framework {

// The table is allocated once and never deleted, so references to it stay valid even while other
// statics are destroyed at exit.
HUDInterface::OptionTable& HUDInterface::GetOption() {
    static OptionTable* const _mEntity_hud_option = new OptionTable();
    return *_mEntity_hud_option;
}

void HUDInterface::ChangeHUDOption(int entityType, int hp_flag, int name_flag, bool overriding) {
    ConfigData::entity_hud_option* row = GetOption().Get(entityType);
    if (!row) {
        engine::LogWarning("ChangeHUDOption: entity type {0} has no HUD options", entityType);
        return;
    }
    // All three fields are set before the refresh, so nothing it triggers reads a half-changed
    // row. Without a manager the change still stays in the table.
    row->hp_flag = hp_flag;
    row->name_flag = name_flag;
    row->overriding = overriding;
    if (const engine::Handle<GameLogic::EntityManager> manager = GameLogic::EntityManager::Instance()) {
        manager->RefreshHUDDisplay(entityType);
    }
}

}  // namespace Framework

void HeadOverDisplays::Install() {
    GameLogic::IHeadOverDisplays::Install(&engine::Immortal<HeadOverDisplays>());
}

engine::Handle<GameLogic::IHeadOverDisplay> HeadOverDisplays::Link(GameLogic::SceneObject& target,
                                                                   int prefab_index) {
    return HUDCanvas::LinkActor(target, prefab_index);
}

void HeadOverDisplays::Unlink(engine::Handle<GameLogic::IHeadOverDisplay> display) {
    const engine::Handle<HUDComponent> comp = display.As<HUDComponent>();
    if (!comp) {
        return;
    }
    // Despawn is virtual, so a kind such as HUDMonster also clears its own parts here.
    HUDCanvas::UnLinkActor(comp);
    comp->Despawn();
}

void HeadOverDisplays::RefreshCondition(GameLogic::SceneObject& target) {
    const engine::Handle<CSGUI::HUDCanvasConditionConfig> config =
        CSGUI::HUDCanvasConditionConfig::Instance();
    // For a scene object that is not a creature the cast gives null, and nothing is refreshed.
    auto* creature = dynamic_cast<GameLogic::Creature*>(&target);
    if (config && creature) {
        config->RefreshHUDCondition(*creature);
    }
}

Framework::eHUD_DisplayFlag HeadOverDisplays::GlobalNameFlag() const {
    return Framework::HUDInterface::HUD_Name_DisplayFlag();
}

Framework::eHUD_DisplayFlag HeadOverDisplays::GlobalHPFlag() const {
    return Framework::HUDInterface::HUD_HP_DisplayFlag();
}

const ConfigData::entity_hud_option* HeadOverDisplays::GetOption(int entity_type) const {
    return Framework::HUDInterface::GetOption().Get(entity_type);
}

#pragma once

#include "entity/objects/head_over_display.h"

namespace ConfigData {
template <class Key, class Row>
class RawDataDictionary;
}

namespace Framework {

/// The global name and HP-bar display flags, and the per-entity-type HUD options that the scripts change.
class HUDInterface {
public:
    using OptionTable = ConfigData::RawDataDictionary<int, ConfigData::entity_hud_option>;

    /// Read in full on first use.
    static OptionTable& GetOption();
    /// Changes the row in memory and refreshes every registered creature of the type. A type without a row
    /// is reported and changes nothing.
    static void ChangeHUDOption(int entityType, int hp_flag, int name_flag, bool overriding);

    static eHUD_DisplayFlag HUD_Name_DisplayFlag() { return mHUD_Name_DisplayFlag; }
    static void SetHUD_Name_DisplayFlag(eHUD_DisplayFlag flag) { mHUD_Name_DisplayFlag = flag; }
    static eHUD_DisplayFlag HUD_HP_DisplayFlag() { return mHUD_HP_DisplayFlag; }
    static void SetHUD_HP_DisplayFlag(eHUD_DisplayFlag flag) { mHUD_HP_DisplayFlag = flag; }

private:
    static inline eHUD_DisplayFlag mHUD_Name_DisplayFlag = eHUD_DisplayFlag::eOnSelect;
    static inline eHUD_DisplayFlag mHUD_HP_DisplayFlag = eHUD_DisplayFlag::eOnSelect_OnHarm;
};

}  // namespace Framework

/// The head-over side that the entities call: links, unlinks and colours displays on the HUD canvas.
/// Installed once at start-up; it answers with nothing while no canvas has woken.
class HeadOverDisplays final : public GameLogic::IHeadOverDisplays {
public:
    static void Install();

    engine::Handle<GameLogic::IHeadOverDisplay> Link(GameLogic::SceneObject& target,
                                                     int prefab_index) override;
    void Unlink(engine::Handle<GameLogic::IHeadOverDisplay> display) override;
    void RefreshCondition(GameLogic::SceneObject& target) override;
    Framework::eHUD_DisplayFlag GlobalNameFlag() const override;
    Framework::eHUD_DisplayFlag GlobalHPFlag() const override;
    const ConfigData::entity_hud_option* GetOption(int entity_type) const override;
};

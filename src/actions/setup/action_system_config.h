#pragma once

#include <cstdint>

#include "config/rows/combat/behavior_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"

namespace ActionSystem {

class ActionManager;

/// Binds the tree of a behaviour row to an action manager and writes the row's parameters into its shared
/// variables. It does not enable the manager: whatever else the tree should see is written after the setup.
class ActionSystemConfig : public GameCore::Singleton<ActionSystemConfig> {
public:
    // The keys that commands and setup code write.
    static constexpr std::int32_t MOVETO = 0;
    static constexpr std::int32_t ISMOVE = 1;
    static constexpr std::int32_t ISDETECTGROUND = 2;
    static constexpr std::int32_t ENDMOVEDIR = 3;
    static constexpr std::int32_t PLAY_END_ACT = 5;
    static constexpr std::int32_t WAIT = 12;
    static constexpr std::int32_t BREAK_CHARGE = 14;
    static constexpr std::int32_t END_CHARGE = 15;
    static constexpr std::int32_t BREAK_CHANNEL = 16;
    static constexpr std::int32_t SWITCH = 17;
    static constexpr std::int32_t N_TRAIN_ID0 = 23;
    static constexpr std::int32_t N_TRAIN_STATION_ID0 = 28;
    static constexpr std::int32_t SWITCHTIME = 154;
    static constexpr std::int32_t POSEIDS = 155;
    static constexpr std::int32_t RANDOMPOSE = 156;
    static constexpr std::int32_t MOVESPEED = 157;
    static constexpr std::int32_t BEHAVIORID = 183;
    static constexpr std::int32_t ISRUSH = 184;
    static constexpr std::int32_t DURATION = 185;
    static constexpr std::int32_t SOUNDID = 186;
    static constexpr std::int32_t HEIGHT = 187;
    static constexpr std::int32_t MASK_PLAYER = 189;
    static constexpr std::int32_t MASK_PLAYER_PET = 190;
    static constexpr std::int32_t EFFECT_HANDLE = 191;

    /// A common row's numbers go to N_N1 on and its texts to S_S1 on, nine of each at most.
    static constexpr std::int32_t kFirstNumberKey = 64;
    static constexpr std::int32_t kFirstTextKey = 74;
    static constexpr std::size_t kMaxRowParameters = 9;

    /// False, with the manager untouched, when there is no such row. `skillID` takes no part.
    bool SetupSkill(ActionManager& proxy, int skillID, int behaviorid);
    bool SetupCommon(ActionManager& proxy, int behaviorid);
    static bool SetupCommon(ActionManager& proxy, const ConfigData::common_behavior_config& config);
    /// Reads both tables now.
    void InitConfig();

    ConfigData::RawDataIntDictionary<ConfigData::common_behavior_config> commonBehaviorConfig;
    ConfigData::RawDataIntDictionary<ConfigData::skill_behavior_config> skillBehaviorConfig;
};

}  // namespace ActionSystem

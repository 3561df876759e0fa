#pragma once

#include <array>
#include <string>

#include "config/rows/combat/behavior_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"

namespace ActionSystem {

class BehaviorTreeProxy;

/// Sets a behaviour-tree proxy up from a row of the two behaviour tables: the row names the stored tree, and
/// its numbers and texts become tree variables. Setting up never starts, stops or restarts the proxy.
class BehaviorActionConfig : public GameCore::Singleton<BehaviorActionConfig> {
public:
    // Variable names that stored trees and their callers agree on.
    static constexpr const char* MOVETO = "#MOVETO";
    static constexpr const char* ISMOVE = "#ISMOVE";
    static constexpr const char* ENDMOVEDIR = "#ENDMOVEDIR";
    static constexpr const char* ISMOVETOWARD = "#ISMOVETOWARD";
    static constexpr const char* DESTROYWIN = "#DESTROYWIN";
    static constexpr const char* MSGSHOW = "#MSGSHOW";
    static constexpr const char* MSGHIDE = "#MSGHIDE";
    static constexpr const char* DUSTID = "#DUSTID";
    static constexpr const char* HITPOS = "#HITPOS";
    static constexpr const char* STARTPOS = "#STARTPOS";
    static constexpr const char* WAIT = "#WAIT";
    static constexpr const char* TIMEOUT = "#TIMEOUT";
    static constexpr const char* BREAK_CHARGE = "#BREAK_CHARGE";
    static constexpr const char* END_CHARGE = "#END_CHARGE";
    static constexpr const char* BREAK_CHANNEL = "#BREAK_CHANNEL";
    static constexpr const char* SWITCH = "#SWITCH";
    static constexpr const char* CAST = "#CAST";
    static constexpr const char* DIR = "#DIR";

    /// Where a common row's numbers and texts go, in order. A row's values past the fifth are left out.
    const std::array<std::string, 5> IntKeys = {"N1", "N2", "N3", "N4", "N5"};
    const std::array<std::string, 5> StringKeys = {"S1", "S2", "S3", "S4", "S5"};

    /// False, with the proxy untouched, when there is no such row or its tree is not stored.
    bool SetupBehavior(BehaviorTreeProxy& proxy, int behaviorId);
    bool SetupBehavior(BehaviorTreeProxy& proxy, const ConfigData::common_behavior_config& row);
    /// By the behaviour id; the skill id takes no part.
    bool SetupSkillBehavior(BehaviorTreeProxy& proxy, int skillId, int behaviorId);

    ConfigData::RawDataIntDictionary<ConfigData::common_behavior_config> commonBehaviorConfig;
    ConfigData::RawDataIntDictionary<ConfigData::skill_behavior_config> skillBehaviorConfig;
};

}  // namespace ActionSystem

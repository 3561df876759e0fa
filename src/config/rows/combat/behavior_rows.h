#pragma once

#include "config/table/raw_data.h"

namespace ConfigData {

struct skill_behavior_config_intParam {
    static const Columns& Fields();
    void Read(RawFile& file);

    std::string key;
    int value = 0;
};

struct skill_behavior_config_floatParam {
    static const Columns& Fields();
    void Read(RawFile& file);

    std::string key;
    float value = 0;
};

/// The behaviour tree that plays a skill, and the variables that are set on it by name.
struct skill_behavior_config : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string behavior;
    std::vector<skill_behavior_config_intParam> nParam;
    std::vector<skill_behavior_config_floatParam> fParam;
};

/// A behaviour tree outside skills, and the variables that are set on it by position.
struct common_behavior_config : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string behavior;
    float behaviorTime = 0;
    std::vector<int> num;
    std::vector<std::string> str;
};

/// The AI parameters of a pet or of the main player.
struct petaiconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> attack_habit;  ///< skill tags, in order of preference
    int talk = 0;
    int battleRangeDelay = 0;     ///< ms
    int battleRange = 0;          ///< cm
    int awareRange = 0;           ///< cm
    int autoSelectRange = 0;      ///< cm
    int autoDeSelectRange = 0;    ///< cm
    int ch2ptDelay = 0;           ///< ms
    int ch2ptChance = 0;          ///< percent
    int dodgeRate = 0;            ///< percent
    std::vector<int> dodgeDelay;  ///< from and to, in percent of the awareness time
    int callHelp = 0;             ///< percent
    int helpOtherChance = 0;      ///< percent
    int ch2followRange = 0;       ///< cm
    int maxFollowRadius = 0;      ///< cm
    int minFollowRadius = 0;      ///< cm
    int autoAwakeRange = 0;       ///< cm
};

struct playeraiconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int seek_emeny_range = 0;
};

/// The AI parameters of a monster.
struct aiconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int petTransferDis = 0;
    int leftHomeMaxDistance = 0;
    int behaviorTreeId = 0;
    int patrolRadius = 0;
    bool neverReturn = false;
    int watchDistance = 0;
    std::vector<int> patrolStand;
};

/// A condition or a result of a trigger.
struct TriggerClause {
    static const Columns& Fields();
    void Read(RawFile& file);

    int type = 0;
    std::vector<int> param;
};

using triggerconfig_cond = TriggerClause;
using triggerconfig_result = TriggerClause;

struct triggerconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int type = 0;
    int areaId = 0;
    int maxNum = 0;
    int cooldown = 0;
    int triggerType = 0;
    std::vector<triggerconfig_cond> condition;
    int tarType = 0;
    int defaultOpen = 0;
    std::vector<triggerconfig_result> result;
};

/// A set of triggerconfig rows.
struct actionconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> triggers;
};

}  // namespace ConfigData

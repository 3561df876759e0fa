#pragma once

#include "config/table/raw_data.h"

namespace ConfigData {

struct petbaseconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int type = 0;
    int sex = 0;
    std::string name;
    int PetID = 0;
    std::string comment;
    int modelID = 0;
    int headIcon = 0;
    std::vector<int> base_attr;
    std::vector<std::vector<int>> quality_init_range;
    std::vector<int> base_attr_limit;
    std::vector<int> musthavetalent;
    std::vector<std::vector<int>> randtalent;
    std::vector<std::vector<std::vector<int>>> ablity_odds;
    std::vector<int> normalskilllist;
    std::vector<int> skilllist;
    int ai = 0;  ///< a row of petaiconfig
    int attackrange = 0;
    std::vector<int> equitlist;
};

/// From `talk` on, its columns set the AI parameters of the same names.
struct pettalentconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string nane;
    int candelflag = 0;
    std::vector<std::vector<float>> changeAttr;
    std::vector<float> dead_parm;
    float relive_fee_pram = 0;
    std::vector<float> fubenout_param;
    int talk = 0;
    int battleRangeDelay = 0;
    int battleRange = 0;
    int awareRange = 0;
    int ch2ptDelay = 0;
    int ch2ptChance = 0;
    int dodgeRate = 0;
    std::vector<int> dodgeDelay;
    int callHelp = 0;
    int helpOtherChance = 0;
    int ch2followRange = 0;
};

/// Row 0 holds the settings of every pet's AI.
struct pet_common_config : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    std::vector<int> follow_skill_radius;  ///< cm: least and greatest
    int retarget_player_radius = 0;        ///< cm
    int help_resoponse = 0;
    std::vector<int> help_weight;
    std::vector<std::vector<int>> attack_habit_group;
    int gossip_interval = 0;      ///< ms
    int shared_target_aware = 0;  ///< cm
    float heal_hp_rate = 0;
    int heal_hp_interval = 0;  ///< ms
    int heal_hp_self_dst_base = 0;
    float heal_hp_player_ratio = 0;
    float dodge_min_time = 0;
    float idle_to_losttarget = 0;

    // In metres squared.
    float MinTeleportRange = 0;
    float MaxTeleportRange = 0;
    float RetargetPlayerRadius = 0;
    /// In metres.
    float SharedTargetAware = 0;
};

/// The experience that a pet's level takes.
struct pet_property_base_conf : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int level = 0;
    int exp = 0;
};

}  // namespace ConfigData

#pragma once

#include "config/table/raw_data.h"

namespace ConfigData {

/// Row 0 holds the settings that belong to no other table. `HP_` stands for a model's hard point.
struct commonconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int combo_time = 0;  ///< ms
    std::string HP_TAG_OVERHEAD;
    std::string HP_TAG_FOOT;
    std::string HP_TAG_HIT;
    std::string HP_TAG_LH;
    std::string HP_TAG_RH;
    std::string HP_TAG_EFFECT;
    std::string HP_HAIR;
    std::string HP_HAT;
    std::string HP_LEFTHAND;
    std::string HP_RIGHTHAND;
    std::string HP_WING;
    std::string HP_BODY_CAMERA;
    std::string HP_MOUNT;
    std::string HP_TAG_HALO;
    std::string HP_TAG_RUNE;
    std::vector<std::string> TagRenderBody_Parts;
    std::vector<std::string> TagRenderModel_Parts;
    int ReLiveAttConf_stoneId = 0;
    int ReLiveAttConf_moneyType = 0;
    int ReLiveAttConf_price = 0;
    int ReLiveAttConf_reliveCdTime = 0;
    float ReLiveAttConf_safeHp = 0;
    int ReLiveAttConf_resurrecttime = 0;
    std::vector<int> otherlinecost;
    std::vector<int> buildaccelerate;
    int petlevel_percent = 0;
    int homepet_walk_fly_ratio = 0;
    int homepet_fly_out_speed = 0;
    int homepet_born_effect = 0;
    int homepet_idle_min_time = 0;
    int homepet_idle_max_time = 0;
    int homepet_fly_effect = 0;
    int girl_meet_grid_emoctid = 0;
    int boy_meet_boy_emoctid = 0;
    int boy_meet_grid_emoctid = 0;
    int idle_emoctid = 0;
    int walk_emoctid = 0;
    int fly_emoctid = 0;
};

/// A localised text, by its key.
struct lang : RawData<std::string> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string cs_string;
};

/// The same in traditional characters.
struct localebig5 : RawData<std::string> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string cs_string;
};

struct lang_equip_attr : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string language_string;
};

/// How a change of one of the main player's attributes is announced.
struct entity_attr_desc : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string desc;
    std::string up_desc;    ///< format of name and change
    std::string down_desc;  ///< format of name and change
    std::string num_desc;   ///< format of name and new value
    int show_type = 0;      ///< 0 shows the change, anything else the new value
    std::string jsonData;
};

/// The bounds of the red name that the server gives a killer; the scripts may use them.
struct RedNameThreshold {
    static constexpr int redNameMin = 5;
    static constexpr int redNameMax = 100;
};

}  // namespace ConfigData

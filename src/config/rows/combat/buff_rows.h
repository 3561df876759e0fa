#pragma once

#include <optional>
#include <span>
#include <unordered_set>

#include "config/table/raw_data.h"

namespace ConfigData {

/// A buff: its texts, and how it changes the look of its bearer.
struct buffconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    int groupId = 0;
    int duration = 0;
    int interval = 0;
    std::string name;
    std::string desc;
    std::vector<std::vector<std::vector<float>>> descParam;
    int icon = 0;  ///< 0 for none
    int buffType = 0;
    int effectType = 0;
    int effectId = 0;
    int bigIcon = 0;
    int behavior = 0;
    bool playWhenIdle = false;
    std::vector<int> transform;  ///< counts only with four entries
    int scale = 0;
    int headeff = 0;
    int footeff = 0;
    int groundeff = 0;
    int haloeff = 0;
    int runeeff = 0;
    std::string shader;
    std::vector<int> runanim;
    std::vector<int> replaceanim;
    std::vector<int> changeMat;
    int overheadIcon = 0;
    int anyeff_id = 0;
    std::string anyeff_HP;
    std::vector<int> maskSlots;
    bool maskExceptSelf = false;
    int buffshowtype = 0;
    bool bufffollowtarget = false;
    std::string effect_ballistics;
    std::string set_effect_guid;
    std::string jsonData;

    /// Whether any of the columns changes the bearer's look.
    bool hasStateEffect = false;
};

/// A buff effect type that the scripts want to hear of.
struct buff_effect_lua_should_care : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
};

/// How the entities of one kind are spawned, and what the scripts hear of them.
struct entityscriptoptions : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    bool createEntityInLua = false;
    std::vector<bool> events;      ///< by script callback: whether it is bound
    std::vector<bool> spawnSteps;  ///< by step: whether it runs
    int behaviorCount = 0;
    bool collider2D = false;
    bool collider3D = false;
    int shadowType = 0;
    int selectEffectType = 0;
    std::vector<int> buff_lua_should_care;
    std::vector<int> buff_effect_lua_should_care;
    std::vector<int> buff_groupId_lua_should_care;
    std::vector<int> eff_lua_should_care;

    // DoneRead moves the four lists above into these.
    std::unordered_set<int> buff_lua_should_care_lookup;
    std::unordered_set<int> buff_effect_lua_should_care_lookup;
    std::unordered_set<int> buff_groupId_lua_should_care_lookup;
    std::unordered_set<int> eff_lua_should_care_lookup;

    /// The attributes that are copied into script tables. None until the scripts set it.
    std::optional<std::vector<int>> totable_options;
    /// The attributes whose changes are reported. None until the scripts set it.
    std::optional<std::unordered_set<int>> attr_change_event_lookup;

    /// Whether the scripts hear of a buff with this id and these types of effects.
    bool CheckLuaKit(int buff_id, std::span<const int> effect_types) const;
};

}  // namespace ConfigData

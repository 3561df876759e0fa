/*
 * Declares the rows for monsters and for player classes, each keyed by an int id. A monster row
 * points to its rank's row through monsterType, so shared traits are kept once per rank. Most
 * fields are columns filled by Read; a few are worked out afterwards by DoneRead and hold their
 * initial 0 until it has run. A new column needs both a field here and a place in the type's
 * TABLE_LAYOUT list.
 */
#pragma once

#include "config/table/raw_data.h"

namespace ConfigData {

/// A monster or a collectable.
struct monsterconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string name;
    std::vector<int> hairid;
    std::vector<int> facelid;
    std::vector<int> skinid;
    std::vector<int> weaponid;
    std::vector<int> modelid;  ///< rows of the body table
    int modeUiScale = 0;
    int turnSpeed = 0;
    int bodySpeedWeight = 0;
    // Holds the id of the monstertype row, which is a different number from that row's own `type`
    // field.
    int monsterType = 0;  ///< a row of monstertype
    int level = 0;
    int camp = 0;
    int entityType = 0;
    int gatherTime = 0;
    int gatheredBehavior = 0;
    int gathererBehavior = 0;
    int createEffect = 0;
    int delayRemove = 0;  ///< ms
    int maxhp = 0;
    int moveSpeed = 0;
    int volume = 0;
    int talkId = 0;
    int collectDis = 0;
    int bornBehavior = 0;
    int deadBehavior = 0;
    int playTime = 0;  ///< ms
    int shadowType = 0;
    int disappear = 0;
    int disappear_time = 0;  ///< ms
    int sanxiuid = 0;
    int stopPlayerAIOnBorn = 0;
    bool isBaiShi = false;
    int dropDelay = 0;
    int showlevel = 0;
    std::vector<int> falseDrop;
    std::string name_color;
    int footEffect = 0;
    int relateTaskShow = 0;
    int finishShow = 0;
    std::string uiSmallIcon;
    std::string shader;  ///< a row of shaderconfig
    // Kept as text: this row has no DoneRead to parse it, unlike monstertype.
    std::string jsonData;
};

/// What the monsters of one rank have in common.
struct monstertype : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    // Call after Read, since it parses jsonData and uses id to label the document.
    void DoneRead();

    int cankickout = 0;
    int canmove = 0;
    // The per-type exceptions in entity_hud_option are matched against this value, not against the
    // row's id.
    int type = 0;
    int superhplimit = 0;
    int ctrtimemod = 0;
    int weaktime = 0;
    int effect = 0;
    std::string color;  ///< hexadecimal, without "#"
    int hpnum = 0;      ///< how many hit-point bars
    int hitreact_delay = 0;
    bool born_invincible = false;
    std::string maincolor;
    std::string rimcolor;
    int rimwidth = 0;
    bool selectable = false;
    std::string shader;
    std::string jsonData;

    // From jsonData.
    int camp = 0;
    // Not a column, and so absent from the TABLE_LAYOUT list. Like camp, it stays 0 when jsonData
    // is empty.
    int priority_switch = 0;
};

/// The defaults of a player class, by job.
struct actorinitconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    // Read straight from the moveSpeed column as a float, while initconfig reads an integer and
    // scales it.
    float fMoveSpeed = 0;
    float fDefaultAttackSpeed = 0;
    float watchDistance = 0;
    int model = 0;
    int weapon = 0;
};

/// What a new character starts with.
struct initconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    // Call after Read, and again if moveSpeed or defaultAttackSpeed is changed later, or the float
    // copies go stale.
    void DoneRead();

    int moveSpeed = 0;           ///< hundredths
    int defaultAttackSpeed = 0;  ///< thousandths
    int sceneId = 0;
    std::vector<int> coordinate;
    int nbaggridcount = 0;
    int nbagcount = 0;
    int model = 0;
    int icon = 0;
    std::vector<int> skillid;
    std::string desc;
    int MpRenew = 0;
    int cureMod = 0;
    int debuffDefault = 0;
    int hitRateParam = 0;
    int parryRate = 0;
    int parryParam = 0;
    int penetrateRate = 0;
    int penetrateDefRate = 0;
    int baseHitRate = 0;
    int dodgeRate = 0;
    int criticalRate = 0;
    int criticalParam = 0;
    int criticalDefParam = 0;
    int criticalDefRate = 0;

    // Scaled copies of moveSpeed and defaultAttackSpeed, set by DoneRead and 0 before it.
    float fMoveSpeed = 0;
    float fDefaultAttackSpeed = 0;
};

}  // namespace ConfigData

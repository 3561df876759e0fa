#pragma once

#include <unordered_map>

#include "config/table/raw_data.h"

namespace ConfigData {

struct mountconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int modelID = 0;
    int roleAnimationID = 0;
};

/// A mount's model, and how its rider moves.
struct mountappearanceconf : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    int modelId = 0;
    std::vector<std::vector<int>> roleAnimationID;  ///< pairs of action and animation

    /// From an action to the rider's animation.
    std::unordered_map<int, int> actionMap;
};

/// A stage of a mount's growth.
struct mountchengzhangconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int consumeid = 0;
    std::vector<int> baseRate;
    std::vector<int> expendRate;
    int levelUpExp = 0;
    std::vector<std::vector<int>> attr;
    int modelid = 0;
    bool modelShow = false;
    std::vector<int> zhuHun;
    std::vector<int> zhuLing;
    std::string name;
};

/// How far a rider's name plate is lifted, by mount model.
struct mountoffsetconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<float> adBoardOffset;  ///< at job - 1
    std::string jsonData;
};

}  // namespace ConfigData

#pragma once

#include "config/table/raw_data.h"

namespace ConfigData {

/// The little that the native side needs to know of an item.
struct itemlookup : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string name;
    int icon = 0;
    int color = 0;
    int dropOutfit = 0;  ///< a row of dropobject_outfit_config
    int typo = 0;
};

/// How something looks while it lies on the ground.
struct dropobject_outfit_config : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> effectID;
    int count = 0;
    int displayTime = 0;  ///< ms
    std::vector<float> Bounds;
    std::vector<int> quality_effect;
    std::vector<int> trace_effect;
    std::vector<int> hit_effect;
    bool enable_name_hud = false;
    bool enable_pick_hud = false;
    std::string jsonData;
};

/// The frame and the name colour of an item quality.
struct qualityconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string assetbundleName;
    std::string imageName;
    std::string nameColor;
};

}  // namespace ConfigData

/*
 * Declares the rows for visual effects, effect lists, warning regions and sounds. They hold column
 * values as plain members and derive nothing from them, so jsonData remains unparsed text.
 */
#pragma once

#include "config/table/raw_data.h"

namespace ConfigData {

/// A visual effect.
struct effectconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string assetbundleName;
    std::string desc;
    std::string prefab;
    bool disableRotation = false;
    bool playWhenDownloaded = false;
    int lifetime = 0;
    // This and the next two lists carry no fixed length in their type, so check the size before
    // indexing.
    std::vector<float> Bounds;
    std::vector<float> localPosition;
    std::vector<float> localRotation;
    std::string jsonData;
};

struct effectactiveconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> effectlist;
};

/// The effect that marks a warning region.
struct alarmconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string assetbundleName;
};

struct soundconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string bundleName;
    std::string assetName;
    bool playWhenDownloaded = false;
    std::string jsonData;
};

}  // namespace ConfigData

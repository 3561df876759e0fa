#pragma once

#include <string>
#include <unordered_map>

#include "config/rows/combat/effect_rows.h"
#include "config/table/raw_data_dictionary.h"

namespace GameEffects {

/// Where a sound's clip is.
struct AssetData {
    std::string assetBundleName;
    std::string assetName;
    bool playWhenDownloaded = false;
};

class ISoundDataModel {
public:
    virtual ~ISoundDataModel() = default;

    /// Null for an unknown id. The answer lasts as long as the model.
    virtual const AssetData* GetAssetData(int id) = 0;
};

/// Answers from the table "soundconfig".
class SoundDataModel final : public ISoundDataModel {
public:
    const AssetData* GetAssetData(int id) override;

private:
    ConfigData::RawDataIntDictionary<ConfigData::soundconfig> m_table;
    std::unordered_map<int, AssetData> m_asset_data;
};

}  // namespace GameEffects

/*
 * Finds a sound's clip by id, copying a row into the cache the first time it is asked for.
 */
#include "sound/sound_data_model.h"

namespace GameEffects {

const AssetData* SoundDataModel::GetAssetData(int id) {
    if (const auto cached = m_asset_data.find(id); cached != m_asset_data.end()) {
        return &cached->second;
    }
    const ConfigData::soundconfig* row = m_table.Get(id);
    // References into an unordered_map survive rehashing, so earlier answers stay valid. Unknown
    // ids are not cached.
    return row ? &(m_asset_data[id] = {row->bundleName, row->assetName, row->playWhenDownloaded}) : nullptr;
}

}  // namespace GameEffects

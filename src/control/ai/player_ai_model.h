#pragma once

#include "config/rows/combat/behavior_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"

namespace GameState {

/// The player AI's settings, by id; read at first use.
class PlayerAIModel : public GameCore::Singleton<PlayerAIModel> {
public:
    /// Null for an id without a row.
    const ConfigData::playeraiconfig* Get(int id) const { return playerAIConfig.Get(id); }

    ConfigData::RawDataIntDictionary<ConfigData::playeraiconfig> playerAIConfig;
};

}  // namespace GameState

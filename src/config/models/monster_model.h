/*
 * Finds monsters and monster types by id in two tables that the model owns, and can read both
 * whole ahead of use.
 */
#pragma once

#include "config/rows/creature_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"

namespace ConfigData {

class MonsterModel : public GameCore::Singleton<MonsterModel> {
public:
    /// A negative fallback means none.
    monsterconfig* GetMonster(int id, int fallback_id = -1) const {
        // Only a negative fallback is ignored: GetMonster(7, 0) still goes through GetOr with row
        // 0 as the fallback.
        return fallback_id < 0 ? m_monsters.Get(id) : m_monsters.GetOr(id, fallback_id);
    }

    monstertype* GetMonsterTypeConfig(int id) const { return m_types.Get(id); }

    void InitConfig() const {
        m_monsters.ReadAll();
        m_types.ReadAll();
    }

private:
    RawDataIntDictionary<monsterconfig> m_monsters;
    RawDataIntDictionary<monstertype> m_types;
};

}  // namespace ConfigData

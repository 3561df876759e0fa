#pragma once

#include <cstdint>

#include "creatures/npcs/npc_base.h"

namespace ConfigData {
struct monsterconfig;
struct monstertype;
}  // namespace ConfigData

namespace GameLogic {

/// A creature of the monster tables that players gather: its name in its type's colour, and the monsters'
/// death and removal delays.
class CollectableCreature : public NPCBase {
public:
    static constexpr const char* NAME_FORMAT = "<color=#{0}>{1}</color>";

    static void Describe(engine::Type<CollectableCreature>& type);

    const ConfigData::monsterconfig* config() const { return mMonsterConfig; }
    const ConfigData::monstertype* typeconfig() const { return mMonsterTypeConfig; }
    /// Seconds.
    float DespawnTime() const { return mDespawnTime; }

    void OnRecycle() override;
    void SetHUDName(const engine::OptionalText& name, bool fadeout) override;
    /// A delay of 0 waits for the despawn time.
    void DespawnSelf(float delay) override;
    void InitProperty() override;
    /// Without a row, or with no delay, the removal is left to the server.
    void DoNormalCommandDead(float kick, bool dispear, bool isBaiShi, float delayRemove,
                             std::int64_t killer) override;

private:
    const ConfigData::monstertype* mMonsterTypeConfig = nullptr;
    const ConfigData::monsterconfig* mMonsterConfig = nullptr;
    float mDespawnTime = 0;
};

}  // namespace GameLogic

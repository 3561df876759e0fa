/*
 * Looks up a gatherable creature's monster and type rows and takes its name colour, death
 * behaviours and removal delay from them. InitProperty finds the rows first; the death command
 * then works out the despawn time, which DespawnSelf uses when given no delay. OnRecycle clears
 * all three.
 */
#include "creatures/objects/collectable_creature.h"

#include "config/models/monster_model.h"
#include "config/rows/creature_rows.h"
#include "engine/base/text/format.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

namespace {

constexpr float kMilliseconds = ConfigData::EntityDefines::MSEC_TO_SEC;

}  // namespace

REGISTER_CLASS(CollectableCreature, NPCBase);

void CollectableCreature::Describe(engine::Type<CollectableCreature>& /*type*/) {}

void CollectableCreature::OnRecycle() {
    mMonsterTypeConfig = nullptr;
    mMonsterConfig = nullptr;
    mDespawnTime = 0;
    NPCBase::OnRecycle();
}

void CollectableCreature::SetHUDName(const engine::OptionalText& name, bool fadeout) {
    // The type row is reached through the monster row, so a creature without either shows its
    // plain name.
    if (!mMonsterTypeConfig) {
        NPCBase::SetHUDName(name, fadeout);
        return;
    }
    if (!HasHUD()) {
        CreateHUD();
    }
    // Colour 00FF00 and name Ore give <color=#00FF00>Ore</color>; a missing name leaves the tags
    // empty.
    NPCBase::SetHUDName(engine::Format(NAME_FORMAT, mMonsterTypeConfig->color, name.value_or("")), fadeout);
}

void CollectableCreature::DespawnSelf(float delay) {
    // Until a death sets the despawn time it is 0, so a delay of 0 stays 0.
    NPCBase::DespawnSelf(delay == 0 ? mDespawnTime : delay);
}

void CollectableCreature::InitProperty() {
    NPCBase::InitProperty();
    const ConfigData::MonsterModel& monsters = ConfigData::MonsterModel::Instance();
    mMonsterConfig = mEntityAttr ? monsters.GetMonster(mEntityAttr->id()) : nullptr;
    mMonsterTypeConfig =
        mMonsterConfig ? monsters.GetMonsterTypeConfig(mMonsterConfig->monsterType) : nullptr;
    if (mMonsterConfig) {
        mDeadBehavior = mMonsterConfig->deadBehavior;
        mDisappearBehavior = mMonsterConfig->disappear;
    }
}

void CollectableCreature::DoNormalCommandDead(float /*kick*/, bool dispear, bool /*isBaiShi*/,
                                              float /*delayRemove*/, std::int64_t /*killer*/) {
    if (!mMonsterConfig) {
        return;
    }
    // The rows hold milliseconds: 1500 becomes 1.5 seconds. The row's delay replaces the caller's.
    mDespawnTime =
        static_cast<float>(dispear ? mMonsterConfig->disappear_time : mMonsterConfig->delayRemove) *
        kMilliseconds;
    if (mDespawnTime <= 0) {
        return;
    }
    NPCBase::DoNormalCommandDead(0, dispear, mMonsterConfig->isBaiShi, mDespawnTime, 0);
}

}  // namespace GameLogic

/*
 * Decides whether a target suits a skill by running the numbered tests that the skill's action row
 * names. The relation is tested first and must hold; then one condition from the row's list is
 * enough, and an empty list asks for nothing more. Both kinds of number index tables of function
 * pointers, so a table's order is part of the meaning of the config data. The tests keep no state:
 * the main player and the monster rows are looked up anew on each call.
 */
#include "skills/skill_condition.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "config/models/monster_model.h"
#include "config/models/skill_model.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {
namespace {

using ConfigData::eEntityType;
using HandlerCheckCondition = bool (*)(const SceneObject* tar);

// Null when there is no entity manager, no main player handle, or no creature under that handle.
// The relation tests then fail instead of dereferencing it.
const Creature* MainPlayer() {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const std::optional<std::int64_t> handle = manager->MainPlayerHandle();
    return handle ? manager->Entities().Find(*handle) : nullptr;
}

// Relation 0 accepts whatever it is given, even a null target.
bool IsRelationError(const SceneObject* /*tar*/) {
    return true;
}

// The question is put from the main player's side, whoever is going to use the skill.
bool IsEnemy(const SceneObject* tar) {
    const Creature* main = MainPlayer();
    return tar && main && main->IsEnemy(*tar);
}

bool IsFriendly(const SceneObject* tar) {
    const Creature* main = MainPlayer();
    return tar && main && main->IsFriendly(*tar);
}

// Fills conditions 0 to 2, which do not hold as they stand. Inverted they do: -1 and -2 accept
// every target, while 0 has no negative form.
bool IsConditionError(const SceneObject* /*tar*/) {
    return false;
}

bool IsOfType(const SceneObject* tar, eEntityType type) {
    return tar && tar->EntityType() == type;
}

bool IsPlayer(const SceneObject* tar) {
    return IsOfType(tar, eEntityType::TYPE_OTHER_PLAYER);
}

// The type test comes first and also rules out null, so `tar` can be dereferenced below. Either
// side without an actor_attr record means no teammate.
bool IsTeammate(const SceneObject* tar) {
    if (!IsPlayer(tar)) {
        return false;
    }
    const Creature* main = MainPlayer();
    const auto* player =
        main ? dynamic_cast<const NetWorkUnit::actor_attr*>(main->EntityAttr().get()) : nullptr;
    const auto* other = dynamic_cast<const NetWorkUnit::actor_attr*>(tar->EntityAttr().get());
    return player && other && ConfigData::EntityDefines::IsSameTeam(*other, *player);
}

bool IsPet(const SceneObject* tar) {
    return IsOfType(tar, eEntityType::TYPE_PET);
}

bool IsMonster(const SceneObject* tar) {
    return IsOfType(tar, eEntityType::TYPE_MONSTER);
}

/// The `type` of a monster's monster-type row; none for anything else.
std::optional<int> MonsterClass(const SceneObject* tar) {
    // Goes from the target's record id to its monster row, then to that row's type row. A gap
    // anywhere along the way gives no class.
    if (!IsMonster(tar)) {
        return std::nullopt;
    }
    const NetWorkUnit::entity_attr* record = tar->EntityAttr().get();
    const ConfigData::MonsterModel& monsters = ConfigData::MonsterModel::Instance();
    const ConfigData::monsterconfig* monster = record ? monsters.GetMonster(record->id()) : nullptr;
    const ConfigData::monstertype* type =
        monster ? monsters.GetMonsterTypeConfig(monster->monsterType) : nullptr;
    return type ? std::optional<int>(type->type) : std::nullopt;
}

// An empty optional is unequal to every number, so this and the tests like it are false for a
// target without a class.
bool IsCommonMonster(const SceneObject* tar) {
    return MonsterClass(tar) == 1;
}

bool IsEliteMonster(const SceneObject* tar) {
    return MonsterClass(tar) == 2;
}

bool IsBossMonster(const SceneObject* tar) {
    return MonsterClass(tar) == 3;
}

bool IsBigBossMonster(const SceneObject* tar) {
    return MonsterClass(tar) == 4;
}

bool IsWorldBossMonster(const SceneObject* tar) {
    return MonsterClass(tar) == 5;
}

/// No target is a master.
bool IsMaster(const SceneObject* /*tar*/) {
    return false;
}

bool IsGuardNpc(const SceneObject* tar) {
    return MonsterClass(tar) == 8;
}

// Indexed by the relation number. Raising the count without adding a handler would still compile
// and leave a null pointer at the end.
constexpr std::array<HandlerCheckCondition, SkillCondition::kRelationCount> relationHandlers{
    IsRelationError, IsEnemy, IsFriendly};

// Indexed by the absolute value of the condition: 3 is IsTeammate, 6 IsMonster, 13 IsGuardNpc.
// Inserting an entry in the middle would shift the meaning of the numbers after it.
constexpr std::array<HandlerCheckCondition, SkillCondition::kConditionCount> condtionHandlers{
    IsConditionError, IsConditionError, IsConditionError, IsTeammate,    IsPlayer,         IsPet,
    IsMonster,        IsCommonMonster,  IsEliteMonster,   IsBossMonster, IsBigBossMonster, IsWorldBossMonster,
    IsMaster,         IsGuardNpc,
};

}  // namespace

bool SkillCondition::CheckCondition(const SceneObject* tar, int skillId) {
    const ConfigData::SkillModel& skills = ConfigData::SkillModel::Instance();
    const ConfigData::skillconfig* skill = skills.GetSkill(skillId, true);
    const ConfigData::skillaction* action = skill ? skills.GetSkillAction(skill->mActionId, true) : nullptr;
    if (!action || !_CheckRelation(tar, action->relation)) {
        return false;
    }
    // Needed because any_of over an empty list is false, which would refuse every target.
    if (action->fConds.empty()) {
        return true;
    }
    return std::ranges::any_of(action->fConds,
                               [&](int condition) { return _CheckCondition(tar, condition); });
}

// The range is tested before the table is indexed; an unknown relation refuses the target.
bool SkillCondition::_CheckRelation(const SceneObject* tar, int relation) {
    return relation >= 0 && relation < kRelationCount &&
           relationHandlers[static_cast<std::size_t>(relation)](tar);
}

bool SkillCondition::_CheckCondition(const SceneObject* tar, int condition) {
    // The lowest int has no absolute value; it names no condition either.
    if (condition == std::numeric_limits<int>::min() || std::abs(condition) >= kConditionCount) {
        return false;
    }
    // For -6 and a player, IsMonster gives false and the result is true. A null target passes -6
    // in the same way. An unknown number such as -14 has already been refused above and is not
    // inverted.
    const bool holds = condtionHandlers[static_cast<std::size_t>(std::abs(condition))](tar);
    return condition < 0 ? !holds : holds;
}

}  // namespace GameLogic

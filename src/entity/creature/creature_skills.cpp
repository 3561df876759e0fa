#include <algorithm>

#include <glm/geometric.hpp>

#include "config/models/skill_tables.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "entity/creature/creature.h"

namespace GameLogic {

namespace {

/// Each entry describes one skill as an array of values; a list with another kind of entry changes nothing.
void CheckSkillList(const engine::Values& datalist) {
    for (const engine::Value& entry : datalist) {
        if (entry.GetKind() != engine::Value::Kind::Array) {
            throw engine::CastError("a skill list entry must be an array");
        }
    }
}

}  // namespace

// The skill list.

void Creature::InitWithNetSkillList(const engine::Values& datalist, SkillInitFlag refresh) {
    CheckSkillList(datalist);
    std::unique_ptr<EntityModule::SkillModule> older;
    if (refresh == SkillInitFlag::eRefresh) {
        older = std::move(mSkillModule);
    }
    mAttackModule = std::make_unique<EntityModule::AttackModule>();
    mSkillModule = std::make_unique<EntityModule::SkillModule>();
    for ([[maybe_unused]] const engine::Value& entry : datalist) {
        // TODO(skills): the script-facing skill facade builds or updates the usage from the entry
        // (UpdateEntitySkill, through SetupSkillUsage); an eAwakeEnter usage sets AwakeEnterSkillId, an
        // eAttack one appends its id to the normal-attack list
    }
    if (older) {
        mSkillModule->Merge(*older);
    }
    mAttackModule->Initialize();
    mSkillModule->Initialize();
}

void Creature::UpdateWithNetSkillList(const engine::Values& datalist) {
    CheckSkillList(datalist);
    if (!mAttackModule) {
        mAttackModule = std::make_unique<EntityModule::AttackModule>();
    }
    if (!mSkillModule) {
        mSkillModule = std::make_unique<EntityModule::SkillModule>();
    }
    mAttackModule->Reset();
    for ([[maybe_unused]] const engine::Value& entry : datalist) {
        // TODO(skills): the skill facade updates the usage from the entry, as in InitWithNetSkillList
    }
    mAttackModule->Initialize();
    mSkillModule->Initialize();
}

engine::Shared<SkillUsage> Creature::SetupSkillUsage(int SkillID, int /*skillLevel*/, int /*cdtime*/,
                                                     bool /*usable*/, int /*slotType*/) {
    if (!mSkillModule) {
        mSkillModule = std::make_unique<EntityModule::SkillModule>();
    }
    if (!ConfigData::SkillTables::Instance().skillConfig.Get(SkillID)) {
        return nullptr;
    }
    // TODO(skills): create the usage from the row when the creature has none (slot type and AI priority at
    // creation), then its cool-down, level, enabled flag and harm type; answer it
    return nullptr;
}

void Creature::RemoveSkillUsage(int skillId) {
    if (mSkillModule) {
        mSkillModule->SkillUseInfo.Remove(skillId);
    }
    // Only attack-slot usages are in the normal-attack list.
    if (mAttackModule) {
        std::erase(mAttackModule->mNormalAttackIDList, skillId);
    }
}

void Creature::InitNormalAttack(std::vector<std::int32_t> list) {
    mAttackModule = std::make_unique<EntityModule::AttackModule>();
    mAttackModule->mNormalAttackIDList = std::move(list);
}

void Creature::SetUseSkillInOrder(std::optional<std::vector<std::int32_t>> order, int index) {
    if (mSkillModule) {
        mSkillModule->UseSkillInOrder = std::move(order);
        mSkillModule->UseSkillInOrderIndex = index;
    }
}

void Creature::SetUseSkillInOrderIndex(int index) {
    if (mSkillModule) {
        mSkillModule->UseSkillInOrderIndex = index;
    }
}

// Cool-downs.

void Creature::OnSkillUse_START(int ID, float time, bool withCommonCD) {
    if (!mSkillModule || !mSkillModule->SkillUseInfo.Find(ID)) {
        return;
    }
    // TODO(skills): unless eSkillNoCD is set, the usage's LastUseTime = time
    if (withCommonCD) {
        mSkillModule->SetLastUseTime(time);
    }
    if (mAttackModule) {
        mAttackModule->CheckAndMarkUseNormalAttack(ID);
    }
    // TODO(skills): with a fixed order, an eSkill usage that is still usable moves the position on by one,
    // wrapping to 0 after the last entry
    OnSkillUseSuccess(ID);
}

void Creature::OnSkillUse_END(int ID, float time, bool withCommonCD) {
    if (!mSkillModule || !mSkillModule->SkillUseInfo.Find(ID)) {
        return;
    }
    if (withCommonCD) {
        mSkillModule->SetLastUseTime(time);
    }
    if (time == 0 && mAttackModule) {
        mAttackModule->CheckAndResetNormalAttackQueue(ID);
    }
}

void Creature::SetCommonCDOffset(float time) {
    if (mSkillModule) {
        mSkillModule->SetCommonCDOffset(time);
    }
}

bool Creature::IsInCommonCD() const {
    return !mSkillModule || mSkillModule->IsInCommonCD(CommonCD());
}

void Creature::SetSkillUsageCD(int skillId, float cd) {
    if (!FindUsableSkill(skillId)) {
        return;
    }
    // TODO(skills): the usage's LastUseTime = now (unscaled) - CDTime + cd
    if (cd == 0 && mAttackModule) {
        mAttackModule->CheckAndResetNormalAttackQueue(skillId);
    }
}

// The chosen usage.

engine::Shared<SkillUsage> Creature::UsableSkill() const {
    return mSkillModule ? mSkillModule->UsableSkill() : nullptr;
}

void Creature::SetUsableSkill(engine::Shared<SkillUsage> skillusage) {
    if (mSkillModule) {
        mSkillModule->SetUsableSkill(std::move(skillusage));
    }
}

engine::Shared<SkillUsage> Creature::FindUsableSkill(int skillid) const {
    if (!mSkillModule) {
        return nullptr;
    }
    const engine::Shared<SkillUsage>* usage = mSkillModule->SkillUseInfo.Find(skillid);
    return usage ? *usage : nullptr;
}

engine::Shared<SkillUsage> Creature::FindUsableAttack() const {
    return mAttackModule ? FindUsableSkill(mAttackModule->GetNormalAttackID()) : nullptr;
}

engine::Shared<SkillUsage> Creature::FindSkillByTags(const std::vector<int>& /*skillTags*/) const {
    if (!CanUseSkill() || !mSkillModule) {
        return nullptr;
    }
    // TODO(skills): for each tag in order, the first eSkill usage whose AITags hold it
    return nullptr;
}

bool Creature::FindUsableSkillByTags(const std::vector<int>& /*skillTags*/,
                                     engine::Shared<SkillUsage>& outskill, bool /*random*/,
                                     bool /*inOrder*/) {
    outskill = nullptr;
    if (!CanUseSkill() || !mSkillModule) {
        return false;
    }
    // TODO(skills): the in-order search when asked and set; otherwise the usable eSkill usages once per
    // matching tag, one picked at random or the first by ascending priority
    return false;
}

engine::Shared<SkillUsage> Creature::GetUsableSkillByTags(const std::vector<int>& skillTypes, bool random,
                                                          bool inOrder) {
    engine::Shared<SkillUsage> found;
    FindUsableSkillByTags(skillTypes, found, random, inOrder);
    return found;
}

bool Creature::IsSkillUsable(const SkillUsage& /*skill*/, bool /*logError*/) const {
    // TODO(skills): enabled, cost against HP and MP, cool-down, movement, control conditions, each with its
    // SYSTEM_WARNING_MSG text when logError
    return false;
}

bool Creature::RunUsableSkill(float /*targetX*/, float /*targetZ*/) {
    if (!mSkillModule || !UsableSkill()) {
        return false;
    }
    // TODO(skills): CommandSkill(usage id, 0, false, current target's handle, targetX, targetZ); when
    // accepted OnSkillUse_START(id, now unscaled, true), and reset the player control's walk-to angles while
    // the main player moves by joystick (control); when refused the debug log "Skill Not Usable {0}"
    SetUsableSkill(nullptr);
    return false;
}

// Ranges.

bool Creature::IsInCastRange(engine::Vector3 pos, float radius, float& dist) const {
    if (!UsableSkill()) {
        dist = 0;
        return false;
    }
    dist = glm::distance(GetPosition3D(), pos);
    return mSkillModule->UsableSkillRange() + radius > dist;
}

float Creature::UsableSkillCastRange() const {
    return UsableSkill() ? mSkillModule->UsableSkillRange() : 0;
}

void Creature::SetUsableDartSkill(engine::Shared<SkillUsage> dartUsageSkill) {
    if (mSkillModule) {
        mSkillModule->SetUsableDartSkill(std::move(dartUsageSkill));
    }
}

bool Creature::CheckUsageDartSkill(const engine::Shared<SkillUsage>& dartUsageSkill) {
    if (!CurrentTarget() || !dartUsageSkill) {
        return false;
    }
    // TODO(skills): the dash usage is usable, passes its condition check against the target, and brings the
    // target within the chosen usage's CastRange + moveDis x 0.01 over a navigation raycast that hits nothing
    return false;
}

bool Creature::LastSkillIsAttack() const {
    return LastUsedSkillID >= 1 && mAttackModule && mAttackModule->IsAttack(LastUsedSkillID);
}

bool Creature::IsNormalAttackComboComplete() const {
    return !mAttackModule || mAttackModule->GetNextAttackIndex() == 0;
}

}  // namespace GameLogic

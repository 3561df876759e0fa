/*
 * Builds a creature's skill usages from the lists it receives, chooses among them and keeps their
 * cool-downs. SkillInterface turns each list entry into a usage, and the ids of attack-slot usages
 * also go to the attack module. Either module can be null until a list or a setup call makes it.
 * For a cast, a finder picks a usage that passes IsSkillUsable, SetUsableSkill stores it, and
 * RunUsableSkill sends the command, records the start through OnSkillUse_START and clears the
 * choice.
 */
#include <algorithm>

#include <glm/geometric.hpp>

#include "config/models/skill_model.h"
#include "config/models/skill_usage.h"
#include "control/player/player_avatar_control.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "core/text/language.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/nav/navigation.h"
#include "entity/creature/creature.h"
#include "skills/skill_condition.h"
#include "skills/skill_interface.h"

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

/// The usage of one entry of a skill list, which also tells the modules what kind of skill it is.
void TakeSkillEntry(Creature& creature, const engine::Value& entry, EntityModule::SkillModule& skills,
                    EntityModule::AttackModule& attacks) {
    const engine::Shared<SkillUsage> usage =
        SkillInterface::UpdateEntitySkill(creature, entry.As<engine::Values>());
    if (!usage) {
        return;
    }
    // Attack ids are appended in list order, while a later awake entry replaces an earlier one.
    // Usages of other slots touch neither field.
    if (usage->slotType == SkillUsage::eAwakeEnter) {
        skills.AwakeEnterSkillId = usage->ID;
    } else if (usage->slotType == SkillUsage::eAttack) {
        attacks.mNormalAttackIDList.push_back(usage->ID);
    }
}

/// Shows a refusal to the player at once.
void Warn(const std::string& text) {
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::SYSTEM_WARNING_MSG,
                                         {engine::Value(text)});
}

// IsSkillUsable joins these bits into a mask of the conditions now active and compares it with the
// row's specialBuffCond.
constexpr std::int32_t kDizzyBit = 1;
constexpr std::int32_t kSilentBit = 2;
constexpr std::int32_t kFearBit = 4;
constexpr float kCentimetre = 0.01f;
constexpr float kDashReachAllowance = 0.01f;

}  // namespace

// The skill list.

void Creature::InitWithNetSkillList(const engine::Values& datalist, SkillInitFlag refresh) {
    // The whole list is checked before any module is replaced, so a bad entry throws while the old
    // skills are still in place.
    CheckSkillList(datalist);
    std::unique_ptr<EntityModule::SkillModule> older;
    if (refresh == SkillInitFlag::eRefresh) {
        // Only a refresh keeps the old skill module, to be merged in after the new entries are
        // read. Any other flag lets it go with its usages. The attack module is replaced in both
        // cases.
        older = std::move(mSkillModule);
    }
    mAttackModule = std::make_unique<EntityModule::AttackModule>();
    mSkillModule = std::make_unique<EntityModule::SkillModule>();
    for (const engine::Value& entry : datalist) {
        TakeSkillEntry(*this, entry, *mSkillModule, *mAttackModule);
    }
    if (older) {
        mSkillModule->Merge(*older);
    }
    mAttackModule->Initialize();
    mSkillModule->Initialize();
}

// Unlike InitWithNetSkillList it keeps the present skill module, so usages that the list does not
// name are not dropped here.
void Creature::UpdateWithNetSkillList(const engine::Values& datalist) {
    CheckSkillList(datalist);
    if (!mAttackModule) {
        mAttackModule = std::make_unique<EntityModule::AttackModule>();
    }
    if (!mSkillModule) {
        mSkillModule = std::make_unique<EntityModule::SkillModule>();
    }
    // Has to come before the loop, because TakeSkillEntry appends attack ids without looking for
    // duplicates.
    mAttackModule->Reset();
    for (const engine::Value& entry : datalist) {
        TakeSkillEntry(*this, entry, *mSkillModule, *mAttackModule);
    }
    mAttackModule->Initialize();
    mSkillModule->Initialize();
}

// Makes the usage on the first call for an id and updates the same object on later ones, so
// whoever shares it sees the change. Slot type and priority are set only when it is made; a later
// call with another slotType leaves the old one. An id without a config row gives null.
engine::Shared<SkillUsage> Creature::SetupSkillUsage(int SkillID, int skillLevel, int cdtime, bool usable,
                                                     int slotType) {
    if (!mSkillModule) {
        mSkillModule = std::make_unique<EntityModule::SkillModule>();
    }
    const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(SkillID);
    if (!row) {
        return nullptr;
    }
    engine::Shared<SkillUsage> usage = FindUsableSkill(SkillID);
    if (!usage) {
        usage = SkillControl::CreateSkillUsage(*row);
        usage->slotType = slotType;
        usage->priority = row->AIPriority;
        mSkillModule->SkillUseInfo.Add(SkillID, usage);
    }
    // Levels count from 1 and the row's table from 0, so level 1 reads entry 0. A cdtime other
    // than 0 takes precedence over the row, and a level of 0 or less leaves CDTime as it was.
    if (skillLevel > 0) {
        usage->CDTime = cdtime != 0 ? ConfigData::skillconfig::GetCDTimeMSECWithLatency(cdtime)
                                    : row->GetCDTimeWithLatency(skillLevel - 1);
    }
    usage->Level = engine::Narrow<std::uint8_t>(skillLevel);
    usage->enabled = usable;
    usage->type = row->IsHarmSkill ? SkillUsage::eHarmful : SkillUsage::eHelpful;
    return usage;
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
    // The module is replaced as a whole, so the progress of an earlier attack sequence goes with
    // it.
    mAttackModule = std::make_unique<EntityModule::AttackModule>();
    mAttackModule->mNormalAttackIDList = std::move(list);
}

// Passing no order switches ordered use off. The index is not checked here: FindUsableSkillInOrder
// takes a negative one as 0 and goes back to 0 when the index lies past the end.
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
    const engine::Shared<SkillUsage> usage = FindUsableSkill(ID);
    if (!usage) {
        return;
    }
    // Under eSkillNoCD the earlier use time stays, so this cast starts no cool-down of its own;
    // the common one still starts if asked for.
    if (!GetAbnormalCondition(eAbnormalConditions::eSkillNoCD)) {
        usage->SetLastUseTime(time);
    }
    if (withCommonCD) {
        mSkillModule->SetLastUseTime(time);
    }
    if (mAttackModule) {
        mAttackModule->CheckAndMarkUseNormalAttack(ID);
    }
    // A skill in its cool-down now keeps the position, so the order waits for it.
    if (const auto& order = mSkillModule->UseSkillInOrder;
        order && usage->slotType == SkillUsage::eSkill && IsSkillUsable(*usage, false)) {
        int& index = mSkillModule->UseSkillInOrderIndex;
        // Wraps at the end: in an order of 3 entries, index 1 becomes 2 and index 2 becomes 0.
        index = index + 1 >= static_cast<int>(order->size()) ? 0 : index + 1;
    }
    OnSkillUseSuccess(ID);
}

void Creature::OnSkillUse_END(int ID, float time, bool withCommonCD) {
    if (!mSkillModule || !mSkillModule->SkillUseInfo.Find(ID)) {
        return;
    }
    if (withCommonCD) {
        mSkillModule->SetLastUseTime(time);
    }
    // A time of exactly 0 also asks the attack module to check its sequence for this skill.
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
    // Without a skill module the creature counts as cooling down, so a caller that waits for the
    // common cool-down does not go on.
    return !mSkillModule || mSkillModule->IsInCommonCD(CommonCD());
}

void Creature::SetSkillUsageCD(int skillId, float cd) {
    const engine::Shared<SkillUsage> usage = FindUsableSkill(skillId);
    if (!usage) {
        return;
    }
    // Shifts the last use so that cd is the time still to wait. With a CDTime of 8, a cd of 3 and
    // a clock at 100, the last use becomes 95, and 8 after that is 103.
    usage->SetLastUseTime(engine::Time::Unscaled() - usage->CDTime + cd);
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

// Null when there is no attack module, and also when the current attack id has no usage in the
// skill module.
engine::Shared<SkillUsage> Creature::FindUsableAttack() const {
    return mAttackModule ? FindUsableSkill(mAttackModule->GetNormalAttackID()) : nullptr;
}

namespace {

bool HasTag(const SkillUsage& usage, int tag) {
    return std::ranges::find(usage.AITags(), tag) != usage.AITags().end();
}

}  // namespace

// Tags are tried in the order given, so a skill with the first tag wins over one that has only the
// second. Cool-down and cost are not looked at, so the result may not be castable yet.
engine::Shared<SkillUsage> Creature::FindSkillByTags(const std::vector<int>& skillTags) const {
    if (!CanUseSkill() || !mSkillModule) {
        return nullptr;
    }
    for (const int tag : skillTags) {
        for (const auto& [id, usage] : mSkillModule->SkillUseInfo) {
            if (usage->slotType == SkillUsage::eSkill && HasTag(*usage, tag)) {
                return usage;
            }
        }
    }
    return nullptr;
}

// Picks a castable skill by tag, at random or by the lowest priority value. When an order is set
// and inOrder is true, the order alone decides and the tags are ignored. outskill is cleared
// first, so it is null whenever the result is false.
bool Creature::FindUsableSkillByTags(const std::vector<int>& skillTags, engine::Shared<SkillUsage>& outskill,
                                     bool random, bool inOrder) {
    outskill = nullptr;
    if (!CanUseSkill() || !mSkillModule) {
        return false;
    }
    if (mSkillModule->UseSkillInOrder && inOrder) {
        outskill = FindUsableSkillInOrder();
        return outskill != nullptr;
    }
    std::vector<engine::Shared<SkillUsage>> candidates;
    for (const int tag : skillTags) {
        for (const auto& [id, usage] : mSkillModule->SkillUseInfo) {
            if (usage->slotType == SkillUsage::eSkill && IsSkillUsable(*usage, false) &&
                HasTag(*usage, tag)) {
                // A usage is added once for each tag it matches. If A has tags 1 and 2, B has tag
                // 1 and both tags are wanted, the list is A, B, A, and A fills two of the three
                // places in the random draw.
                candidates.push_back(usage);
            }
        }
    }
    if (candidates.empty()) {
        return false;
    }
    if (random) {
        outskill = candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
    } else {
        // The smallest value wins, and on a tie the earliest candidate: priorities 3, 1, 1 give
        // the second.
        outskill =
            *std::ranges::min_element(candidates, {}, [](const auto& usage) { return usage->priority; });
    }
    return true;
}

// Must be called only while UseSkillInOrder holds a list. It searches from the current index to
// the end and passes over skills that cannot be cast, without moving the index. With index 2 of 4
// it tries entries 2 and 3; if neither will do, the index returns to 0 and the result is null, so
// the next call starts from the front.
engine::Shared<SkillUsage> Creature::FindUsableSkillInOrder() {
    const std::vector<std::int32_t>& order = *mSkillModule->UseSkillInOrder;
    for (std::size_t at = static_cast<std::size_t>(std::max(mSkillModule->UseSkillInOrderIndex, 0));
         at < order.size(); ++at) {
        const engine::Shared<SkillUsage> usage = FindUsableSkill(order[at]);
        if (usage && usage->slotType == SkillUsage::eSkill && IsSkillUsable(*usage, false)) {
            return usage;
        }
    }
    mSkillModule->UseSkillInOrderIndex = 0;
    return nullptr;
}

engine::Shared<SkillUsage> Creature::GetUsableSkillByTags(const std::vector<int>& skillTypes, bool random,
                                                          bool inOrder) {
    engine::Shared<SkillUsage> found;
    FindUsableSkillByTags(skillTypes, found, random, inOrder);
    return found;
}

// The first check that fails decides the warning: enabled, cost, cool-down, movement, then
// conditions. Finders pass false for logError, so that probing many skills shows the player
// nothing.
bool Creature::IsSkillUsable(const SkillUsage& skill, bool logError) const {
    using GameCore::Language;
    // A usage is made from its row, so one without stands for a skill this client cannot cast.
    const ConfigData::skillconfig* row =
        skill.config ? skill.config : ConfigData::SkillModel::Instance().GetSkill(skill.ID);
    if (!row) {
        return false;
    }
    const auto refuse = [logError](const std::string& text) {
        if (logError) {
            Warn(text);
        }
        return false;
    };
    if (!skill.enabled) {
        return refuse(engine::Format(Language::Get("skillUse_cantUse"), row->name));
    }
    // Costs are looked up from 0 as well, and a usage of level 0 is read as level 1.
    switch (row->CheckCost(std::max(skill.Level - 1, 0), static_cast<std::int64_t>(HP()), MP())) {
        case ConfigData::eSkillCostResult::eNotEnoughMP:
            return refuse(Language::Get("skillUse_NoMP"));
        case ConfigData::eSkillCostResult::eNotEnoughHP:
            return refuse(Language::Get("skillUse_NoHP"));
        case ConfigData::eSkillCostResult::eAffordable:
            break;
    }
    if (skill.IsInCoolDown(engine::Time::Unscaled())) {
        return refuse(Language::Get("skillUse_CoolDown"));
    }
    // A skill that moves its caster is refused while the creature cannot walk.
    if (row->moveDis >= 1 && !CanWalk()) {
        return refuse(Language::Get("skillUse_cantMove"));
    }
    const std::int32_t mask = (GetAbnormalCondition(eAbnormalConditions::eDizzy) ? kDizzyBit : 0) |
                              (GetAbnormalCondition(eAbnormalConditions::eSlient) ? kSilentBit : 0) |
                              (GetAbnormalCondition(eAbnormalConditions::eFear) ? kFearBit : 0);
    // One shared bit is enough. Dizzy and fear together give 1 + 4 = 5, so a specialBuffCond of 4
    // lets the skill through, while 2 or 0 refuses it.
    if (mask != 0 && (row->specialBuffCond & mask) == 0) {
        return refuse(Language::Get("skillUse_cantUse"));
    }
    return true;
}

// Casts the chosen usage at the current target. Cool-downs start only when CommandSkill accepts
// it.
bool Creature::RunUsableSkill(float targetX, float targetZ) {
    if (!mSkillModule || !UsableSkill()) {
        return false;
    }
    const int id = UsableSkill()->ID;
    const bool accepted = CommandSkill(id, 0, false, CurrentTargetHandle(), targetX, targetZ);
    if (accepted) {
        OnSkillUse_START(id, engine::Time::Unscaled(), true);
        if (GameState::PlayerAvatarControl::IsJoyMove()) {
            GameState::PlayerAvatarControl::ResetWalkToAngleSet();
        }
    } else {
#ifndef NDEBUG
        engine::Log("Skill Not Usable {0}", id);
#endif
    }
    // The choice is dropped after a refusal too, so each attempt needs a new SetUsableSkill.
    SetUsableSkill(nullptr);
    return accepted;
}

// Ranges.

bool Creature::IsInCastRange(engine::Vector3 pos, float radius, float& dist) const {
    if (!UsableSkill()) {
        dist = 0;
        return false;
    }
    dist = glm::distance(GetPosition3D(), pos);
    // The comparison is strict: with a range of 5 and a radius of 1, a distance of 6 is out of
    // range. dist is filled in either way.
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

// Tells whether a dash with this usage would bring the current target within reach of the chosen
// skill. It needs a target, a castable usage, a fulfilled skill condition, enough reach and an
// unobstructed line on the navigation mesh.
bool Creature::CheckUsageDartSkill(const engine::Shared<SkillUsage>& dartUsageSkill) {
    const Creature* target = CurrentTarget();
    if (!target || !dartUsageSkill || !IsSkillUsable(*dartUsageSkill, false)) {
        return false;
    }
    const ConfigData::skillconfig* dash =
        ConfigData::SkillModel::Instance().GetSkill(dartUsageSkill->ID, false);
    if (!dash || !SkillCondition::CheckCondition(target, dartUsageSkill->ID)) {
        return false;
    }
    const engine::Vector3 from = GetPosition3D();
    const engine::Vector3 to = target->GetPosition3D();
    // Measured to the target's edge, not its centre, and never below 0 when the two overlap.
    const float distance =
        std::max(glm::distance(from, to) - target->RadiusForSkillCollision() + kDashReachAllowance, 0.0f);
    // The dash must bring the target within reach of the skill that follows it.
    if (UsableSkillCastRange() + static_cast<float>(dash->moveDis) * kCentimetre < distance) {
        return false;
    }
    engine::NavMeshHit hit;
    return !engine::Navigation::Raycast(from, to, hit);
}

bool Creature::LastSkillIsAttack() const {
    // Ids below 1 stand for no skill used, so they are never looked up as attacks.
    return LastUsedSkillID >= 1 && mAttackModule && mAttackModule->IsAttack(LastUsedSkillID);
}

bool Creature::IsNormalAttackComboComplete() const {
    // The next index being 0 means that the sequence is back at its start. A creature without an
    // attack module has no combo to finish and counts as complete.
    return !mAttackModule || mAttackModule->GetNextAttackIndex() == 0;
}

}  // namespace GameLogic

/*
 * Sums up a creature's skills for its AI, holds the skill picked for use and times the shared
 * cooldown. Initialize counts what SkillUseInfo holds at that moment, so the map must be filled
 * first. Merge carries use times over from an older module, and Reset empties the state.
 */
#include "config/models/skill_model.h"
#include "config/models/skill_usage.h"
#include "config/rows/combat/skill_rows.h"
#include "engine/base/time.h"
#include "entity/modules/combat_modules.h"

namespace EntityModule {

void SkillModule::Initialize() {
    HasHealSkill = 0;
    HasLifeSavingSkill = 0;
    HasPurgeSkill = 0;
    HasDartSkill = 0;
    using ConfigData::SkillModel;
    for (const auto& [id, usage] : SkillUseInfo) {
        if (!usage || usage->slotType == GameLogic::SkillUsage::eAttack || !usage->config) {
            continue;
        }
        // Tags are counted, not skills: two healer tags on one skill add 2. A tag that passes
        // several tests counts for the first one only.
        for (const int tag : usage->config->AITags) {
            if (SkillModel::IsHealer(tag)) {
                ++HasHealSkill;
            } else if (SkillModel::IsPurgeSkill(tag)) {
                ++HasPurgeSkill;
            } else if (SkillModel::IsLifeSavingSkill(tag)) {
                ++HasLifeSavingSkill;
            } else if (SkillModel::IsDart(tag)) {
                ++HasDartSkill;
            }
        }
    }
    mAverageSkillRange = 1;
}

void SkillModule::SetUsableSkill(engine::Shared<GameLogic::SkillUsage> usage) {
    // The range is read before the move below empties `usage`.
    mUsableSkillRange = usage ? usage->CastRange : 0;
    mUsableSkill = std::move(usage);
}

bool SkillModule::IsInCommonCD(float commonCD) const {
    // With an offset of 0.5, a `commonCD` of 1 and a last use at 10, this holds until 11.5.
    return engine::Time::Real() - mLastSkillUseTime < CommonCDOffset + commonCD;
}

void SkillModule::Merge(const SkillModule& older) {
    mLastSkillUseTime = older.mLastSkillUseTime;
    for (const auto& [id, usage] : SkillUseInfo) {
        const engine::Shared<GameLogic::SkillUsage>* old = older.SkillUseInfo.Find(id);
        // A time of 0 counts as unset; a later use recorded here is kept.
        if (usage && old && *old && usage->LastUseTime() == 0) {
            usage->SetLastUseTime((*old)->LastUseTime());
        }
    }
}

void SkillModule::Reset() {
    HasHealSkill = 0;
    HasLifeSavingSkill = 0;
    HasPurgeSkill = 0;
    HasDartSkill = 0;
    SkillUseInfo.Clear();
    mUsableSkill = {};
    mUsableSkillRange = 0;
    mUsableDartSkill = {};
    UseSkillInOrder.reset();
    UseSkillInOrderIndex = 0;
    mLastSkillUseTime = 0;
    CommonCDOffset = 0;
    AwakeEnterSkillId = 0;
}

}  // namespace EntityModule

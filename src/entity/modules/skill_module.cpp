#include "engine/base/time.h"
#include "entity/modules/combat_modules.h"

namespace EntityModule {

void SkillModule::Initialize() {
    HasHealSkill = 0;
    HasLifeSavingSkill = 0;
    HasPurgeSkill = 0;
    HasDartSkill = 0;
    // TODO(skills): for every usage whose slot type is not eAttack, count each AI tag of its skill row into
    // the first counter whose tag test holds: healer (10), purge (14), life-saving (11, 12), dash (22)
    mAverageSkillRange = 1;
}

void SkillModule::SetUsableSkill(engine::Shared<GameLogic::SkillUsage> usage) {
    mUsableSkill = std::move(usage);
    // TODO(skills): the usage's cast range; 0 for none
    mUsableSkillRange = 0;
}

bool SkillModule::IsInCommonCD(float commonCD) const {
    return engine::Time::Real() - mLastSkillUseTime < CommonCDOffset + commonCD;
}

void SkillModule::Merge(const SkillModule& older) {
    mLastSkillUseTime = older.mLastSkillUseTime;
    // TODO(skills): for every skill both modules have, copy the older usage's last-use time into this one's
    // when this one's is 0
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

/*
 * Answers questions about skills from tables shared with SkillTables, and keeps the main player's
 * combo counter. Most answers start with GetSkill and differ in how they treat a missing row:
 * names and icons raise an error, while levels, descriptions and training conditions fall back to
 * 0 or an empty text. The combo runs on scaled time: GetComboxCount records a hit,
 * IsComboxTimeExpired ends the combo, and Initialize replaces the default interval.
 */
#include "config/models/skill_model.h"

#include <algorithm>

#include "config/models/common_config_model.h"
#include "config/models/player_avatar_model.h"
#include "core/text/language.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"

namespace ConfigData {
namespace {

constexpr int kTrainCostCondition = 5;
constexpr int kTrainLevelCondition = 7;
constexpr std::size_t kVocationSkills = 5;

template <class Row>
const Row* FindRow(const RawDataIntDictionary<Row>& table, int id, bool warning,
                   std::string_view table_name) {
    const Row* row = table.Get(id);
    if (!row && warning) {
        engine::LogWarning("no row {0} in {1}", id, table_name);
    }
    return row;
}

}  // namespace

// Starting the combo clock at the present time makes the first interval count from construction,
// not from time 0.
SkillModel::SkillModel()
    : skillConfig(SkillTables::Instance().skillConfig),
      skillAction(SkillTables::Instance().skillAction),
      skillLookup(SkillTables::Instance().skillLookup),
      LastComboTime(engine::Time::Now()) {}

const skillconfig* SkillModel::GetSkill(int id, bool warning) const {
    return FindRow(skillConfig, id, warning, "skillconfig");
}

const skillaction* SkillModel::GetSkillAction(int id, bool warning) const {
    return FindRow(skillAction, id, warning, "skillaction");
}

const skillaction* SkillModel::GetSkillMainAction(int id) const {
    const skillconfig* skill = GetSkill(id, false);
    // Only the action lookup logs. A skill without a row gives null silently.
    return skill ? GetSkillAction(skill->mActionId, true) : nullptr;
}

std::string SkillModel::GetSkillName(int id) const {
    // The log warning is switched off because Require raises the error for a missing row itself.
    return engine::Require(GetSkill(id, false)).name;
}

std::string SkillModel::GetSkillIconName(int id) const {
    return engine::Format("icon_skill_{0}", engine::Require(GetSkill(id, false)).icon);
}

std::string SkillModel::GetSkillEffectIconName(int id) {
    return engine::Format("skillEffect_{0}", id);
}

std::string SkillModel::GetSkillConditionName(int id) {
    return GameCore::Language::Get(engine::Format("skillConditionName_{0}", id));
}

std::string SkillModel::GetSkillAttrName(int id) {
    return GameCore::Language::Get(engine::Format("tips_skillAttrName_{0}", id));
}

int SkillModel::GetSkillMaxLevel(int id) const {
    const skillconfig* skill = GetSkill(id, false);
    return skill ? skill->maxLv : 0;
}

std::string SkillModel::GetSkillDes(int id, int level) const {
    const skillconfig* skill = GetSkill(id, false);
    if (!skill) {
        return {};
    }
    // This comes before the check for descriptions, so a level above the highest gets this text
    // even when the skill has none.
    if (level > skill->maxLv) {
        return "已经满级";
    }
    if (skill->desc.empty()) {
        return {};
    }
    // Level n reads entry n - 1, the highest level included; below level 1, the first.
    const auto count = static_cast<int>(skill->desc.size());
    // A level within maxLv but past the last text also gets the first one: with maxLv 5 and three
    // texts, level 3 reads entry 2 and level 4 reads entry 0.
    return skill->desc[static_cast<std::size_t>(level >= 1 && level <= count ? level - 1 : 0)];
}

// Each level has a list of pairs of type and value, and the first pair of the wanted type wins. If
// level 2 holds {7, 30} and {5, 200}, type 5 gives 200 and type 7 gives 30. A result of 0 can mean
// a missing row, level or pair, or a stored 0.
int SkillModel::TrainCondition(int skillId, int lv, int type) const {
    const skillconfig* skill = GetSkill(skillId, false);
    if (!skill || lv < 1 || static_cast<std::size_t>(lv) > skill->trainConds.size()) {
        return 0;
    }
    for (const std::vector<int>& pair : skill->trainConds[static_cast<std::size_t>(lv - 1)]) {
        // Pairs with fewer than two numbers are skipped, so the reads below stay in range.
        if (pair.size() >= 2 && pair[0] == type) {
            return pair[1];
        }
    }
    return 0;
}

int SkillModel::GetSkillTrainCost(int skillId, int lv) const {
    return TrainCondition(skillId, lv, kTrainCostCondition);
}

int SkillModel::GetSkillTrainLv(int skillId, int lv) const {
    return TrainCondition(skillId, lv, kTrainLevelCondition);
}

std::vector<std::uint16_t> SkillModel::GetVocationSkillIdList() const {
    std::vector<std::uint16_t> ids;
    const engine::Shared<IAvatarRecord> player = PlayerAvatarModel::Instance().Attributes<IAvatarRecord>();
    if (!player) {
        return ids;
    }
    const int job = player->Job();
    for (const auto& [id, skill] : skillConfig.GetData()) {
        // Checked before each row, so the walk over the table ends as soon as five skills are
        // found.
        if (ids.size() == kVocationSkills) {
            break;
        }
        if (skill->skillClass == eSkillClassType::eVocational && skill->vocation == job) {
            ids.push_back(static_cast<std::uint16_t>(id));
        }
    }
    return ids;
}

engine::Shared<GameLogic::SkillUsage> SkillModel::GetPlayerSkillStructFromSkillSlot(int slotID) const {
    // Slots count from 0, unlike skill levels and jobs.
    if (slotID < 0 || static_cast<std::size_t>(slotID) >= UsableSkillSlot.size()) {
        return nullptr;
    }
    return UsableSkillSlot[static_cast<std::size_t>(slotID)];
}

// It does not look at the interval itself, so a caller that wants a late hit to start again at 1
// must call IsComboxTimeExpired first.
int SkillModel::GetComboxCount() {
    LastComboTime = engine::Time::Now();
    return ++ComboCount;
}

bool SkillModel::IsComboxTimeExpired() {
    // Reaching the interval exactly counts as expired. With a hit at 10 and an interval of 5, 14.9
    // is still in the combo and 15 is not. LastComboTime stays as it is, so the answer remains
    // true until the next hit.
    if (engine::Time::Now() - LastComboTime < ComboInterval) {
        return false;
    }
    ComboCount = 0;
    return true;
}

void SkillModel::Initialize() {
    if (IsInited) {
        return;
    }
    // Set before the settings are read, so without them the interval keeps its default and later
    // calls do not try again.
    IsInited = true;
    // The common settings have one row, which their model gives whatever row is asked for.
    if (const commonconfig* common = CommonConfigModel::GetConfig()) {
        // The setting is in milliseconds: 1500 becomes 1.5 seconds.
        ComboInterval = static_cast<float>(common->combo_time) * 0.001f;
    }
}

bool SkillModel::IsSkillAttack(int id) const {
    return std::ranges::find(NormalAttackIDs, id) != NormalAttackIDs.end();
}

}  // namespace ConfigData

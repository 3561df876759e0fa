#include "script/facades/scene/scene_history.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(SceneHistory, engine::Component);

void SceneHistory::Describe(engine::Type<SceneHistory>& type) {
    type.Field("m_SkillUseHistoryLookupRemoveTimeInterval",
               &SceneHistory::m_SkillUseHistoryLookupRemoveTimeInterval);
}

void SceneHistory::SetSkillUseHistory(std::int64_t srchandle, int skillid, int actionid, Targets targets) {
    const auto same_source = [srchandle](const SkillUseHistory& entry) {
        return entry.m_srcHandle == srchandle;
    };
    if (const auto found = std::ranges::find_if(m_SkillUseHistoryLookup, same_source);
        found != m_SkillUseHistoryLookup.end()) {
        found->m_skillID = skillid;
        found->m_targets[actionid] = std::move(targets);
        return;
    }
    SkillUseHistory& entry = m_SkillUseHistoryLookup.emplace_back();
    entry.m_srcHandle = srchandle;
    entry.m_skillID = skillid;
    entry.m_targets[actionid] = std::move(targets);
    if (m_SkillUseHistoryLookup.size() == 1) {
        m_SkillUseHistoryLookupRemoveTime = engine::Time::Now() + m_SkillUseHistoryLookupRemoveTimeInterval;
    } else if (m_SkillUseHistoryLookup.size() > m_SkillUseHistoryLookup_MAX) {
        m_SkillUseHistoryLookup.erase(m_SkillUseHistoryLookup.begin());
    }
}

SceneHistory::Targets SceneHistory::GetSkillUseHistoryTargets(std::int64_t srchandle, int skillid,
                                                              int actionid) const {
    for (auto entry = m_SkillUseHistoryLookup.rbegin(); entry != m_SkillUseHistoryLookup.rend(); ++entry) {
        if (entry->m_srcHandle == srchandle && entry->m_skillID == skillid) {
            const auto action = entry->m_targets.find(actionid);
            return action != entry->m_targets.end() ? action->second : nullptr;
        }
    }
    return nullptr;
}

void SceneHistory::CleanupHistory() {
    m_SkillUseHistoryLookup.clear();
}

void SceneHistory::FrameStep() {
    TickSkillUseHistory();
}

void SceneHistory::TickSkillUseHistory() {
    const float now = engine::Time::Now();
    if (m_SkillUseHistoryLookupRemoveTime < 0 || now <= m_SkillUseHistoryLookupRemoveTime) {
        return;
    }
    m_SkillUseHistoryLookupRemoveTime = now + m_SkillUseHistoryLookupRemoveTimeInterval;
    if (!m_SkillUseHistoryLookup.empty()) {
        m_SkillUseHistoryLookup.erase(m_SkillUseHistoryLookup.begin());
    }
}

}  // namespace GameLogic

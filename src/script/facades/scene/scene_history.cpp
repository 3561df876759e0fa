/*
 * Keeps two short lists, oldest first: the targets of recent skill actions and the creatures that
 * died or left. Each list is bounded twice, by a maximum of 32 entries on insertion and by a timer
 * that FrameStep checks and that drops one oldest entry per interval. The timer of a list starts
 * when an entry arrives in the empty list. Lookups walk from the back, so that the newest match
 * wins.
 */
#include "script/facades/scene/scene_history.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(SceneHistory, engine::Component);

void SceneHistory::Describe(engine::Type<SceneHistory>& type) {
    type.Field("m_SkillUseHistoryLookupRemoveTimeInterval",
               &SceneHistory::m_SkillUseHistoryLookupRemoveTimeInterval);
    type.Field("m_EntityHistoryTimeInterval", &SceneHistory::m_EntityHistoryTimeInterval);
}

void SceneHistory::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // The start scene makes it; the game's scenes come and go after it.
    GetNode().KeepAcrossScenes();
}

// RecordEntity and OnEntityCreated share this filter, so a type added here is both remembered and
// cleared when the creature is back.
bool SceneHistory::IsRecord(std::int32_t entity_type) {
    switch (entity_type) {
        case 0:   // other player
        case 1:   // monster
        case 2:   // NPC
        case 3:   // moving NPC
        case 4:   // pet
        case 7:   // defender
        case 12:  // collectable
        case 13:  // display monster
        case 14:  // human monster
        case 15:  // clone pet
            return true;
        default:
            return false;
    }
}

std::optional<SceneHistory::EntityHistory> SceneHistory::RecordEntity(std::uint32_t id, std::int64_t handle,
                                                                      std::int32_t entity_type,
                                                                      engine::Vector3 position) {
    if (!IsRecord(entity_type)) {
        return std::nullopt;
    }
    const EntityHistory entry{.id = id, .handle = handle, .entityType = entity_type, .position = position};
    m_EntityHistory.push_back(entry);
    // An entry arriving in an empty list gets a full interval. The timer is shared: with 5
    // seconds, entries made at 0, 1 and 2 go shortly after 5, 10 and 15, so later ones live longer
    // than one interval.
    if (m_EntityHistory.size() == 1) {
        m_EntityHistoryRemoveTime = engine::Time::Now() + m_EntityHistoryTimeInterval;
    } else if (m_EntityHistory.size() > m_EntityHistory_MAX) {
        m_EntityHistory.erase(m_EntityHistory.begin());
    }
    return entry;
}

void SceneHistory::OnEntityCreated(std::int64_t handle, std::int32_t entity_type) {
    if (IsRecord(entity_type)) {
        // A creature may have been recorded more than once, so all entries of the handle go.
        std::erase_if(m_EntityHistory,
                      [handle](const EntityHistory& entry) { return entry.handle == handle; });
    }
}

std::optional<SceneHistory::EntityHistory> SceneHistory::GetEntityHistory(
    std::uint32_t id, const std::vector<std::int32_t>& types) const {
    for (auto entry = m_EntityHistory.rbegin(); entry != m_EntityHistory.rend(); ++entry) {
        // An empty list of types matches nothing.
        if (entry->id == id && std::ranges::find(types, entry->entityType) != types.end()) {
            return *entry;
        }
    }
    return std::nullopt;
}

std::int32_t SceneHistory::GetEntityHistoryEntityType(std::int64_t handle) const {
    for (auto entry = m_EntityHistory.rbegin(); entry != m_EntityHistory.rend(); ++entry) {
        if (entry->handle == handle) {
            return entry->entityType;
        }
    }
    // TYPE_MAX is 25, above every type that IsRecord accepts, so it cannot be mistaken for a
    // recorded one.
    return TYPE_MAX;
}

void SceneHistory::SetSkillUseHistory(std::int64_t srchandle, int skillid, int actionid, Targets targets) {
    // A copy: the skill results hand over lists that they fill again for the next result.
    if (targets) {
        targets = engine::MakeShared<std::vector<std::int64_t>>(*targets);
    }
    const auto same_source = [srchandle](const SkillUseHistory& entry) {
        return entry.m_srcHandle == srchandle;
    };
    // A source has at most one entry, which is updated in place and keeps its position, so a new
    // skill use does not make it younger. After skill 10 and then skill 20 from one source, a
    // query for skill 10 finds nothing.
    if (const auto found = std::ranges::find_if(m_SkillUseHistoryLookup, same_source);
        found != m_SkillUseHistoryLookup.end()) {
        found->m_skillID = skillid;
        found->m_targets[actionid] = std::move(targets);
        return;
    }
    SkillUseHistory& entry = m_SkillUseHistoryLookup.emplace_back();
    // The reference points into the vector, so the entry is filled before the erase below can move
    // the elements.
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
            // Null can also mean that the action was stored without a target list.
            return action != entry->m_targets.end() ? action->second : nullptr;
        }
    }
    return nullptr;
}

// The next entry of either list finds it empty and restarts its timer, so it gets a full interval
// whatever the old timer says.
void SceneHistory::CleanupHistory() {
    m_SkillUseHistoryLookup.clear();
    m_EntityHistory.clear();
}

void SceneHistory::FrameStep() {
    TickSkillUseHistory();
    TickEntityHistory();
}

void SceneHistory::TickSkillUseHistory() {
    const float now = engine::Time::Now();
    // A negative time means that no entry has started the timer yet.
    if (m_SkillUseHistoryLookupRemoveTime < 0 || now <= m_SkillUseHistoryLookupRemoveTime) {
        return;
    }
    // Counted from now and not from the missed time, so a long frame costs one entry and not
    // several. The timer also keeps running over an empty list.
    m_SkillUseHistoryLookupRemoveTime = now + m_SkillUseHistoryLookupRemoveTimeInterval;
    if (!m_SkillUseHistoryLookup.empty()) {
        m_SkillUseHistoryLookup.erase(m_SkillUseHistoryLookup.begin());
    }
}

void SceneHistory::TickEntityHistory() {
    const float now = engine::Time::Now();
    if (m_EntityHistoryRemoveTime < 0 || now <= m_EntityHistoryRemoveTime) {
        return;
    }
    // Same scheme as for the skill uses, with its own timer and interval.
    m_EntityHistoryRemoveTime = now + m_EntityHistoryTimeInterval;
    if (!m_EntityHistory.empty()) {
        m_EntityHistory.erase(m_EntityHistory.begin());
    }
}

}  // namespace GameLogic

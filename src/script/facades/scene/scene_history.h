#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/handle.h"

namespace GameLogic {

/// A short memory of the scene for messages that arrive late: the targets that each creature's recent skill
/// actions hit. It lives in the game scene, and forgets its oldest entry every second.
class SceneHistory final : public GameCore::SharedSingletonBehaviour<SceneHistory> {
public:
    /// Shared with the skill results that hand it over.
    using Targets = engine::Shared<std::vector<std::int64_t>>;

    struct SkillUseHistory {
        std::int64_t m_srcHandle = 0;
        int m_skillID = 0;
        /// By action id.
        std::map<int, Targets> m_targets;
    };

    static void Describe(engine::Type<SceneHistory>& type);

    /// Keeps the list itself. A source already remembered takes the new skill id and keeps its other actions.
    void SetSkillUseHistory(std::int64_t srchandle, int skillid, int actionid, Targets targets);
    /// Null when that source, skill or action has no entry.
    Targets GetSkillUseHistoryTargets(std::int64_t srchandle, int skillid, int actionid) const;

    // TODO(entity): the creatures that died or left: EntityHistory (entity id, handle, entity type,
    // position), RecordEntity(creature) and OnEntityDead(creature) for the recorded types, OnEntityCreated,
    // GetEntityHistory(id, types), GetEntityHistoryEntityType(handle) answering TYPE_MAX, at most 32 entries
    // aged one every 5 seconds; entity/ calls them with the creature's plain fields, so nothing here needs it

    /// Forgets everything; a running ageing timer goes on.
    void CleanupHistory();

    const std::vector<SkillUseHistory>& SkillUses() const { return m_SkillUseHistoryLookup; }

private:
    void FrameStep() override;
    void TickSkillUseHistory();

    static constexpr std::size_t m_SkillUseHistoryLookup_MAX = 32;

    /// The oldest first.
    std::vector<SkillUseHistory> m_SkillUseHistoryLookup;
    /// Game time of the next ageing step; -1 until the first entry.
    float m_SkillUseHistoryLookupRemoveTime = -1;
    float m_SkillUseHistoryLookupRemoveTimeInterval = 1;
};

}  // namespace GameLogic

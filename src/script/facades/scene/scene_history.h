#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/handle.h"
#include "engine/math/vector.h"

namespace GameLogic {

/// A short memory of the scene for messages that arrive late: the targets that each creature's recent skill
/// actions hit, and the creatures that recently died or left. The start scene makes it, and it outlives every
/// load. It forgets its oldest skill use every second and its oldest creature every 5 seconds.
class SceneHistory final : public GameCore::SharedSingletonBehaviour<SceneHistory> {
public:
    /// Handed out to the skill effects that look them up.
    using Targets = engine::Shared<std::vector<std::int64_t>>;

    struct SkillUseHistory {
        std::int64_t m_srcHandle = 0;
        int m_skillID = 0;
        /// By action id.
        std::map<int, Targets> m_targets;
    };

    /// A creature that died or left, as it was then. Entity types are the record's numbers.
    struct EntityHistory {
        /// The entity id of its attribute record.
        std::uint32_t id = 0;
        std::int64_t handle = 0;
        std::int32_t entityType = 0;
        engine::Vector3 position;
    };

    /// What the type query answers for a handle without an entry.
    static constexpr std::int32_t TYPE_MAX = 25;

    static void Describe(engine::Type<SceneHistory>& type);

    /// Whether creatures of the entity type are remembered: other players, monsters, NPCs, pets, defenders,
    /// collectables, display and human monsters and clone pets; never the main player, player pets, summons
    /// or objects.
    static bool IsRecord(std::int32_t entity_type);

    /// Keeps a copy of the list. A source already remembered takes the new skill id and keeps its other
    /// actions.
    void SetSkillUseHistory(std::int64_t srchandle, int skillid, int actionid, Targets targets);
    /// Null when that source, skill or action has no entry.
    Targets GetSkillUseHistoryTargets(std::int64_t srchandle, int skillid, int actionid) const;

    /// Remembers a creature of a recorded type and answers the new entry; nothing for the other types.
    std::optional<EntityHistory> RecordEntity(std::uint32_t id, std::int64_t handle, std::int32_t entity_type,
                                              engine::Vector3 position);
    std::optional<EntityHistory> OnEntityDead(std::uint32_t id, std::int64_t handle, std::int32_t entity_type,
                                              engine::Vector3 position) {
        return RecordEntity(id, handle, entity_type, position);
    }
    /// A creature of a recorded type is back: its entries go.
    void OnEntityCreated(std::int64_t handle, std::int32_t entity_type);
    /// The newest entry with the entity id and one of the types.
    std::optional<EntityHistory> GetEntityHistory(std::uint32_t id,
                                                  const std::vector<std::int32_t>& types) const;
    /// The newest entry's type, or TYPE_MAX.
    std::int32_t GetEntityHistoryEntityType(std::int64_t handle) const;

    /// Forgets everything; a running ageing timer goes on.
    void CleanupHistory();

    const std::vector<SkillUseHistory>& SkillUses() const { return m_SkillUseHistoryLookup; }
    /// The oldest first.
    const std::vector<EntityHistory>& Entities() const { return m_EntityHistory; }

protected:
    void DidWake() override;

private:
    void FrameStep() override;
    void TickSkillUseHistory();
    void TickEntityHistory();

    static constexpr std::size_t m_SkillUseHistoryLookup_MAX = 32;

    /// The oldest first.
    std::vector<SkillUseHistory> m_SkillUseHistoryLookup;
    /// Game time of the next ageing step; -1 until the first entry.
    float m_SkillUseHistoryLookupRemoveTime = -1;
    float m_SkillUseHistoryLookupRemoveTimeInterval = 1;

    static constexpr std::size_t m_EntityHistory_MAX = 32;

    std::vector<EntityHistory> m_EntityHistory;
    float m_EntityHistoryRemoveTime = -1;
    float m_EntityHistoryTimeInterval = 5;
};

}  // namespace GameLogic

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/handle.h"
#include "entity/culling/entity_cull_rules.h"

namespace GameLogic {

class Creature;
class EntityRegistry;

/// The rules of culling, in the order added: which creatures a pass culls and un-culls, which new ones start
/// culled, and the pacing of un-culling through a queue. Distances are squared and on the ground, to the main
/// player; without a main player nothing is culled or un-culled.
///
/// Culling a creature can reach a script that removes creatures: the working lists hold handles, and dead
/// ones are passed over.
class EntityCullRuleBook {
public:
    /// The most creatures a pass un-culls is this plus 2.
    static inline std::int32_t s_maxUnCullPreUpdate = 16;

    void AddRule(std::shared_ptr<EntityBlockRule> rule);
    void AddRule(std::shared_ptr<EntityCullRule> rule);

    /// At spawn: whether the new creature starts culled, which is only marked.
    void ApplyRules(Creature& creature);
    /// One pass over the creatures: culls what the rules choose when `cullOut`, and un-culls the nearest
    /// of the candidates that remain, and the main player's current target.
    void ApplyRules(const EntityRegistry& entities, bool cullOut);
    /// Fills the candidates and the creatures to cull; false when there is nothing to do.
    bool CheckRules(const std::vector<engine::Handle<Creature>>& creatures);
    void ToCull(const engine::Handle<Creature>& creature);
    void ToCull(const std::vector<engine::Handle<Creature>>& creatures);
    /// Culls or un-culls them all at once; while culling, every new creature starts culled.
    void ToCullAllEntity(const EntityRegistry& entities, bool cull, bool withShadow);
    /// The queued un-culls: one per interval of scaled seconds.
    void InitVisibleUpdate(float dt);
    void CleanupTemp();
    void ClearInitVisibleQueue() { initVisibleQueue.clear(); }

    void SetIsQueueInitVisible(bool value) { isQueueInitVisible = value; }
    void SetInitVisibleInterval(float seconds) { initVisibleInterval = seconds; }
    /// Appends.
    void SetQueueVisibleFilterTypes(const std::vector<std::int32_t>& types);
    /// A new creature of the type that meets the condition starts culled. Replaces the type's condition.
    void SetEntityCreateCondition(std::int32_t entity_type,
                                  std::shared_ptr<EntityAttrConditionEval> condition);

    std::size_t InitVisibleQueueSize() const { return initVisibleQueue.size(); }
    bool BlockAllEntities() const { return blockAllEntities; }

    // The rules read and change the working lists.
    std::unordered_set<std::int32_t> mTypeFilter;
    /// Farthest first.
    CullCandidates mCandidate;
    std::vector<engine::Handle<Creature>> mToCull;

private:
    bool WantsQueue(const Creature& creature) const;

    std::vector<std::shared_ptr<EntityBlockRule>> mBlockRule;
    std::vector<std::shared_ptr<EntityCullRule>> mCullRule;
    std::vector<engine::Handle<Creature>> mTemp;
    /// The registered creatures of the present pass.
    std::vector<engine::Handle<Creature>> mCreatures;
    std::unordered_map<std::int32_t, std::shared_ptr<EntityAttrConditionEval>> m_OnEntityCreateCull;
    bool blockAllEntities = false;
    bool isQueueInitVisible = false;
    float initVisibleInterval = 0.3f;
    std::vector<std::int32_t> queueVisibleFilterTypes;
    std::deque<std::int64_t> initVisibleQueue;
    float minitVisibleInterval = 0;
};

}  // namespace GameLogic

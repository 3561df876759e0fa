#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/handle.h"
#include "entity/culling/entity_attr_condition_eval.h"

namespace GameLogic {

class Creature;
class EntityCullRuleBook;

/// A creature that a culling pass looks at, with its squared ground distance to the main player.
struct CullCandidate {
    engine::Handle<Creature> creature;
    float distanceSqr = 0;
};
using CullCandidates = std::vector<CullCandidate>;

/// Culls every candidate that meets its condition.
class EntityBlockRule {
public:
    explicit EntityBlockRule(std::shared_ptr<EntityAttrConditionEval> condition)
        : m_condition(std::move(condition)) {}

    /// Puts the condition's type among the types that the book looks at.
    void OnRuleAddTo(EntityCullRuleBook& book) const;

    bool enabled = true;
    std::shared_ptr<EntityAttrConditionEval> m_condition;
};

/// The base of the distance rules: the nearest `m_entityMax` of its creatures inside the radius stay shown.
class EntityCullRule {
public:
    virtual ~EntityCullRule() = default;

    /// True would end the pass's rules early.
    virtual bool Check(EntityCullRuleBook& /*book*/) { return false; }
    virtual void OnRuleAddTo(EntityCullRuleBook& /*book*/) {}

    bool enabled = true;
    /// A radius of 16.
    float mRadiusSqr = 256;
    std::int32_t m_entityCount = 0;
    std::int32_t m_entityMax = 16;
    std::shared_ptr<EntityAttrConditionEval> m_condition;

protected:
    /// Walks the candidates nearest first; those of the rule past the count or the radius leave them for the
    /// shared list.
    template <class Wants>
    void Keep(CullCandidates& candidates, Wants&& wants);
    /// Hands the shared list to the book and empties it.
    static void Flush(EntityCullRuleBook& book);

    /// One list for every rule, reused between passes.
    static std::vector<engine::Handle<Creature>>& s_sharedToCulled();
};

/// Monsters that meet the rule's condition.
class EntityMonsterCullRule : public EntityCullRule {
public:
    bool Check(EntityCullRuleBook& book) override;
    void OnRuleAddTo(EntityCullRuleBook& book) override;

    /// The monster types the monster rules may cull, as the scripts set them. Kept for them; no rule reads
    /// it.
    static std::unordered_set<std::int32_t> s_cullAbleMonsterType;
};

/// Other players, and then their pets with the places the players left.
class EntityOtherPlayerCullRule : public EntityCullRule {
public:
    bool Check(EntityCullRuleBook& book) override;
    void OnRuleAddTo(EntityCullRuleBook& book) override;
};

}  // namespace GameLogic

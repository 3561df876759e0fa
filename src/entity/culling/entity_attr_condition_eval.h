#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace GameLogic {

class Creature;

/// An entity type and, optionally, a named evaluation tree of the action data: the test of one culling, block
/// or creation rule.
class EntityAttrConditionEval {
public:
    /// A named condition's test.
    using Evaluator = std::function<bool(const Creature& creature)>;
    /// Finds the named condition, raising engine::Error when there is none of that name.
    using EvaluatorSource = std::function<Evaluator(const std::string& name)>;

    explicit EntityAttrConditionEval(std::int32_t entity_type = 0) : m_entityType(entity_type) {}

    void SetEntityType(std::int32_t entity_type) { m_entityType = entity_type; }
    /// With a name, binds the evaluation tree registered under it (raising, and leaving the condition without
    /// a tree, when there is none); with none, the condition tests the type only. An empty name is a name.
    void SetCondition(const std::string* name);
    /// False for a creature of another type, without running the tree.
    bool Eval(const Creature& creature) const;

    std::int32_t EntityType() const { return m_entityType; }
    bool CheckOnlyType() const { return m_checkOnlyType; }

    /// The action-evaluation manager group puts its look-up here while it lives; the conditions bound while
    /// there is none never hold.
    static EvaluatorSource s_evaluators;

private:
    std::int32_t m_entityType = 0;
    bool m_checkOnlyType = true;
    Evaluator m_EvalMananger;
};

}  // namespace GameLogic

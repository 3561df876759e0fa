#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace GameLogic {

class Creature;

/// Whether a creature is of an entity type and, when a condition name is given, meets the named condition
/// of the action data.
class EntityAttrConditionEval {
public:
    /// A named condition's test, which the action data provides.
    using Evaluator = std::function<bool(Creature& creature)>;
    /// Finds the named condition; empty when the action data has none of that name.
    using EvaluatorSource = std::function<Evaluator(const std::string& name)>;

    explicit EntityAttrConditionEval(std::int32_t entity_type) : m_entityType(entity_type) {}

    /// A name binds its condition; none tests only the type.
    void SetCondition(const std::string* name);
    bool Eval(Creature& creature) const;

    std::int32_t EntityType() const { return m_entityType; }
    bool CheckOnlyType() const { return m_checkOnlyType; }

    /// Installed by the action data; the conditions bound while it is missing never hold.
    // TODO(actions): the action-evaluation manager group installs its GetEvalManager here
    static EvaluatorSource s_evaluators;

private:
    std::int32_t m_entityType = 0;
    bool m_checkOnlyType = true;
    Evaluator m_evaluator;
};

}  // namespace GameLogic

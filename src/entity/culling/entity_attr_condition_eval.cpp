/*
 * Tests a creature by entity type first and then, if a condition was named, by its evaluator.
 * SetCondition fetches that evaluator from s_evaluators once, so a source installed later does not
 * reach conditions already bound.
 */
#include "entity/culling/entity_attr_condition_eval.h"

#include "entity/creature/creature.h"

namespace GameLogic {

EntityAttrConditionEval::EvaluatorSource EntityAttrConditionEval::s_evaluators;

void EntityAttrConditionEval::SetCondition(const std::string* name) {
    m_checkOnlyType = name == nullptr;
    m_EvalMananger = {};
    if (name && s_evaluators) {
        m_EvalMananger = s_evaluators(*name);
    }
}

bool EntityAttrConditionEval::Eval(const Creature& creature) const {
    if (static_cast<std::int32_t>(creature.EntityType()) != m_entityType) {
        return false;
    }
    if (m_checkOnlyType) {
        return true;
    }
    return m_EvalMananger && m_EvalMananger(creature);
}

}  // namespace GameLogic

#include "actions/eval/entity_attr_condition_eval.h"

#include "actions/eval/action_eval_manager.h"
#include "engine/base/error.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

void EntityAttrConditionEval::SetCondition(const engine::OptionalText& name) {
    if (!name) {
        m_checkOnlyType = true;
        return;
    }
    m_EvalMananger = engine::Require(ActionEvalManagerGroup::Instance()).GetEvalManager(*name);
}

bool EntityAttrConditionEval::Eval(const GameLogic::Creature& creature) const {
    if (static_cast<std::int32_t>(creature.EntityType()) != m_entityType) {
        return false;
    }
    if (m_checkOnlyType) {
        return true;
    }
    // A condition whose tree could not be bound, or whose manager is gone, is not met.
    const engine::Handle<ActionEvalManager> manager = m_EvalMananger;
    return manager && manager->Eval(creature);
}

}  // namespace ActionSystem

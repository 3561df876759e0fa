/*
 * Answers named yes-or-no questions about a creature by running an action tree on it. The group
 * maps names to manager components and, once awake, installs a factory in EntityAttrConditionEval
 * that turns a name into a predicate. Calling the predicate reaches Eval, which hands the creature
 * to the manager's current runner. A name has to be registered before a predicate is requested for
 * it.
 */
#include "actions/eval/action_eval_manager.h"

#include "actions/runtime/action_runner.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/culling/entity_attr_condition_eval.h"

namespace ActionSystem {

REGISTER_CLASS(ActionEvalManager, ActionManager);
REGISTER_CLASS(ActionEvalManagerGroup, engine::Component);

void ActionEvalManager::Describe(engine::Type<ActionEvalManager>& /*type*/) {}

void ActionEvalManager::DidWake() {
    ActionManager::DidWake();
    SetEnabled(false);
}

bool ActionEvalManager::Eval(const GameLogic::Creature& creature) {
    // Held for the call: a node's call may rebind the manager and give the runner back to its pool.
    const engine::Shared<ActionRunner> runner = CurrentActionRunner();
    // Without a runner the answer is false rather than an error.
    return runner && runner->Eval(creature.ThisWeakPtr());
}

void ActionEvalManagerGroup::Describe(engine::Type<ActionEvalManagerGroup>& /*type*/) {}

void ActionEvalManagerGroup::DidWake() {
    SharedSingletonBehaviour::DidWake();
    GameLogic::EntityAttrConditionEval::s_evaluators = [this](const std::string& name) {
        // Looked up once, when the predicate is made, so an unknown name raises here and not at
        // the first test.
        const engine::Handle<ActionEvalManager> found = GetEvalManager(name);
        return [found](const GameLogic::Creature& creature) {
            // A condition whose manager is gone is not met.
            const engine::Handle<ActionEvalManager> manager = found;
            return manager && manager->Eval(creature);
        };
    };
}

void ActionEvalManagerGroup::WillDestroy() {
    // The factory captures this, so it has to be removed before the group is gone.
    GameLogic::EntityAttrConditionEval::s_evaluators = nullptr;
    SharedSingletonBehaviour::WillDestroy();
}

void ActionEvalManagerGroup::SetEvalManager(const std::string& mgrID, const std::string& treeName) {
    // A new name gets an empty handle here, so the test below covers both a first registration and
    // a manager that has since gone.
    engine::Handle<ActionEvalManager>& manager = m_EvalManager[mgrID];
    if (!manager) {
        manager = GetNode().AddComponent<ActionEvalManager>();
    }
    manager->SetRootAction(treeName);
}

engine::Handle<ActionEvalManager> ActionEvalManagerGroup::GetEvalManager(const std::string& mgrID) const {
    const auto found = m_EvalManager.find(mgrID);
    if (found == m_EvalManager.end() || !found->second) {
        throw engine::Error("no evaluation tree is registered as \"{0}\"", mgrID);
    }
    return found->second;
}

}  // namespace ActionSystem

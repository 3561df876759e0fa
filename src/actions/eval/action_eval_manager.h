#pragma once

#include <map>
#include <string>

#include "actions/runtime/action_manager.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/handle.h"

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// An action manager that only answers questions: it never runs on its own, and Eval runs its tree on a
/// creature from start to end within the call.
class ActionEvalManager final : public ActionManager {
public:
    static void Describe(engine::Type<ActionEvalManager>& type);

    /// Whether the tree ends in success on that creature within 15 updates. The runner keeps only the
    /// creature's weak handle.
    bool Eval(const GameLogic::Creature& creature);

protected:
    void DidWake() override;
    void FrameStep() override {}
};

/// The evaluation managers that the scripts register by name, as components on the group's own node (the
/// entity manager's).
class ActionEvalManagerGroup final : public GameCore::SharedSingletonBehaviour<ActionEvalManagerGroup> {
public:
    static void Describe(engine::Type<ActionEvalManagerGroup>& type);

    /// Registers a manager under `mgrID` when there is none, then binds the tree, which stops a running
    /// evaluation and empties its shared variables.
    void SetEvalManager(const std::string& mgrID, const std::string& treeName);
    /// Raises engine::Error for an identifier that was never registered.
    engine::Handle<ActionEvalManager> GetEvalManager(const std::string& mgrID) const;

protected:
    /// While it lives, the named conditions of culling and creation rules are its trees.
    void DidWake() override;
    void WillDestroy() override;

private:
    std::map<std::string, engine::Handle<ActionEvalManager>> m_EvalManager;
};

}  // namespace ActionSystem

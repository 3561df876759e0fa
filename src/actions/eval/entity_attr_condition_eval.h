#pragma once

#include <cstdint>

#include "engine/base/handle.h"
#include "engine/base/text/text.h"

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

class ActionEvalManager;

/// An entity type and, optionally, a named evaluation tree: the test of one culling, block or creation rule.
class EntityAttrConditionEval {
public:
    void SetEntityType(std::int32_t entity_type) { m_entityType = entity_type; }
    /// With a name, binds the evaluation tree registered under it (raising engine::Error, and leaving the
    /// condition without a tree, when there is none); with none, the condition tests the type only. An
    /// empty name is a name.
    void SetCondition(const engine::OptionalText& name);
    /// False for a creature of another type, without running the tree.
    bool Eval(const GameLogic::Creature& creature) const;

    std::int32_t m_entityType = 0;
    bool m_checkOnlyType = false;
    engine::Handle<ActionEvalManager> m_EvalMananger;
};

}  // namespace ActionSystem

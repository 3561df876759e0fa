#pragma once

#include <cstdint>

#include "actions/runtime/action.h"

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// How a three-way comparison result becomes a condition; any other value never holds.
enum class eCompareType : std::int32_t {
    equal = 0,
    not_equal = 1,
    greater = 2,
    greater_equal = 3,
    less = 4,
    less_equal = 5,
};

/// Whether `result` (negative, 0 or positive) satisfies the comparison `flag`.
bool CompareHolds(std::int32_t flag, int result);
/// A reference against the creature's attribute `src_key`, the reference first: the global variable
/// `globalVarID` of the data type's table, or `localVar` when that is 0.
int CompareReferenceWithAttr(const GameLogic::Creature& creature, std::int32_t dataType, std::int32_t src_key,
                             std::int32_t globalVarID, std::int64_t localVar);

/// The common part of the condition nodes: each tests the runner's creature in its first update and answers
/// at once. A node run without a creature, or that reads a global variable the scripts have not set, logs the
/// error and fails.
class ConditionAction : public Action {
public:
    void OnStart() override {}
    ActionStatus OnUpdate() override;

protected:
    virtual bool Test(const GameLogic::Creature& creature) const = 0;
};

/// The common part of the nodes whose bool 0 `flag` is the truth value they succeed on.
class FlaggedConditionAction : public ConditionAction {
public:
    void ReadActionData(ActionData& record) override;

    bool flag = false;

protected:
    bool Test(const GameLogic::Creature& creature) const final { return Truth(creature) == flag; }
    virtual bool Truth(const GameLogic::Creature& creature) const = 0;
};

class EvalIsMonsterTypeAction final : public ActionOf<ActionType::EvalIsMonsterType, FlaggedConditionAction> {
public:
    void ReadActionData(ActionData& record) override;

    std::int32_t globalVarID = 0;

private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

class EvalIsFriendlyAction final : public ActionOf<ActionType::EvalIsFriendly, FlaggedConditionAction> {
private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

class EvalIsEnemyAction final : public ActionOf<ActionType::EvalIsEnemy, FlaggedConditionAction> {
private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

class EvalCompareEntityAttrToListAction final
    : public ActionOf<ActionType::EvalCompareEntityAttrToList, FlaggedConditionAction> {
public:
    void ReadActionData(ActionData& record) override;

    std::int32_t dataType = 0;
    std::int32_t src_key = 0;
    std::int32_t globalVarID = 0;

private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

class EvalIsEntityTypeAction final : public ActionOf<ActionType::EvalIsEntityType, FlaggedConditionAction> {
public:
    void ReadActionData(ActionData& record) override;

    std::int32_t entity_type = 0;

private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

/// The common part of the two nodes that compare a reference with an attribute, the reference first: the
/// global variable `globalVarID` of the data type's table, or the node's own `localVar` when that is 0.
class CompareAttrToValueAction : public ConditionAction {
public:
    void ReadActionData(ActionData& record) override;

    std::int32_t flag = 0;
    std::int32_t dataType = 0;
    std::int32_t src_key = 0;
    std::int32_t globalVarID = 0;
    std::int64_t localVar = 0;

protected:
    int CompareWith(const GameLogic::Creature& owner) const;
};

/// The reference against the creature's attribute `src_key`.
class EvalCompareEntityAttrToValueAction final
    : public ActionOf<ActionType::EvalCompareEntityAttrToValue, CompareAttrToValueAction> {
private:
    bool Test(const GameLogic::Creature& creature) const override;
};

/// The reference against the main player's attribute `src_key`; without a main player the result is -1.
class EvalComparePlayerAttrToValueAction final
    : public ActionOf<ActionType::EvalComparePlayerAttrToValue, CompareAttrToValueAction> {
private:
    bool Test(const GameLogic::Creature& creature) const override;
};

/// The creature's attribute `src_key` against the main player's `dst_key`, the creature's first.
class EvalCompareEntityAttrToPlayerAction final
    : public ActionOf<ActionType::EvalCompareEntityAttrToPlayer, ConditionAction> {
public:
    void ReadActionData(ActionData& record) override;

    std::int32_t flag = 0;
    std::int32_t dataType = 0;
    std::int32_t src_key = 0;
    std::int32_t dst_key = 0;

private:
    bool Test(const GameLogic::Creature& creature) const override;
};

}  // namespace ActionSystem

/*
 * Answers yes-or-no questions about a creature for the action tree. ReadActionData fills a node's
 * fields from its record, then OnUpdate fetches the creature and turns the node's Test into
 * Success or Failure. The flagged nodes supply a bool through Truth, which the inherited Test
 * matches against flag. The comparing nodes get a signed result from ActionVariable and let
 * CompareHolds interpret it. Testing is const, so a node carries nothing over from one update to
 * the next.
 */
#include "actions/nodes/conditions/condition_actions.h"

#include "actions/eval/action_variable.h"
#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/main_player.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "entity/creature/creature.h"
#include "net/attributes/entity_attr.h"

namespace ActionSystem {

REGISTER_ACTION(EvalIsMonsterTypeAction);
REGISTER_ACTION(EvalIsFriendlyAction);
REGISTER_ACTION(EvalIsEnemyAction);
REGISTER_ACTION(EvalCompareEntityAttrToValueAction);
REGISTER_ACTION(EvalCompareEntityAttrToListAction);
REGISTER_ACTION(EvalCompareEntityAttrToPlayerAction);
REGISTER_ACTION(EvalIsEntityTypeAction);
REGISTER_ACTION(EvalComparePlayerAttrToValueAction);

// The enum has a fixed 32-bit underlying type, so casting any number from the data is well
// defined, and an unlisted one drops out of the switch to the final return. Only the sign of the
// result counts: 1 and 5 both satisfy flag 2, while 0 satisfies flags 0, 3 and 5.
bool CompareHolds(std::int32_t flag, int result) {
    switch (static_cast<eCompareType>(flag)) {
        case eCompareType::equal:
            return result == 0;
        case eCompareType::not_equal:
            return result != 0;
        case eCompareType::greater:
            return result > 0;
        case eCompareType::greater_equal:
            return result >= 0;
        case eCompareType::less:
            return result < 0;
        case eCompareType::less_equal:
            return result <= 0;
    }
    return false;
}

namespace {

// The pointer is borrowed for the duration of one ActionVariable call; nothing here stores it.
const NetWorkUnit::NetAttributeBase* RecordOf(const GameLogic::Creature& creature) {
    return creature.EntityAttr().get();
}

}  // namespace

ActionStatus ConditionAction::OnUpdate() {
    const engine::Handle<GameLogic::Creature> creature = Creature().Object();
    if (!creature) {
        engine::LogError("{0} has no creature to test", KindName());
        return ActionStatus::Failure;
    }
    try {
        // A false condition and a caught error give the same Failure, so only the log tells them
        // apart. Exceptions other than engine::Error pass through to the caller.
        return Test(*creature) ? ActionStatus::Success : ActionStatus::Failure;
    } catch (const engine::Error& error) {
        engine::LogError("{0}: {1}", KindName(), error.what());
        return ActionStatus::Failure;
    }
}

// Derived nodes call this before reading their own fields. Reads are positional, so swapping two
// reads of the same type would exchange their values.
void FlaggedConditionAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    flag = record.ReadBool();
}

void EvalIsMonsterTypeAction::ReadActionData(ActionData& record) {
    FlaggedConditionAction::ReadActionData(record);
    globalVarID = record.ReadInt32();
}

bool EvalIsMonsterTypeAction::Truth(const GameLogic::Creature& creature) const {
    return ActionVariable::IsMonsterType(creature, globalVarID);
}

bool EvalIsFriendlyAction::Truth(const GameLogic::Creature& creature) const {
    return ActionVariable::IsFriendly(creature);
}

bool EvalIsEnemyAction::Truth(const GameLogic::Creature& creature) const {
    return ActionVariable::IsEnemy(creature);
}

void EvalCompareEntityAttrToListAction::ReadActionData(ActionData& record) {
    FlaggedConditionAction::ReadActionData(record);
    dataType = record.ReadInt32();
    src_key = record.ReadInt32();
    globalVarID = record.ReadInt32();
}

// Unlike in CompareReferenceWithAttr, a globalVarID of 0 has no special meaning here and is passed
// on as it is.
bool EvalCompareEntityAttrToListAction::Truth(const GameLogic::Creature& creature) const {
    return ActionVariable::EvalAttr2List(dataType, RecordOf(creature), src_key, globalVarID);
}

void EvalIsEntityTypeAction::ReadActionData(ActionData& record) {
    FlaggedConditionAction::ReadActionData(record);
    entity_type = record.ReadInt32();
}

bool EvalIsEntityTypeAction::Truth(const GameLogic::Creature& creature) const {
    // Comparing as integers lets a number that names no entity type simply match nothing; with
    // flag false the node then succeeds.
    return static_cast<std::int32_t>(creature.EntityType()) == entity_type;
}

void CompareAttrToValueAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    flag = record.ReadInt32();
    dataType = record.ReadInt32();
    src_key = record.ReadInt32();
    globalVarID = record.ReadInt32();
    localVar = record.ReadLong();
}

int CompareReferenceWithAttr(const GameLogic::Creature& creature, std::int32_t dataType, std::int32_t src_key,
                             std::int32_t globalVarID, std::int64_t localVar) {
    // Global variable 0 cannot be a reference: 0 selects the node's own number.
    if (globalVarID != 0) {
        return ActionVariable::EvalAttr2Value(dataType, RecordOf(creature), src_key, globalVarID);
    }
    // With localVar 10 and an attribute of 7 the result is positive, so flag 2 holds when the
    // reference exceeds the attribute, not the reverse.
    return ActionVariable::EvalAttr2Number(dataType, RecordOf(creature), src_key, localVar);
}

int CompareAttrToValueAction::CompareWith(const GameLogic::Creature& owner) const {
    return CompareReferenceWithAttr(owner, dataType, src_key, globalVarID, localVar);
}

bool EvalCompareEntityAttrToValueAction::Test(const GameLogic::Creature& creature) const {
    return CompareHolds(flag, CompareWith(creature));
}

// The creature is ignored, yet OnUpdate still fails the node without one. The -1 for a missing
// player counts as "less", so flags 1, 4 and 5 hold and flags 0, 2 and 3 do not.
bool EvalComparePlayerAttrToValueAction::Test(const GameLogic::Creature& /*creature*/) const {
    const engine::Handle<GameLogic::Creature> player = ActionMainPlayer::Get();
    return CompareHolds(flag, player ? CompareWith(*player) : -1);
}

void EvalCompareEntityAttrToPlayerAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    flag = record.ReadInt32();
    dataType = record.ReadInt32();
    src_key = record.ReadInt32();
    dst_key = record.ReadInt32();
}

// Here the creature's side comes first: 30 on the creature against 20 on the player satisfies flag
// 2.
bool EvalCompareEntityAttrToPlayerAction::Test(const GameLogic::Creature& creature) const {
    return CompareHolds(flag,
                        ActionVariable::EvalAttr2Player(dataType, RecordOf(creature), src_key, dst_key));
}

}  // namespace ActionSystem

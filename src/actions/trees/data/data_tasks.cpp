/*
 * Feeds tree variables with entities, the main player's node and random picks, and turns questions
 * about creatures into success or failure. The entity tasks ask the EntityManager and store nodes,
 * not creatures. The tests share one update: EvalCreatureTask finds the creature, calls the
 * virtual Test and maps its answer to a status. Yes-or-no tests supply Truth, which
 * EvalFlaggedTask compares with the flag, while attribute tests override Test themselves and hand
 * the comparing to ActionSystem.
 */
#include "actions/trees/data/data_tasks.h"

#include "actions/eval/action_variable.h"
#include "actions/nodes/conditions/condition_actions.h"
#include "actions/runtime/main_player.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"

namespace TreeTasks {

REGISTER_TASK(GetEntities);
REGISTER_TASK(FindEntity);
REGISTER_TASK(GetPlayerAvatar);
REGISTER_TASK(GetSkillOnMeDirPos);
REGISTER_TASK(RandomVector3);
REGISTER_TASK(RandomArrayNumber);
REGISTER_TASK(RandomArrayString);
REGISTER_TASK(TaskDialogReader);
REGISTER_TASK(EvalIsEntityType);
REGISTER_TASK(EvalIsFriendly);
REGISTER_TASK(EvalIsEnemy);
REGISTER_TASK(EvalIsMonsterType);
REGISTER_TASK(EvalCompareEntityAttrToList);
REGISTER_TASK(EvalCompareEntityAttrToValue);
REGISTER_TASK(EvalComparePlayerAttrToValue);
REGISTER_TASK(EvalCompareEntityAttrToPlayer);

using ActionSystem::ActionVariable;
using GameLogic::Creature;

namespace {

constexpr float kInclusiveBound = 1;

engine::Handle<engine::Node> NodeOf(const engine::Handle<Creature>& creature) {
    return creature ? &creature->GetNode() : nullptr;
}

// The pointer is borrowed and owns nothing, so use it within the call at hand and do not store it.
const NetWorkUnit::NetAttributeBase* RecordOf(const Creature& creature) {
    return creature.EntityAttr().get();
}

}  // namespace

// These point at this object's own members. Until this has run the entries are null, and OnUpdate
// would write through them.
void GetEntities::OnAwake() {
    m_outputs = {&storeValue0, &storeValue1, &storeValue2, &storeValue3, &storeValue4,
                 &storeValue5, &storeValue6, &storeValue7, &storeValue8, &storeValue9};
}

TaskStatus GetEntities::OnUpdate() {
    const engine::Handle<GameLogic::EntityManager> manager = GameLogic::EntityManager::Instance();
    // A missing manager counts as success with the outputs untouched, whereas FindEntity fails in
    // that case.
    if (!manager) {
        return TaskStatus::Success;
    }
    const std::vector<engine::Handle<Creature>> found =
        manager->GetEntitiesByID(static_cast<std::uint32_t>(id.Get()), entityType);
    // Twelve entities fill the ten outputs and the last two are dropped; three fill storeValue0 to
    // storeValue2 only.
    for (std::size_t i = 0; i < found.size() && i < m_outputs.size(); ++i) {
        m_outputs[i]->Set(NodeOf(found[i]));
    }
    return TaskStatus::Success;
}

// Lists the outputs itself instead of using m_outputs, so it works before OnAwake too. The entity
// type is not reset.
void GetEntities::OnReset() {
    id.Set(0);
    for (NodeVar* output : {&storeValue0, &storeValue1, &storeValue2, &storeValue3, &storeValue4,
                            &storeValue5, &storeValue6, &storeValue7, &storeValue8, &storeValue9}) {
        output->Set(nullptr);
    }
}

TaskStatus FindEntity::OnUpdate() {
    const engine::Handle<GameLogic::EntityManager> manager = GameLogic::EntityManager::Instance();
    engine::Handle<Creature> creature;
    if (!manager || !manager->FindEntityTypeID(static_cast<std::uint32_t>(id), {entityType}, creature)) {
        return TaskStatus::Failure;
    }
    storeValue0.Set(NodeOf(creature));
    return TaskStatus::Success;
}

void GetPlayerAvatar::OnStart() {
    // Read at start only: a main player that appears later is not picked up until the task starts
    // again.
    playerAvatar.Set(NodeOf(ActionSystem::ActionMainPlayer::Get()));
}

TaskStatus RandomVector3::OnUpdate() {
    const engine::Vector3 low = min.Get();
    // The bound is raised on each axis, so results can exceed max: min 0 and max 2 with inclusive
    // draw between 0 and 3.
    const engine::Vector3 high = max.Get() + (inclusive ? kInclusiveBound : 0.0f);
    engine::Vector3 result;
    for (int axis = 0; axis < 3; ++axis) {
        result[axis] = engine::Random::Range(low[axis], high[axis]);
    }
    storeResult.Set(result);
    return TaskStatus::Success;
}

void RandomVector3::OnReset() {
    min.Set(engine::Vector3(0.0f));
    max.Set(engine::Vector3(0.0f));
    storeResult.Set(engine::Vector3(0.0f));
    inclusive = false;
}

TaskStatus RandomArrayNumber::OnUpdate() {
    // An empty list still ends in success, and storeResult keeps its earlier value.
    if (!ArrayOfInteger.empty()) {
        // The size goes in as the upper bound, 3 for three elements, so this relies on the integer
        // Range leaving that bound out: the last index is 2.
        storeResult.Set(
            engine::At(ArrayOfInteger, engine::Random::Range(0, static_cast<int>(ArrayOfInteger.size()))));
    }
    return TaskStatus::Success;
}

TaskStatus RandomArrayString::OnUpdate() {
    if (!ArrayOfInteger.empty()) {
        storeResult.Set(
            engine::At(ArrayOfInteger, engine::Random::Range(0, static_cast<int>(ArrayOfInteger.size()))));
    }
    return TaskStatus::Success;
}

TaskStatus EvalCreatureTask::OnUpdate() {
    const engine::Handle<engine::Node> chosen = InputGameObject.Get();
    // Falls back to the node that owns the tree when no input is chosen.
    const engine::Handle<Creature> creature = (chosen ? *chosen : GetNode()).GetComponent<Creature>();
    // An error and a plain false both give Failure, so only the log tells them apart.
    try {
        return Test(creature.Get()) ? TaskStatus::Success : TaskStatus::Failure;
    } catch (const engine::Error& error) {
        engine::LogError("{0}: {1}", Info().name, error.what());
        return TaskStatus::Failure;
    }
}

const Creature& EvalCreatureTask::Subject(const Creature* creature) const {
    // Raising lets the tests work on a reference; the catch in OnUpdate turns it into a failure.
    if (!creature) {
        throw engine::NullError("there is no creature to test");
    }
    return *creature;
}

bool EvalIsEntityType::Truth(const Creature& creature) const {
    return static_cast<std::int32_t>(creature.EntityType()) == entity_type;
}

bool EvalIsFriendly::Truth(const Creature& creature) const {
    return ActionVariable::IsFriendly(creature);
}

bool EvalIsEnemy::Truth(const Creature& creature) const {
    return ActionVariable::IsEnemy(creature);
}

bool EvalIsMonsterType::Truth(const Creature& creature) const {
    return ActionVariable::IsMonsterType(creature, globalVarID);
}

bool EvalCompareEntityAttrToList::Test(const Creature* creature) const {
    // A false flag inverts the answer, but a missing creature fails under either flag, because
    // Subject raises before the comparison.
    return ActionVariable::EvalAttr2List(dataType, RecordOf(Subject(creature)), src_key, globalVarID) == flag;
}

bool EvalCompareEntityAttrToValue::Test(const Creature* creature) const {
    return ActionSystem::CompareHolds(flag, ActionSystem::CompareReferenceWithAttr(
                                                Subject(creature), dataType, src_key, globalVarID, localVar));
}

// Does not call Subject, so a null creature raises nothing here.
bool EvalComparePlayerAttrToValue::Test(const Creature* /*creature*/) const {
    const engine::Handle<Creature> player = ActionSystem::ActionMainPlayer::Get();
    // Without a player, -1 goes through CompareHolds like another comparison result, so the flag
    // still decides the outcome and nothing is logged here.
    return ActionSystem::CompareHolds(flag, player ? ActionSystem::CompareReferenceWithAttr(
                                                         *player, dataType, src_key, globalVarID, localVar)
                                                   : -1);
}

bool EvalCompareEntityAttrToPlayer::Test(const Creature* creature) const {
    return ActionSystem::CompareHolds(
        flag, ActionVariable::EvalAttr2Player(dataType, RecordOf(Subject(creature)), src_key, dst_key));
}

}  // namespace TreeTasks

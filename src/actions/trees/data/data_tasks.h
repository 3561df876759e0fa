#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"

// The game's tasks that produce data: entities, the main player, random values; and the tests of
// creatures and their attributes.

namespace GameLogic {
class Creature;
}

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;
using NodeVar = Var<engine::Handle<engine::Node>>;

/// Fills up to ten outputs with the entities of a configuration id and kind; outputs past the number found
/// keep what they held.
class GetEntities final : public engine::ActionTask {
public:
    static void Describe(TaskType<GetEntities>& type) {
        type.Field("entityType", &GetEntities::entityType)
            .Field("id", &GetEntities::id)
            .Field("storeValue0", &GetEntities::storeValue0)
            .Field("storeValue1", &GetEntities::storeValue1)
            .Field("storeValue2", &GetEntities::storeValue2)
            .Field("storeValue3", &GetEntities::storeValue3)
            .Field("storeValue4", &GetEntities::storeValue4)
            .Field("storeValue5", &GetEntities::storeValue5)
            .Field("storeValue6", &GetEntities::storeValue6)
            .Field("storeValue7", &GetEntities::storeValue7)
            .Field("storeValue8", &GetEntities::storeValue8)
            .Field("storeValue9", &GetEntities::storeValue9);
    }

    void OnAwake() override;
    TaskStatus OnUpdate() override;
    void OnReset() override;

    std::int32_t entityType = 0;
    Var<int> id;
    NodeVar storeValue0, storeValue1, storeValue2, storeValue3, storeValue4;
    NodeVar storeValue5, storeValue6, storeValue7, storeValue8, storeValue9;

private:
    std::array<NodeVar*, 10> m_outputs{};
};

class FindEntity final : public engine::ActionTask {
public:
    static void Describe(TaskType<FindEntity>& type) {
        type.Field("id", &FindEntity::id)
            .Field("entityType", &FindEntity::entityType)
            .Field("storeValue0", &FindEntity::storeValue0);
    }

    /// Failure, leaving the output as it was, when there is no such entity.
    TaskStatus OnUpdate() override;

    int id = 0;
    std::int32_t entityType = 1;
    NodeVar storeValue0;
};

/// Stores the main player's node, or none without a main player.
class GetPlayerAvatar final : public engine::ActionTask {
public:
    static void Describe(TaskType<GetPlayerAvatar>& type) {
        type.Field("playerAvatar", &GetPlayerAvatar::playerAvatar);
    }

    void OnStart() override;

    NodeVar playerAvatar;
};

/// Produces no position: it always fails.
class GetSkillOnMeDirPos final : public engine::ActionTask {
public:
    static void Describe(TaskType<GetSkillOnMeDirPos>& type) {
        type.Field("TargetPosition", &GetSkillOnMeDirPos::TargetPosition)
            .Field("Length", &GetSkillOnMeDirPos::Length);
    }

    TaskStatus OnUpdate() override { return TaskStatus::Failure; }

    Var<engine::Vector3> TargetPosition;
    float Length = 0;
};

/// Each axis uniform between `min` and `max`, the upper bound one more with `inclusive`.
class RandomVector3 final : public engine::ActionTask {
public:
    static void Describe(TaskType<RandomVector3>& type) {
        type.Field("min", &RandomVector3::min)
            .Field("max", &RandomVector3::max)
            .Field("inclusive", &RandomVector3::inclusive)
            .Field("storeResult", &RandomVector3::storeResult);
    }

    TaskStatus OnUpdate() override;
    void OnReset() override;

    Var<engine::Vector3> min;
    Var<engine::Vector3> max;
    bool inclusive = false;
    Var<engine::Vector3> storeResult;
};

/// Stores an element of the list chosen at random; nothing for an empty list.
class RandomArrayNumber final : public engine::ActionTask {
public:
    static void Describe(TaskType<RandomArrayNumber>& type) {
        type.Field("ArrayOfInteger", &RandomArrayNumber::ArrayOfInteger)
            .Field("storeResult", &RandomArrayNumber::storeResult);
    }

    TaskStatus OnUpdate() override;

    std::vector<std::int32_t> ArrayOfInteger;
    Var<int> storeResult;
};

class RandomArrayString final : public engine::ActionTask {
public:
    static void Describe(TaskType<RandomArrayString>& type) {
        type.Field("ArrayOfInteger", &RandomArrayString::ArrayOfInteger)
            .Field("storeResult", &RandomArrayString::storeResult);
    }

    TaskStatus OnUpdate() override;

    std::vector<std::string> ArrayOfInteger;
    Var<std::string> storeResult;
};

/// Carries its parameters, reads and writes nothing, and runs for ever.
class TaskDialogReader final : public engine::ActionTask {
public:
    static void Describe(TaskType<TaskDialogReader>& type) {
        type.Field("ReferenceTask", &TaskDialogReader::ReferenceTask)
            .Field("InputTaskID", &TaskDialogReader::InputTaskID)
            .Field("InputWhichDialg", &TaskDialogReader::InputWhichDialg)
            .Field("InputWhichDialogIndex", &TaskDialogReader::InputWhichDialogIndex)
            .Field("OutputIcon", &TaskDialogReader::OutputIcon)
            .Field("OutputName", &TaskDialogReader::OutputName)
            .Field("OutputContent", &TaskDialogReader::OutputContent)
            .Field("OutputIconPosition", &TaskDialogReader::OutputIconPosition);
    }

    TaskStatus OnUpdate() override { return TaskStatus::Running; }

    Var<int> ReferenceTask;
    Var<int> InputTaskID;
    Var<int> InputWhichDialg;
    Var<int> InputWhichDialogIndex;
    Var<int> OutputIcon;
    Var<std::string> OutputName;
    Var<std::string> OutputContent;
    Var<int> OutputIconPosition;
};

/// The common part of the creature tests: they test the creature of `InputGameObject` (the owner's node when
/// empty) in their update. Without a creature, or on an error in the test, they log it and fail.
class EvalCreatureTask : public engine::ActionTask {
public:
    TaskStatus OnUpdate() final;

    NodeVar InputGameObject;

protected:
    /// Null when the node has no creature.
    virtual bool Test(const GameLogic::Creature* creature) const = 0;
    /// Raises when there is none.
    const GameLogic::Creature& Subject(const GameLogic::Creature* creature) const;
};

/// The tests that succeed when their truth equals `flag`.
class EvalFlaggedTask : public EvalCreatureTask {
public:
    bool flag = true;

protected:
    bool Test(const GameLogic::Creature* creature) const final { return Truth(Subject(creature)) == flag; }
    virtual bool Truth(const GameLogic::Creature& creature) const = 0;
};

class EvalIsEntityType final : public EvalFlaggedTask {
public:
    static void Describe(TaskType<EvalIsEntityType>& type) {
        type.Field("InputGameObject", &EvalIsEntityType::InputGameObject)
            .Field("flag", &EvalIsEntityType::flag)
            .Field("entity_type", &EvalIsEntityType::entity_type);
    }

    std::int32_t entity_type = 0;

private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

class EvalIsFriendly final : public EvalFlaggedTask {
public:
    static void Describe(TaskType<EvalIsFriendly>& type) {
        type.Field("InputGameObject", &EvalIsFriendly::InputGameObject).Field("flag", &EvalIsFriendly::flag);
    }

private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

class EvalIsEnemy final : public EvalFlaggedTask {
public:
    static void Describe(TaskType<EvalIsEnemy>& type) {
        type.Field("InputGameObject", &EvalIsEnemy::InputGameObject).Field("flag", &EvalIsEnemy::flag);
    }

private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

class EvalIsMonsterType final : public EvalFlaggedTask {
public:
    static void Describe(TaskType<EvalIsMonsterType>& type) {
        type.Field("InputGameObject", &EvalIsMonsterType::InputGameObject)
            .Field("flag", &EvalIsMonsterType::flag)
            .Field("globalVarID", &EvalIsMonsterType::globalVarID);
    }

    std::int32_t globalVarID = 1;

private:
    bool Truth(const GameLogic::Creature& creature) const override;
};

/// `src_type` and `dst_type` are carried and not consulted.
enum class EntityAttrType : std::int32_t { creature = 0, avatar = 1, monster = 2 };

/// The fields that the attribute comparisons share.
class EvalCompareEntityAttrBase : public EvalCreatureTask {
public:
    template <class T>
    static void DescribeBase(TaskType<T>& type) {
        type.Field("InputGameObject", &T::InputGameObject)
            .Field("dataType", &T::dataType)
            .Field("src_type", &T::src_type)
            .Field("src_key", &T::src_key);
    }

    std::int32_t dataType = 0;
    EntityAttrType src_type = EntityAttrType::creature;
    std::int32_t src_key = 0;
};

class EvalCompareEntityAttrBase2 : public EvalCompareEntityAttrBase {
public:
    EntityAttrType dst_type = EntityAttrType::creature;
};

class EvalCompareEntityAttrToList final : public EvalCompareEntityAttrBase {
public:
    static void Describe(TaskType<EvalCompareEntityAttrToList>& type) {
        DescribeBase(type);
        type.Field("globalVarID", &EvalCompareEntityAttrToList::globalVarID)
            .Field("flag", &EvalCompareEntityAttrToList::flag);
    }

    std::int32_t globalVarID = 0;
    bool flag = true;

private:
    bool Test(const GameLogic::Creature* creature) const override;
};

/// The reference (global variable `globalVarID`, or `localVar` when that is 0) against the attribute.
class EvalCompareEntityAttrToValue : public EvalCompareEntityAttrBase {
public:
    static void Describe(TaskType<EvalCompareEntityAttrToValue>& type) { DescribeValue(type); }

    template <class T>
    static void DescribeValue(TaskType<T>& type) {
        DescribeBase(type);
        type.Field("flag", &T::flag).Field("globalVarID", &T::globalVarID).Field("localVar", &T::localVar);
    }

    std::int32_t flag = 0;
    std::int32_t globalVarID = 0;
    std::int64_t localVar = 0;

protected:
    bool Test(const GameLogic::Creature* creature) const override;
};

/// The same comparison on the main player; -1 without one. `InputGameObject` is not read.
class EvalComparePlayerAttrToValue final : public EvalCompareEntityAttrToValue {
public:
    static void Describe(TaskType<EvalComparePlayerAttrToValue>& type) { DescribeValue(type); }

private:
    bool Test(const GameLogic::Creature* creature) const override;
};

class EvalCompareEntityAttrToPlayer final : public EvalCompareEntityAttrBase2 {
public:
    static void Describe(TaskType<EvalCompareEntityAttrToPlayer>& type) {
        DescribeBase(type);
        type.Field("dst_type", &EvalCompareEntityAttrToPlayer::dst_type)
            .Field("dst_key", &EvalCompareEntityAttrToPlayer::dst_key)
            .Field("flag", &EvalCompareEntityAttrToPlayer::flag);
    }

    std::int32_t dst_key = 0;
    std::int32_t flag = 0;

private:
    bool Test(const GameLogic::Creature* creature) const override;
};

}  // namespace TreeTasks

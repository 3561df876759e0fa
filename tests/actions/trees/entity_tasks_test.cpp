/*
 * Runs small behavior trees, written as JSON, against an entity manager holding a few creatures,
 * and checks what the entity lookup and entity type tasks leave behind. A test registers creatures
 * through Add and hands a root task to Run, which starts the tree and lets one frame pass. The
 * results are then read from the tree's status and, through Output, from its object variables.
 * SetUp makes a new manager for each test, so the tests can reuse the same handles.
 */
#include <gmock/gmock.h>

#include "actions/creature_nodes_fixture.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/scene/node.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/frames.h"
#include "support/game/action_trees.h"

namespace ActionSystem::testing {
namespace {

using ConfigData::eEntityType;
using engine::BehaviorTree;
using engine::TaskStatus;

// Declared on each tree that Run builds; a field given as {"var": "A"} is bound to the entry of
// that name. Id has no initial value and reads as 0 until a test sets it.
const std::string kOutputs = R"([{"name": "A", "type": "object"}, {"name": "B", "type": "object"},
    {"name": "C", "type": "object"}, {"name": "Id", "type": "int"}])";

class EntityTasks : public CreatureNodes {
protected:
    void SetUp() override {
        manager = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    }

    /// Registered under `handle` with a record of that type and configuration id.
    engine::Handle<NotingCreature> Add(std::int64_t handle, eEntityType type, int id) {
        // The same handle goes into the record, the creature and the manager's key, while type and
        // id, by which the tasks search, are set here only on the record.
        const auto creature = MakeCreature();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        record->set_id(id);
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        manager->AddEntity(handle, creature);
        return creature;
    }

    static engine::Handle<BehaviorTree> Run(const std::string& root, engine::Handle<engine::Node> node = {}) {
        if (!node) {
            node = engine::Node::Create("owner");
        }
        const auto tree = support::AddTaskTree(*node, kOutputs, root);
        tree->Start();
        support::RunFrames(1);
        return tree;
    }

    // Null means that the variable holds no object, which is how an output that was never written
    // reads. The name has to be one declared in kOutputs, since the variable is used without a
    // check.
    static engine::Node* Output(const engine::Handle<BehaviorTree>& tree, const char* name) {
        return tree->GetVariable(name)->Get().AsObject<engine::Node>();
    }

    engine::Handle<GameLogic::EntityManager> manager;
};

TEST_F(EntityTasks, GetEntitiesLeavesTheOutputsPastWhatItFoundAsTheyWere) {
    const auto wolves =
        std::vector{Add(1, eEntityType::TYPE_MONSTER, 70), Add(2, eEntityType::TYPE_MONSTER, 70),
                    Add(3, eEntityType::TYPE_MONSTER, 70)};
    // Shares its type with the wolves and its id with the NPC, so a search for type 1 and id 71
    // finds it alone only if both are compared.
    const auto bear = Add(4, eEntityType::TYPE_MONSTER, 71);
    Add(5, eEntityType::TYPE_NPC, 71);
    const auto tree = Run(R"({"task": "Sequence", "children": [
        {"task": "GetEntities", "fields": {"entityType": 1, "id": 70,
            "storeValue0": {"var": "A"}, "storeValue1": {"var": "B"}, "storeValue2": {"var": "C"}}},
        {"task": "GetEntities", "fields": {"entityType": 1, "id": {"var": "Id"},
            "storeValue0": {"var": "A"}, "storeValue1": {"var": "B"}, "storeValue2": {"var": "C"}}}]})");
    // The second run looks for id 0, which nobody has.
    EXPECT_EQ(Output(tree, "A"), &wolves[0]->GetNode());
    EXPECT_EQ(Output(tree, "C"), &wolves[2]->GetNode());

    // The first task writes the three wolves again; the second now finds one match, so it replaces
    // A and leaves B and C.
    tree->SetVariableValue("Id", 71);
    tree->Start();
    support::RunFrames(1);
    EXPECT_EQ(Output(tree, "A"), &bear->GetNode());
    EXPECT_EQ(Output(tree, "B"), &wolves[1]->GetNode());
    EXPECT_EQ(Output(tree, "C"), &wolves[2]->GetNode());
}

TEST_F(EntityTasks, FindEntityFailsWithoutTouchingItsOutput) {
    const auto npc = Add(5, eEntityType::TYPE_NPC, 71);
    const auto found =
        Run(R"({"task": "FindEntity", "fields": {"id": 71, "entityType": 2, "storeValue0": {"var": "A"}}})");
    EXPECT_EQ(found->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(Output(found, "A"), &npc->GetNode());
    const auto lost = Run(R"({"task": "FindEntity", "fields": {"id": 71, "storeValue0": {"var": "A"}}})");
    EXPECT_EQ(lost->ExecutionStatus(), TaskStatus::Failure);
    EXPECT_EQ(Output(lost, "A"), nullptr);
}

TEST_F(EntityTasks, ACreatureTestAnswersByItsFlagAndFailsWithoutACreature) {
    const auto npc = Add(5, eEntityType::TYPE_NPC, 71);
    const struct {
        const char* fields;
        TaskStatus result;
    } cases[] = {
        {R"("entity_type": 2)", TaskStatus::Success},
        {R"("entity_type": 1)", TaskStatus::Failure},
        {R"("entity_type": 1, "flag": false)", TaskStatus::Success},
    };
    // The creature is of type 2, so asking for type 1 fails, and the same question with flag false
    // succeeds.
    for (const auto& [fields, result] : cases) {
        const auto tree =
            Run(std::string(R"({"task": "EvalIsEntityType", "fields": {)") + fields + "}}", &npc->GetNode());
        EXPECT_EQ(tree->ExecutionStatus(), result) << fields;
    }
    const auto alone = Run(R"({"task": "EvalIsEntityType", "fields": {"entity_type": 2}})");
    EXPECT_EQ(alone->ExecutionStatus(), TaskStatus::Failure);
    EXPECT_EQ(m_log.Count("EvalIsEntityType: there is no creature to test"), 1);
}

}  // namespace
}  // namespace ActionSystem::testing

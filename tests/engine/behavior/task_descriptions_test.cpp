/*
 * Checks that describing task classes during static initialization makes them findable by class
 * name in the registry, each with its kind and the fields its Describe lists.
 */
#include <gtest/gtest.h>

#include "engine/behavior/task_registry.h"

namespace engine {
namespace {

class DescribedAction : public ActionTask {
public:
    static void Describe(TaskType<DescribedAction>& type) { type.Field("speed", &DescribedAction::speed); }

    float speed = 0;
};

// Has no Describe of its own, which is why the test expects an empty field list.
class DescribedCondition : public ConditionalTask {};

// Runs before main, so both classes are described by the time the test looks them up.
[[maybe_unused]] const bool kDescribed = DESCRIBE_TASKS(DescribedAction, DescribedCondition);

TEST(TaskDescriptions, NameEachClassAfterItselfWithItsKindAndFieldsButMakeNone) {
    const TaskInfo* action = TaskRegistry::Find("DescribedAction");
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, TaskKind::Action);
    ASSERT_EQ(action->fields.size(), 1u);
    EXPECT_EQ(action->fields[0].name, "speed");
    EXPECT_FALSE(action->create);

    const TaskInfo* condition = TaskRegistry::Find("DescribedCondition");
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->kind, TaskKind::Conditional);
    EXPECT_TRUE(condition->fields.empty());
}

}  // namespace
}  // namespace engine

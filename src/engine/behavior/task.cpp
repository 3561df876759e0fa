/*
 * Looks up a task's node, which needs BehaviorTree complete, and gives parents their default
 * result.
 */
#include "engine/behavior/task.h"

#include "engine/behavior/behavior_tree.h"

namespace engine {

Node& Task::GetNode() const {
    return m_owner->GetNode();
}

TaskStatus ParentTask::Result() const {
    return m_last_child == TaskStatus::Inactive ? TaskStatus::Failure : m_last_child;
}

}  // namespace engine

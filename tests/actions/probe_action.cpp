/*
 * Implements an action leaf whose answers are scripted by tests and whose calls are logged.
 * Answers, log and hook are static and shared by every probe, told apart by id, so they carry over
 * between tests until Reset empties them.
 */
#include "probe_action.h"

#include <algorithm>

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "support/game/action_trees.h"

namespace ActionSystem::testing {

REGISTER_ACTION(ProbeAction);

void ProbeAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    id = record.ReadInt32();
}

ActionStatus ProbeAction::OnUpdate() {
    Note("update");
    // The id is copied first, so the rest of the method does not depend on what the hook does to
    // this probe.
    const int own_id = id;
    if (DuringUpdate()) {
        DuringUpdate()(own_id);
    }
    // Looked up after the hook, so answers the hook adds count for this update. An id without an
    // entry gets an empty queue and thus Running.
    std::deque<ActionStatus>& answers = Answers()[own_id];
    if (answers.empty()) {
        return ActionStatus::Running;
    }
    const ActionStatus answer = answers.front();
    answers.pop_front();
    return answer;
}

std::map<int, std::deque<ActionStatus>>& ProbeAction::Answers() {
    static std::map<int, std::deque<ActionStatus>> answers;
    return answers;
}

std::vector<std::string>& ProbeAction::Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::function<void(int)>& ProbeAction::DuringUpdate() {
    static std::function<void(int)> hook;
    return hook;
}

int ProbeAction::Count(const std::string& call) {
    return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
}

void ProbeAction::Reset() {
    Answers().clear();
    Calls().clear();
    DuringUpdate() = nullptr;
}

void ProbeAction::Note(const char* call) const {
    Calls().push_back(std::string(call) + " " + std::to_string(id));
}

std::string Probe(int id) {
    return support::ActionNode("Cam0", R"("data": [{"int": )" + std::to_string(id) + "}]");
}

}  // namespace ActionSystem::testing

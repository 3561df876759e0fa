#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actions/runtime/action.h"

namespace ActionSystem::testing {

/// A leaf that tests steer: it answers each update with the next status given for its id (int 0), Running
/// once they are used up, and notes every call as "update 1", "end 1" and so on.
class ProbeAction final : public ActionOf<ActionType::Cam0> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override { Note("awake"); }
    void OnStart() override { Note("start"); }
    ActionStatus OnUpdate() override;
    void OnEnd() override { Note("end"); }
    void OnActionRunnerComplete() override { Note("complete"); }

    static std::map<int, std::deque<ActionStatus>>& Answers();
    static std::vector<std::string>& Calls();
    /// Called inside each update, with the probe's id, before it answers.
    static std::function<void(int id)>& DuringUpdate();
    /// How many of the calls are this one.
    static int Count(const std::string& call);
    /// No answers, calls or hook: as the process began.
    static void Reset();

    int id = 0;

private:
    void Note(const char* call) const;
};

/// The JSON of a probe node.
std::string Probe(int id);

}  // namespace ActionSystem::testing

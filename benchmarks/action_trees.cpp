// 500 creatures each running a ten-node skill tree for one frame's update, against hand-written code that
// takes the same steps on the same creatures and the same variables: two timed waits, a flag to wait for, a
// condition, and a move to wait out. The hand-written skill keeps its deadlines and a pointer to the flag,
// as plain code would, and asks each branch every frame; the system's waiting nodes sleep until their time, a
// write of their variable or the end of the move they watch, and a tree whose nodes all sleep answers at
// once. Both sides record how many skills are still running.

#include "support/game/action_trees.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "actions/runtime/action_shared_variables.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "figure.h"
#include "game.h"
#include "support/game/resource_fixture.h"

namespace tolvane::bench {
namespace {

using ActionSystem::ActionSharedVariables;
using ActionSystem::ActionStatus;

constexpr int kCreatures = 500;
constexpr int kCast = static_cast<int>(ActionSharedVariables::B_CAST);
constexpr float kWait = 60;
constexpr int kWaitMs = 60'000;

/// A skill's shape: a wait before an animation, a cast flag, a conditional wait, an idle branch and a move
/// at a millimetre a second, which outlasts the run.
constexpr const char* kSkill = R"({"kind": "Parallel", "children": [
    {"kind": "Sequence", "children": [
        {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 0}], "slots": ["#WAIT"]},
        {"kind": "RunAnimator", "data": [{"bool": true}, {"bool": false}], "slots": ["#ANIM0", "local"], "locals": [{"slot": 1, "float": 1}]}]},
    {"kind": "UntilTrue", "data": [{"bool": true}], "slots": ["#CAST"]},
    {"kind": "IFCondition", "data": [{"bool": true}], "slots": ["local"], "locals": [{"slot": 0, "bool": true}],
     "children": [{"kind": "WaitMs", "slots": ["#N1"]}]},
    {"kind": "Selector", "children": [{"kind": "Idle"}]},
    {"kind": "MoveTo", "data": [{"float": 0.001}, {"bool": false}], "slots": ["#MOVETO"]}]})";

/// The creatures, made once for the process; each has a runner with the skill bound and started.
class Skills {
public:
    static Skills& Get() {
        static Skills skills;
        return skills;
    }

    std::vector<engine::Handle<GameLogic::Creature>> creatures;
    std::vector<engine::Shared<ActionSystem::ActionRunner>> runners;

private:
    Skills() : m_resources(MakeGameResources()) {
        ActionSystem::ActionGroupPool::Instance().AddActionDataSource(
            ActionSystem::ActionDataSource::FromBytes(
                support::ActionTreeFile(std::string(R"({"root": )") + kSkill + "}"), "skill"));
        for (int i = 0; i < kCreatures; ++i) {
            const auto creature = engine::Node::Create("creature")->AddComponent<GameLogic::Creature>();
            creature->InitialBehaviorTree(1);
            const auto manager = creature->MainActionManager();
            manager->SetRootAction("skill");
            manager->SetSharedVariable(static_cast<int>(ActionSharedVariables::F_WAIT), kWait);
            manager->SetSharedVariable(static_cast<int>(ActionSharedVariables::N_N1), kWaitMs);
            manager->SetSharedVariable(static_cast<int>(ActionSharedVariables::V_MOVETO),
                                       engine::Vector3(static_cast<float>(i), 0, 100));
            manager->SetSharedVariable(kCast, false);
            manager->EnableAction();
            // The frame loop leaves them be: the figure steps the runners itself.
            manager->SetEnabled(false);
            creatures.push_back(creature);
            runners.push_back(manager->CurrentActionRunner());
        }
        for (const auto& runner : runners) {
            runner->OnUpdate();
        }
    }

    std::unique_ptr<support::GameResources> m_resources;
};

void SkillTrees(benchmark::State& state) {
    const std::vector<engine::Shared<ActionSystem::ActionRunner>>& runners = Skills::Get().runners;
    for (auto _ : state) {
        for (const auto& runner : runners) {
            benchmark::DoNotOptimize(runner->OnUpdate());
        }
    }
    RecordWork(static_cast<std::uint64_t>(std::ranges::count_if(
        runners, [](const auto& runner) { return runner->CurrentTaskStatus() == ActionStatus::Running; })));
}

/// What one creature's skill holds when it is written by hand.
struct HandWrittenSkill {
    engine::Handle<GameLogic::Creature> creature;
    /// The shared cast flag, found once.
    const ActionSystem::ActionValue* cast = nullptr;
    float wait_until = 0;
    float wait_ms_until = 0;
    bool condition = true;
    std::array<ActionStatus, 5> branches{};
};

ActionStatus Step(HandWrittenSkill& skill) {
    const float now = engine::Time::Now();
    std::size_t done = 0;
    for (std::size_t branch = 0; branch < skill.branches.size(); ++branch) {
        ActionStatus& status = skill.branches[branch];
        if (status == ActionStatus::Success) {
            ++done;
            continue;
        }
        switch (branch) {
            case 0:
                status = skill.wait_until < now ? ActionStatus::Success : ActionStatus::Running;
                break;
            case 1:
                status = std::get<bool>(*skill.cast) ? ActionStatus::Success : ActionStatus::Running;
                break;
            case 2:
                status = !skill.condition || skill.wait_ms_until < now ? ActionStatus::Success
                                                                       : ActionStatus::Running;
                break;
            case 3:
                status = ActionStatus::Running;
                break;
            default:
                status = skill.creature->HasMoveTween() ? ActionStatus::Running : ActionStatus::Success;
        }
        done += status == ActionStatus::Success ? 1 : 0;
    }
    return done == skill.branches.size() ? ActionStatus::Success : ActionStatus::Running;
}

void HandWritten(benchmark::State& state) {
    Skills& skills = Skills::Get();
    std::vector<HandWrittenSkill> all(kCreatures);
    const float now = engine::Time::Now();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].creature = skills.creatures[i];
        all[i].cast = skills.runners[i]->SharedVariables().Find(kCast);
        all[i].wait_until = now + kWait;
        all[i].wait_ms_until = now + static_cast<float>(kWaitMs) * 0.001f;
        if (!all[i].cast) {
            state.SkipWithError("a creature has no cast flag");
            return;
        }
    }
    ActionStatus last = ActionStatus::Running;
    for (auto _ : state) {
        for (HandWrittenSkill& skill : all) {
            last = Step(skill);
            benchmark::DoNotOptimize(last);
        }
    }
    RecordWork(static_cast<std::uint64_t>(std::ranges::count_if(
        all, [](HandWrittenSkill& skill) { return Step(skill) == ActionStatus::Running; })));
}

}  // namespace

TOLVANE_FIGURE("action-trees", 3, SkillTrees, HandWritten);

}  // namespace tolvane::bench

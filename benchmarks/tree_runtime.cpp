// 200 behaviour trees of 30 tasks each ticking for one frame, against a hand-written state machine that
// takes the same steps on the same variables: waits on the game clock, flags to wait for, and idle branches.
// Both sides record how many trees are still running.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/time.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"
#include "engine/scene/types/type.h"
#include "figure.h"
#include "game.h"

namespace tolvane::bench {

/// A tree that the figure steps itself: the frame loop's steps do nothing.
class SteppedTree final : public engine::BehaviorTree {
public:
    void Step() { BehaviorTree::FrameStep(); }

private:
    void FrameStep() override {}
};

REGISTER_CLASS(SteppedTree, engine::BehaviorTree);

namespace {

constexpr int kTrees = 200;
constexpr int kLeaves = 29;
constexpr float kLong = 60;

/// A leaf of each kind in turn: a flag to wait for, a wait, a wait read from a variable, an idle.
std::string TreeSource() {
    std::string leaves;
    for (int i = 0; i < kLeaves; ++i) {
        static const std::array<const char*, 4> kinds = {
            R"({"task": "UntilTrue", "fields": {"BoolValue": {"var": "Flag"}}})",
            R"({"task": "Wait", "fields": {"waitTime": 60}})",
            R"({"task": "WaitEx", "fields": {"waitTime": {"var": "Long"}}})",
            R"({"task": "Idle"})",
        };
        leaves += (i ? "," : "") + std::string(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    }
    return R"({"variables": [{"name": "Flag", "type": "bool"}, {"name": "Long", "type": "float", "value": 60}],
        "root": {"task": "Parallel", "children": [)" +
           leaves + "]}}";
}

class Trees {
public:
    static Trees& Get() {
        static Trees trees;
        return trees;
    }

    std::vector<engine::Handle<SteppedTree>> trees;

private:
    Trees() {
        Folders();
        const nlohmann::json document = nlohmann::json::parse(TreeSource());
        const auto asset = engine::BehaviorTreeAsset::Read(engine::Authored(document, "bench.tree"), "bench");
        for (int i = 0; i < kTrees; ++i) {
            const auto tree = engine::Node::Create("tree")->AddComponent<SteppedTree>();
            tree->SetTreeAsset(asset);
            tree->Start();
            trees.push_back(tree);
        }
    }
};

void TreeRuntime(benchmark::State& state) {
    const std::vector<engine::Handle<SteppedTree>>& trees = Trees::Get().trees;
    for (auto _ : state) {
        for (const auto& tree : trees) {
            tree->Step();
        }
    }
    RecordWork(static_cast<std::uint64_t>(
        std::ranges::count_if(trees, [](const auto& tree) { return tree->IsRunning(); })));
}

/// One tree written by hand: a state for each leaf, stepped as the parallel root steps them.
struct HandWrittenTree {
    const engine::TreeVariable* flag = nullptr;
    const engine::TreeVariable* wait = nullptr;
    std::array<engine::TaskStatus, kLeaves> leaves{};
    std::array<float, kLeaves> starts{};
};

engine::TaskStatus Step(HandWrittenTree& tree) {
    const float now = engine::Time::Now();
    int finished = 0;
    for (int i = 0; i < kLeaves; ++i) {
        engine::TaskStatus& status = tree.leaves[static_cast<std::size_t>(i)];
        if (status == engine::TaskStatus::Success) {
            ++finished;
            continue;
        }
        if (status == engine::TaskStatus::Inactive) {
            tree.starts[static_cast<std::size_t>(i)] = now;
            status = engine::TaskStatus::Running;
        }
        const float start = tree.starts[static_cast<std::size_t>(i)];
        switch (i % 4) {
            case 0:
                if (tree.flag->Get().As<bool>()) {
                    status = engine::TaskStatus::Success;
                }
                break;
            case 1:
                status = now - start >= kLong ? engine::TaskStatus::Success : engine::TaskStatus::Running;
                break;
            case 2: {
                const float wait = tree.wait->Get().As<float>();
                status = start + wait < now ? engine::TaskStatus::Success : engine::TaskStatus::Running;
                break;
            }
            default:
                break;
        }
        finished += status == engine::TaskStatus::Success ? 1 : 0;
    }
    return finished == kLeaves ? engine::TaskStatus::Success : engine::TaskStatus::Running;
}

void HandWritten(benchmark::State& state) {
    const std::vector<engine::Handle<SteppedTree>>& trees = Trees::Get().trees;
    std::vector<HandWrittenTree> all(trees.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].flag = trees[i]->GetVariable("Flag");
        all[i].wait = trees[i]->GetVariable("Long");
    }
    for (auto _ : state) {
        for (HandWrittenTree& tree : all) {
            benchmark::DoNotOptimize(Step(tree));
        }
    }
    RecordWork(static_cast<std::uint64_t>(std::ranges::count_if(
        all, [](HandWrittenTree& tree) { return Step(tree) == engine::TaskStatus::Running; })));
}

}  // namespace

TOLVANE_FIGURE("tree-runtime", 3, TreeRuntime, HandWritten);

}  // namespace tolvane::bench

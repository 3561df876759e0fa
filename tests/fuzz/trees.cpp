// Behaviour trees of "behavior.ab", as a download brings them: the tree's JSON is checked against the task
// kinds, the game's included, and refused with the field it names, or run by a creature's tree component for
// a few frames, with an event and a restart on the way, before the creature dies with it.
//
// Input: the tree's text.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/loop/manager_root.h"
#include "engine/assets/json.h"
#include "engine/base/log.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/tree_asset.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"
#include "entity/creature/creature.h"
#include "fuzz/fuzz_input.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace {

constexpr int kFrames = 4;
constexpr double kFrameSeconds = 0.25;
constexpr std::string_view kLocation = "fuzz.tree";

struct World {
    World() {
        engine::SetLogEnabled(false);
        GameCore::ManagerRoot::Create();
    }

    support::GameFolders folders;
};

engine::Shared<engine::BehaviorTreeAsset> Read(std::string_view text) {
    const nlohmann::json document = engine::ParseAuthoredJson(text, kLocation);
    return engine::BehaviorTreeAsset::Read(engine::Authored(document, std::string(kLocation)), "fuzz");
}

}  // namespace

TOLVANE_FUZZ_KEEPS(World)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Kept<World>();
    engine::Shared<engine::BehaviorTreeAsset> asset;
    if (!engine::Guarded(
            [&] { asset = Read(std::string_view(reinterpret_cast<const char*>(data), size)); })) {
        return 0;
    }
    const engine::Handle<engine::Node> node = engine::Node::Create("creature");
    node->AddComponent<GameLogic::Creature>();
    const engine::Handle<engine::BehaviorTree> tree = node->AddComponent<engine::BehaviorTree>();
    engine::Guarded([&] {
        tree->SetTreeAsset(asset);
        tree->Start();
    });
    support::RunFrames(kFrames / 2, kFrameSeconds);
    engine::Guarded([&] {
        tree->SendEvent("hit", {engine::Value(1), engine::Value("two")});
        tree->Restart();
    });
    support::RunFrames(kFrames / 2, kFrameSeconds);
    engine::Destroy(node);
    support::RunFrames(1);
    return 0;
}

// Action files of "actions.ab", as a download brings them. A file is read whole or refused with a clear
// error. A tree that was read is built from the node pool, played by a creature's action manager for a few
// frames, and given back; the creature then dies with the tree still bound.
//
// Input: the file.

#include <cstdint>
#include <string>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_manager.h"
#include "core/loop/manager_root.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "fuzz/fuzz_input.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace {

constexpr int kFrames = 6;
constexpr double kFrameSeconds = 0.25;

struct World {
    World() {
        engine::SetLogEnabled(false);
        GameCore::ManagerRoot::Create();
    }

    support::GameFolders folders;
};

/// The name of each input's file. The pool is emptied after each input, so that it keeps nothing of it.
constexpr const char* kName = "tree";

}  // namespace

TOLVANE_FUZZ_KEEPS(World)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Kept<World>();
    const std::string name = kName;
    engine::Shared<ActionSystem::ActionDataSource> source;
    if (!engine::Guarded([&] {
            source = ActionSystem::ActionDataSource::FromBytes(engine::ByteView(data, size), name);
        })) {
        return 0;
    }
    ActionSystem::ActionGroupPool::Instance().AddActionDataSource(source);

    const engine::Handle<engine::Node> node = engine::Node::Create("creature");
    const auto creature = node->AddComponent<GameLogic::Creature>();
    engine::Guarded([&] {
        const engine::Handle<ActionSystem::ActionManager> manager = creature->InitialBehaviorTree(1);
        manager->SetRootAction(name);
        manager->EnableAction();
    });
    support::RunFrames(kFrames, kFrameSeconds);
    engine::Destroy(node);
    support::RunFrames(1);
    ActionSystem::ActionGroupPool::Instance().RemoveAllActionDataSources();
    return 0;
}

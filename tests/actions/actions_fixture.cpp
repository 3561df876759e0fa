/*
 * Gives each test a fresh process state and short ways to load, bind and play action trees. Trees
 * enter through a bundle and its loader or go straight into the tree pool; a manager on a new node
 * then binds and enables one, and frames run until it finishes.
 */
#include "actions_fixture.h"

#include "actions/files/action_data_source.h"
#include "actions/files/action_data_source_loader.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "engine/scene/node.h"
#include "net/network_manager.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {

// Done here and not in SetUp, which a derived fixture can override without calling the base
// version.
ActionsFixture::ActionsFixture() {
    ActionGroupPool::Instance().RemoveAllActionDataSources();
    // Cleared after the tree pool, because trees taken apart hand their nodes to this one.
    ActionPool::Instance().ClearCache();
    PoolSystem::ContainerObjectPoolManager::ClearObject();
    ProbeAction::Reset();
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    if (network.GetNetWorkService()) {
        network.Disconnect();
        network.SetNetWorkService(nullptr);
    }
}

void ActionsFixture::LoadTrees(const support::BundleEntries& entries) {
    AddBundle(ActionDataSourceLoader::kBundleName, entries);
    ActionDataSourceLoader::Init();
    Settle();
    ASSERT_TRUE(ActionDataSourceLoader::IsLoadedFinish());
}

void ActionsFixture::AddRoots(const std::vector<std::pair<std::string, std::string>>& roots) {
    for (const auto& [name, root] : roots) {
        ActionGroupPool::Instance().AddActionDataSource(
            ActionDataSource::FromBytes(support::ActionTreeFile(R"({"root": )" + root + "}"), name));
    }
}

engine::Handle<ActionManager> ActionsFixture::AddManager(const std::string& node_name) {
    return engine::Node::Create(node_name)->AddComponent<ActionManager>();
}

engine::Handle<ActionManager> ActionsFixture::Play(const std::string& tree) {
    const engine::Handle<ActionManager> manager = AddManager();
    manager->SetRootAction(tree);
    manager->EnableAction();
    return manager;
}

int ActionsFixture::FramesToFinish(const engine::Handle<ActionManager>& manager, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        // The frame runs before the check, so a tree that had already finished gives 1, not 0.
        support::RunFrames(1, kFrame);
        if (IsFinished(manager->CurrentActionStatus())) {
            return frame;
        }
    }
    return 0;
}

}  // namespace ActionSystem::testing

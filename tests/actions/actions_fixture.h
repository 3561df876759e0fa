#pragma once

#include <string>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "probe_action.h"
#include "support/engine/log_capture.h"
#include "support/game/action_trees.h"
#include "support/game/resource_fixture.h"

namespace ActionSystem::testing {

/// Loaded action files, and action managers on nodes of their own.
class ActionsFixture : public support::ResourceFixture {
protected:
    static constexpr double kFrame = 0.25;

    /// The files, the free trees, nodes and runners, the probes' notes and the connection live as long as the
    /// process: each test starts without any, whatever ran before it in the same process.
    ActionsFixture();

    /// "actions.ab" with these entries, loaded as at start-up. Once a test.
    void LoadTrees(const support::BundleEntries& entries);
    /// Files each tree `name` with a root of that JSON, as the loader would.
    static void AddRoots(const std::vector<std::pair<std::string, std::string>>& roots);

    static engine::Handle<ActionManager> AddManager(const std::string& node_name = "creature");
    /// Binds and enables the tree.
    static engine::Handle<ActionManager> Play(const std::string& tree);
    /// The number of the frame of `kFrame` seconds in which the manager's tree finishes, or 0 when it still
    /// runs after `limit` frames.
    static int FramesToFinish(const engine::Handle<ActionManager>& manager, int limit = 40);

    support::LogCapture m_log;
};

}  // namespace ActionSystem::testing

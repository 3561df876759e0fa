#pragma once

#include <string_view>

#include "engine/assets/bundles/operation.h"
#include "engine/scene/scene.h"

namespace engine {

/// A scene on its way in or out. A routine can `co_await` it.
class SceneOperation : public Object {
public:
    bool IsDone() const { return m_done; }
    /// The error was logged, and the loaded scenes are as they were.
    bool HasFailed() const { return m_failed; }
    /// From 0 to 1. It rests at 0.9 while the scene is built and not yet let in.
    float Progress() const { return m_progress; }

    /// While false, a built scene waits, and so do the operations asked for after it.
    void SetAllowsActivation(bool allows) { m_allows_activation = allows; }

protected:
    bool m_done = false;
    bool m_failed = false;
    bool m_allows_activation = true;
    float m_progress = 0;
};

/// Brings scenes in and out, in the Platform stage of later frames and in the order asked for. A name is
/// sought in the open bundles, the last opened first, and then among the built-in scenes. For one that is
/// nowhere these functions log an error and return none.
namespace Scenes {

/// Done in the next frame. A replacing load destroys the other scenes before the new one wakes, and makes it
/// the active one; an additive load leaves the active scene as it is.
Shared<SceneOperation> Load(std::string_view name, SceneLoadMode mode = SceneLoadMode::Replace);
Shared<SceneOperation> Load(int build_index, SceneLoadMode mode = SceneLoadMode::Replace);
/// Builds the scene in one frame and lets it in with the next.
Shared<SceneOperation> LoadAsync(std::string_view name, SceneLoadMode mode = SceneLoadMode::Replace);

/// The first loaded scene of that name, in the next frame.
Shared<SceneOperation> UnloadAsync(std::string_view name);

}  // namespace Scenes
}  // namespace engine

#pragma once

#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"

namespace engine {
class Renderer;
class Shader;
}  // namespace engine

namespace Loaders {

/// Warms shaders up by putting them on one renderer's material, a few a frame. It preloads once, and then
/// destroys its node.
class ShaderPreloadManager : public GameCore::SharedSingletonBehaviour<ShaderPreloadManager> {
public:
    using Shaders = std::vector<engine::Shared<engine::Shader>>;

    static void Describe(engine::Type<ShaderPreloadManager>& type);

    /// Sets the first few inside the call, and the next at each end of frame.
    void Preload(Shaders shaders, engine::Action finished);
    /// Sets all of them now, from the first.
    void FroceToLoadFinish();

private:
    void DidWake() override;
    engine::Routine PreloadRoutine();
    void DoFinishAction();

    int countForFrame = 1;
    engine::Handle<engine::Renderer> mRenderer;
    Shaders m_shaders;
    engine::Action m_finished;
};

}  // namespace Loaders

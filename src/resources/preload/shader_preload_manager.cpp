/*
 * Sets every shader of a list on one renderer's shared material, either spread over frames by a
 * routine or all at once on demand. Both ways end in the same finishing step, which empties the
 * list, destroys the node and hands control back through the callback.
 */
#include "resources/preload/shader_preload_manager.h"

#include "engine/render/shading/material.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace Loaders {

REGISTER_CLASS(ShaderPreloadManager, engine::Component);

void ShaderPreloadManager::Describe(engine::Type<ShaderPreloadManager>& type) {
    type.Field("countForFrame", &ShaderPreloadManager::countForFrame)
        .Field("mRenderer", &ShaderPreloadManager::mRenderer);
}

void ShaderPreloadManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    GetNode().KeepAcrossScenes();
}

void ShaderPreloadManager::Preload(Shaders shaders, engine::Action finished) {
    StopAllRoutines();
    m_shaders = std::move(shaders);
    m_finished = std::move(finished);
    StartRoutine(PreloadRoutine());
}

engine::Routine ShaderPreloadManager::PreloadRoutine() {
    // A configured count of 0 or less becomes 1, which keeps the modulo below from dividing by
    // zero. With a count of 2 and five shaders, indexes 0 and 1 are set at once, 2 and 3 after one
    // wait, and 4 after another.
    const std::size_t batch = std::max(countForFrame, 1);
    for (std::size_t index = 0; index < m_shaders.size(); ++index) {
        if (index != 0 && index % batch == 0) {
            co_await engine::EndOfFrame();
        }
        mRenderer->SharedMaterial()->SetShader(m_shaders[index]);
    }
    DoFinishAction();
}

void ShaderPreloadManager::FroceToLoadFinish() {
    for (const engine::Shared<engine::Shader>& shader : m_shaders) {
        mRenderer->SharedMaterial()->SetShader(shader);
    }
    DoFinishAction();
}

void ShaderPreloadManager::DoFinishAction() {
    StopAllRoutines();
    m_shaders.clear();
    engine::Destroy(GetNode());
    // The member is emptied before the call, so one Preload runs its callback at most once.
    std::exchange(m_finished, nullptr).CallIfSet();
}

}  // namespace Loaders

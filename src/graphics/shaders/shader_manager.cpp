/*
 * Loads the loader asset of the shader bundle, warms up its variants and registers its shaders by
 * name for later lookup. LoadShader starts a chain of callbacks: the loaded asset runs a routine
 * on the manager root, and the end of that routine sets the flag that the returned request polls.
 * The registry is static, so lookups need no manager instance.
 */
#include "graphics/shaders/shader_manager.h"

#include "core/loop/manager_root.h"
#include "engine/base/log.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"
#include "resources/assets/asset_loader.h"

namespace GameLogic {

REGISTER_CLASS(ShaderLoader, engine::Asset);

bool ShaderLoadRequest::IsDone() const {
    return ShaderManager::Instance().IsLoadFinish();
}

ShaderManager::ShaderManager() {
    engine::Log("ShaderManager Init()");
}

std::map<std::string, engine::Shared<engine::Shader>, std::less<>>& ShaderManager::Registry() {
    // Built on first use, so the registry is ready even for a caller that runs during static
    // initialisation.
    static std::map<std::string, engine::Shared<engine::Shader>, std::less<>> registry;
    return registry;
}

engine::Shared<ShaderLoadRequest> ShaderManager::LoadShader(const std::string& Url, int /*countForFrame*/) {
    shaderABName = Url;
    // The property ids are filled at once and do not wait for the bundle.
    ShaderHelper::Initialize();
    Loaders::AssetLoader::LoadAsset<ShaderLoader>({}, Url, "ShaderLoader", true,
                                                  {this, &ShaderManager::OnLoadFinish});
    return engine::MakeShared<ShaderLoadRequest>();
}

void ShaderManager::OnLoadFinish(const engine::Values& /*args*/, const engine::Shared<ShaderLoader>& loader,
                                 const Loaders::AssetRef& assetRef) {
    loader->OnLoad(assetRef, {this, &ShaderManager::MarkFinish});
}

void ShaderManager::AddShader(const engine::Shared<engine::Shader>& shader) {
    if (!shader) {
        return;
    }
    // The bundle lists each name once; a repeat is its fault, and the later shader wins.
    if (!Registry().insert_or_assign(shader->Name(), shader).second) {
        engine::LogWarning("the shader {0} is listed twice", shader->Name());
    }
}

engine::Shared<engine::Shader> ShaderManager::Find(const std::string& key) {
    const auto found = Registry().find(key);
    return found == Registry().end() ? nullptr : found->second;
}

void ShaderManager::WarmUpAll() {
    for (const auto& [name, shader] : Registry()) {
        shader->WarmUp();
    }
}

void ShaderLoader::Describe(engine::Type<ShaderLoader>& type) {
    type.Field("m_preWarmupShaders", &ShaderLoader::m_preWarmupShaders)
        .Field("m_runtimeShaders", &ShaderLoader::m_runtimeShaders)
        .Field("m_delay", &ShaderLoader::m_delay);
}

void ShaderLoader::OnLoad(const Loaders::AssetRef& assetRef, OnLoadFinish finishCallback) {
    // The count is taken before the routine starts, because the routine may wait over several
    // frames while it still needs the assets.
    assetRef->Retain();
    m_assetRef = assetRef;
    const engine::Handle<GameCore::ManagerRoot> host =
        GameCore::ManagerRoot::GetRoot()->GetComponent<GameCore::ManagerRoot>();
    host->StartRoutine(Load(engine::ShareOf(*this), std::move(finishCallback)));
}

// `self` is held by value in the routine, which keeps the loader alive across the waits.
engine::Routine ShaderLoader::Load(engine::Shared<ShaderLoader> self, OnLoadFinish finishCallback) {
    for (const auto& variants : self->m_preWarmupShaders) {
        if (variants) {
            variants->WarmUp();
        }
        // The wait follows each entry, empty ones and the last included: three entries with a
        // delay of 0.5 hold back registration by at least 1.5 seconds. A delay of 0 does all the
        // work without a pause.
        if (self->m_delay > 0) {
            co_await engine::Seconds(self->m_delay);
        }
    }
    for (const auto& shader : self->m_runtimeShaders) {
        ShaderManager::AddShader(shader);
    }
    self->m_assetRef->SetUnloadFlag(false);
    self->m_assetRef->Release();
    self->m_assetRef = nullptr;
    // Set before the callback, so code reached from it already sees the loader as loaded.
    s_isLoaded = true;
    if (finishCallback) {
        finishCallback();
    }
}

}  // namespace GameLogic

#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/lifetime/singleton.h"
#include "engine/assets/asset.h"
#include "engine/base/delegate.h"
#include "engine/scene/frame/routine.h"
#include "resources/assets/asset_ref.h"

namespace engine {
class Shader;
class ShaderVariants;
template <class T>
class Type;
}  // namespace engine

namespace GameLogic {

class ShaderLoader;

/// What the loading phase waits on: done once the shader bundle's shaders are registered.
class ShaderLoadRequest : public engine::Object {
public:
    bool IsDone() const;
};

/// The shaders that the game assigns at run time, by name, from the shader bundle.
class ShaderManager : public GameCore::Singleton<ShaderManager> {
public:
    ShaderManager();

    /// Loads the loader asset "ShaderLoader" of bundle `Url`. The count is kept for callers and does not
    /// pace anything: the loader asset's own delay does.
    engine::Shared<ShaderLoadRequest> LoadShader(const std::string& Url, int countForFrame);
    void MarkFinish() { mIsLoadFinish = true; }
    bool IsLoadFinish() const { return mIsLoadFinish; }
    const std::string& ShaderABName() const { return shaderABName; }

    static void AddShader(const engine::Shared<engine::Shader>& shader);
    /// None for a name that is not registered.
    static engine::Shared<engine::Shader> Find(const std::string& key);
    /// Compiles every registered shader ahead of its first use, if there is a display.
    static void WarmUpAll();
    /// Forgets every registered shader, as before the shader bundle was first loaded.
    static void UnregisterAll() { Registry().clear(); }

private:
    void OnLoadFinish(const engine::Values& args, const engine::Shared<ShaderLoader>& loader,
                      const Loaders::AssetRef& assetRef);

    static std::map<std::string, engine::Shared<engine::Shader>, std::less<>>& Registry();

    bool mIsLoadFinish = false;
    std::string shaderABName;
};

/// The data asset of the shader bundle: variants to compile while the game loads, and the shaders to
/// register.
class ShaderLoader final : public engine::Asset {
public:
    using OnLoadFinish = engine::Action;

    static void Describe(engine::Type<ShaderLoader>& type);

    static bool isLoaded() { return s_isLoaded; }

    /// Holds one count of `assetRef` until the shaders are registered. The work runs over frames on the
    /// manager root.
    void OnLoad(const Loaders::AssetRef& assetRef, OnLoadFinish finishCallback);

private:
    static engine::Routine Load(engine::Shared<ShaderLoader> self, OnLoadFinish finishCallback);

    static inline bool s_isLoaded = false;

    std::vector<engine::Shared<engine::ShaderVariants>> m_preWarmupShaders;
    std::vector<engine::Shared<engine::Shader>> m_runtimeShaders;
    float m_delay = 0;
    Loaders::AssetRef m_assetRef;
};

}  // namespace GameLogic

/*
 * Carries out the option changes that need more than writing a public field. Some setters pass a
 * value on to the asset loader, the asset cache, the shaders, the raw files or the script host;
 * others fill the two private type lists that the queries read. Initialize and ForgetTypes bracket
 * the life of those lists.
 */
#include "script/facades/option_interface.h"

#include <algorithm>

#include "core/io/raw_file.h"
#include "engine/render/shading/shader.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/assets/asset_loader.h"
#include "script/host/lua_manager.h"

namespace GameLogic {

void OptionInterface::Initialize() {
    mEntityTypeSupportMPBar.insert(kMainPlayerEntityType);
}

void OptionInterface::ForgetTypes() {
    // Drops the main player's type too, so its MP bar is unsupported until Initialize runs again.
    mEntityTypeSupportMPBar.clear();
    Monster_Types_About_Tried.reset();
}

void OptionInterface::SetEntityTypeSupportMPBar(const std::vector<int>& types) {
    mEntityTypeSupportMPBar.insert(types.begin(), types.end());
}

bool OptionInterface::IsEntityTypeSupportMPBar(int type) {
    return mEntityTypeSupportMPBar.contains(type);
}

void OptionInterface::SetAssetCacheParam(int /*index*/, float /*cull_time*/, float tick_time,
                                         int /*cache_max*/) {
    // Of the four parameters just the tick time is applied. Without a cache or its dynamic group
    // the value is dropped, not kept for later.
    const engine::Handle<Loaders::AssetCacheManager> cache = Loaders::AssetCacheManager::Instance();
    if (cache && cache->m_CachedAssetGroupDynamic) {
        cache->m_CachedAssetGroupDynamic->m_TickTime = tick_time;
    }
}

void OptionInterface::SetShaderKeyword(const std::string& name, bool flag) {
    engine::Shader::GlobalKeywords().Set(engine::PropertyId(name), flag);
}

void OptionInterface::SetDebugOptions(bool check_key_crc) {
    ConfigData::RawFile::s_IsCheckKeyCRC = check_key_crc;
}

void OptionInterface::SetMonsterTypesAboutTried(const std::vector<int>& types) {
    // Replaces the whole list, unlike SetEntityTypeSupportMPBar, which adds.
    Monster_Types_About_Tried = types;
}

bool OptionInterface::IsMonsterTypesAboutTried(int type) {
    return Monster_Types_About_Tried &&
           std::ranges::find(*Monster_Types_About_Tried, type) != Monster_Types_About_Tried->end();
}

void OptionInterface::Log_LuaDumpstack(bool flag) {
    Lua::LuaManager::dumpStack = flag;
}

float OptionInterface::GetShadowScale(float radius) {
    // Not std::clamp: the scripts may set the two radii the wrong way round.
    const float clamped = std::min(std::max(radius, Selection_Shadow_MinRadius), Selection_Shadow_MaxRadius);
    // With the default radii 2 and 8, a radius of 1 gives 1, 5 gives 2.5 and 20 gives 4.
    return clamped / Selection_Shadow_MinRadius;
}

int OptionInterface::MaxCloneCountPreUpdate() {
    return Loaders::AssetLoaderController::s_MaxCloneCountPreUpdate;
}

void OptionInterface::SetMaxCloneCountPreUpdate(int count) {
    Loaders::AssetLoaderController::s_MaxCloneCountPreUpdate = count;
}

}  // namespace GameLogic

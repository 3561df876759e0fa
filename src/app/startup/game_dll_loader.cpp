/*
 * Finds component classes by their registered names and adds them to nodes. GameDLLLoader and
 * GameDLLComponent both resolve names through GetType, whose results stay in one shared lookup.
 * The loader fills in the loading driver's class when it starts, so LoadScriptType gives null
 * before that.
 */
#include "app/startup/game_dll_loader.h"

#include <map>

#include "core/settings/app_data_model.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {
namespace {

struct TypeLookup {
    std::map<std::string, const engine::TypeInfo*, std::less<>> s_typeLookup;
    const engine::TypeInfo* load_script_type = nullptr;
};

TypeLookup& Lookup() {
    return engine::Immortal<TypeLookup>();
}

}  // namespace

REGISTER_CLASS(GameDLLLoader, engine::Component);
REGISTER_CLASS(GameDLLComponent, engine::Component);
REGISTER_CLASS(ActiveIfAppConfig, engine::Component);

void GameDLLLoader::Describe(engine::Type<GameDLLLoader>& type) {
    type.Field("DLLLoadScriptClassName", &GameDLLLoader::DLLLoadScriptClassName)
        .Field("DLLUpdateScriptClassName", &GameDLLLoader::DLLUpdateScriptClassName);
}

const engine::TypeInfo* GameDLLLoader::GetType(const std::string& className) {
    auto& known = Lookup().s_typeLookup;
    if (const auto found = known.find(className); found != known.end()) {
        return found->second;
    }
    const engine::TypeInfo* type = engine::TypeInfo::Find(className);
    if (!type || !type->DerivesFrom(typeid(engine::Component))) {
        engine::LogError("GetType {0} not found", className);
        return nullptr;
    }
    // Only successes are remembered: an unknown name is searched for and logged again at each
    // call.
    known.emplace(className, type);
    return type;
}

const engine::TypeInfo* GameDLLLoader::LoadScriptType() {
    return Lookup().load_script_type;
}

void GameDLLLoader::DidWake() {
    GetNode().KeepAcrossScenes();
}

void GameDLLLoader::DidStart() {
    // An unknown name leaves null here, and the update driver is still tried.
    Lookup().load_script_type = GetType(DLLLoadScriptClassName);
    if (const engine::TypeInfo* update_type = GetType(DLLUpdateScriptClassName)) {
        gameDLLComponent = GetNode().AddComponent(*update_type);
    }
}

void GameDLLComponent::Describe(engine::Type<GameDLLComponent>& type) {
    type.Field("m_loadFlag", &GameDLLComponent::m_loadFlag)
        .Field("m_loadClassName", &GameDLLComponent::m_loadClassName)
        .Field("m_serializeObject", &GameDLLComponent::m_serializeObject)
        .Field("m_prefabs", &GameDLLComponent::m_prefabs)
        .Field("m_localComponent", &GameDLLComponent::m_localComponent);
}

void GameDLLComponent::LoadWhen(GameDLLComponentLoadFlag moment) {
    if (m_loadFlag == moment) {
        Load();
    }
}

void GameDLLComponent::Load(const std::string& className) {
    // Marked before the class is looked up, so a later wake, enable or start matches no more. With
    // WhenEnabled, a second DidEnable adds nothing, even if the first found no class. A direct
    // call to Load has no such guard and adds another component.
    m_loadFlag = GameDLLComponentLoadFlag::Loaded;
    if (const engine::TypeInfo* type =
            GameDLLLoader::GetType(className.empty() ? m_loadClassName : className)) {
        m_loadedComponent = GetNode().AddComponent(*type);
    }
}

void ActiveIfAppConfig::Describe(engine::Type<ActiveIfAppConfig>& type) {
    type.Field("key", &ActiveIfAppConfig::key).Field("defaultValue", &ActiveIfAppConfig::defaultValue);
}

void ActiveIfAppConfig::DidStart() {
    // The node is only ever switched off here; a true value leaves its state as it is.
    if (!GameCore::AppDataModel::AppConfig_GetBool(key, defaultValue)) {
        GetNode().SetActive(false);
    }
}

}  // namespace GameLogic

#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/trees/template.h"
#include "engine/scene/component.h"

namespace engine {
class TypeInfo;
}

namespace GameLogic {

/// Sits in the "Loading" scene, and puts the two start-up drivers on its own node: the update driver, which
/// runs at once, and the loading driver, which waits for it. The node outlives the scene.
class GameDLLLoader : public engine::Component {
public:
    static void Describe(engine::Type<GameDLLLoader>& type);

    /// The component class of that full name, such as "GameDLL.UpdateScript". Logs an error and gives null
    /// for a name that is not a registered component class.
    static const engine::TypeInfo* GetType(const std::string& className);
    /// The loading driver's class, resolved when the loader starts.
    static const engine::TypeInfo* LoadScriptType();

private:
    void DidWake() override;
    void DidStart() override;

    std::string DLLLoadScriptClassName = "GameDLL.LoadingScript";
    std::string DLLUpdateScriptClassName = "GameDLL.UpdateScript";
    engine::Handle<engine::Component> gameDLLComponent;
};

/// Adds a component of a class named in its fields, at the moment they choose.
class GameDLLComponent : public engine::Component {
public:
    enum class GameDLLComponentLoadFlag { None, WhenWoken, WhenEnabled, WhenStarted, Loaded };

    static void Describe(engine::Type<GameDLLComponent>& type);

    /// With no name, the one in the fields. Adds nothing for a name that is not a component class.
    void Load(const std::string& className = {});
    engine::Handle<engine::Component> LoadedComponent() const { return m_loadedComponent; }

private:
    void DidWake() override { LoadWhen(GameDLLComponentLoadFlag::WhenWoken); }
    void DidEnable() override { LoadWhen(GameDLLComponentLoadFlag::WhenEnabled); }
    void DidStart() override { LoadWhen(GameDLLComponentLoadFlag::WhenStarted); }
    void LoadWhen(GameDLLComponentLoadFlag moment);

    GameDLLComponentLoadFlag m_loadFlag = GameDLLComponentLoadFlag::None;
    std::string m_loadClassName;
    // Authored references that the added component may use.
    engine::Shared<engine::Asset> m_serializeObject;
    std::vector<engine::Shared<engine::Template>> m_prefabs;
    engine::Handle<engine::Component> m_localComponent;
    engine::Handle<engine::Component> m_loadedComponent;
};

/// Hides its node when a switch of the application configuration is off.
class ActiveIfAppConfig : public engine::Component {
public:
    static void Describe(engine::Type<ActiveIfAppConfig>& type);

private:
    void DidStart() override;

    std::string key;
    bool defaultValue = false;
};

}  // namespace GameLogic

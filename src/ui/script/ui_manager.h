#pragma once

#include "engine/assets/trees/template.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/scene/node.h"

namespace engine {
class Node;
}

namespace CSGUI {

class CSGUIWindowLua;

/// The game's own kind of input field, which scripts can ask for by name.
class InputFieldEx : public engine::InputField {};

/// Loads window templates for the scripts and creates windows from them. A load reports to the callback that
/// was stored when it began: inside the call for a cached template, and never when it fails.
class UIManager {
public:
    using GameObjectLoaded =
        engine::Delegate<void(const std::string& key, const engine::Shared<engine::Template>& prefab,
                              const std::string& bundle_name)>;
    /// Is handed the template as well.
    using CSGUIWindowLuaLoaded = GameObjectLoaded;

    static inline GameObjectLoaded sOnCSGUIWindowLuaLoaded;
    static inline GameObjectLoaded sOnCSGUIPreloadWindowLuaLoaded;
    static inline GameObjectLoaded sOnGameObjectLoaded;
    static inline bool supportToastLog = false;

    /// Blocks touches meanwhile. 1 when the bundle is on the device, 0 when it is being downloaded, and -1,
    /// with nothing loaded, when that would be needed and is not enabled.
    static int LoadWindow(std::string key, std::string bundle_name, std::string asset_name, bool sync_load,
                          bool enable_download);
    // The fifth argument of these three means nothing.
    static void PreLoadWindow(std::string key, std::string bundle_name, std::string asset_name,
                              bool sync_load, bool);
    static void LoadGameObject(std::string key, std::string bundle_name, std::string asset_name,
                               bool sync_load, bool);
    static void LoadWindowGeneric(std::string key, std::string bundle_name, std::string asset_name,
                                  bool sync_load, bool, CSGUIWindowLuaLoaded callback);

    /// On a layer, or with a negative index on the template's own. Raises for a template that is no window.
    static engine::Handle<CSGUIWindowLua> CreateWindow(const engine::Node& prefab, int canvas_index,
                                                       const std::string& bundle_name);
    static engine::Handle<CSGUIWindowLua> CreateSubWindow(const engine::Node& prefab,
                                                          engine::Handle<engine::Transform> parent,
                                                          const std::string& bundle_name);

    /// The layers from `index` on move up by one.
    static void InsertCanvas(int index, const engine::Node& canvas);
    /// Raises: layers are set in the scene.
    static void SetGUIPrefab(int index, engine::Handle<engine::Node> node);
    static void PreloadHUD(int type_index, int count);
    static void PreloadHUDFlowText(int preload_count, int which, int which_parent);
    /// Swaps every input field of the tree for an InputFieldEx.
    static void ReplayInputFiled(engine::Handle<engine::Node> node);
    /// A toast for testers, shown while supportToastLog is on.
    static void ToastLog(const std::string& text, float delay);

private:
    static void StartLoad(std::string key, GameObjectLoaded callback, std::string bundle_name,
                          std::string asset_name, bool sync_load);
    static void OnGameObjectLoaded(const engine::Values& args, const GameObjectLoaded& callback,
                                   const engine::Shared<engine::Template>& prefab);
    /// Copies the template and fits it to the device.
    static engine::Handle<CSGUIWindowLua> MakeWindow(const engine::Node& prefab,
                                                     const std::string& bundle_name);
};

}  // namespace CSGUI

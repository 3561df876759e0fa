#pragma once

#include <memory>

#include "core/containers/object_lookup.h"
#include "core/timing/timer_component.h"
#include "script/calls/callback_tables.h"
#include "script/calls/data_prop.h"
#include "ui/core/window_base.h"

namespace engine {
class Animator;
class Camera;
class CanvasGroup;
class Image;
class Raycaster;
class Sprite;
}  // namespace engine

namespace CSGUI {

class SpriteAnimation;

/// A list that can be filled from a script's array of bags.
class IListDataPropSetter {
public:
    virtual ~IListDataPropSetter() = default;
    virtual void SetListDataPropItem(const Lua::DataPropArray& props, int extra) = 0;
};

/// A window whose behaviour is a script's table. It hides by moving out of view, and stays active meanwhile.
class CSGUIWindowLua : public CSGUIWindowBase, public GameCore::IObjectLookupItem {
public:
    using ScriptTable = Lua::IScriptStringKeyObject;

    static constexpr const char* keyOnStartEvent = "Start";
    static constexpr const char* keyOnDisableEvent = "OnDisable";
    static constexpr const char* keyOnEnableEvent = "OnEnable";

    static void Describe(engine::Type<CSGUIWindowLua>& type);

    /// By lookup id. Empty for one that no window has.
    static engine::Handle<CSGUIWindowLua> GetObject(int id);

    /// Replaces the table, without disposing of the earlier one.
    virtual void SetScriptObject(ScriptTable table);
    void UnBindLua();
    bool IsBound() const { return static_cast<bool>(_luaRefTable); }
    /// Chooses which of "Start", "OnEnable" and "OnDisable" the table hears. `destroy` means nothing.
    void SetupMonoEvent(bool start, bool destroy, bool enable, bool disable);

    /// Calls a method of the table, with the table first. Does nothing without a table or such a method, and
    /// while a delayed close is pending. The table may be replaced or dropped during the call.
    template <class... Args>
    void Call(std::string_view name, Args&&... args) {
        if (_luaRefTable && !IsKilling()) {
            const std::shared_ptr<ScriptTable> table = _luaRefTable;
            table->Call(name, std::forward<Args>(args)...);
        }
    }
    void CallLuaFunction(const std::string& name) { Call(name); }
    void CallLuaFunction_s1(const std::string& name, const std::string& arg) { Call(name, arg); }
    void CallLuaBool(const std::string& name, bool value) { Call(name, value); }
    void CallLuaInt(const std::string& name, int value) { Call(name, value); }
    void CallLuaVector2(const std::string& name, engine::Vector2 value) { Call(name, value); }
    void CallLuaString(const std::string& name, const std::string& value) { Call(name, value); }
    void CallLuaFloat(const std::string& name, float value) { Call(name, value); }
    template <class T>
    void CallLuaEvent(T value) {
        Call(LuaEventName, value);
    }

    virtual void SetVisible(bool visible);
    virtual void SetActive(bool active);
    void CloseSelf() override;
    /// Without an exit of its own, but after one that is running.
    void DestroySelf();

    // The template's own parts and sprites. These are empty for an index past the end.
    engine::Handle<engine::Transform> GetPrefabTransform(unsigned index) const;
    engine::Handle<engine::RectTransform> GetPrefabRectTransform(unsigned index) const;
    engine::Handle<engine::Node> GetPrefabGameObject(unsigned index) const;
    engine::Shared<engine::Sprite> GetPrefabSprite(unsigned index) const;
    /// Copies one part under another. Empty unless both are rectangles.
    engine::Handle<engine::Node> InstantiatePrefab(unsigned child_index, unsigned parent_index);

    // The members that take a child or an entry of the window's own arrays raise, and change nothing, for an
    // index outside the array and for a child without the component they need.

    // These four set the override sprite.
    void SetImageSpriteFromPrefab(engine::Image& image, unsigned sprite_index, bool native_size);
    void FindAndSetImageSpriteFromPrefab(std::string_view path, unsigned sprite_index, bool native_size);
    void SetChildSprite(int index, engine::Shared<engine::Sprite> sprite, bool native_size);
    void SetChildSpriteByPrefabIndex(int index, int sprite_index, bool native_size);
    /// Sets the base sprite. Does nothing for an empty entry or a sprite index past the end.
    void SetChildImageSprite(int index, unsigned sprite_index, bool native_size);
    void SetChildSpriteRenderByIndex(int index, int sprite_index);

    /// `loop` is stored in the animation, for every player that shows it. Does nothing without a player.
    void SetChildSpriteAnimationPrefabIndex(int index, int animation_index, bool loop);
    void StopChildSpriteAnimation(int index);
    void SetChildAnimator(int index, int state_id);
    engine::Handle<CSGUIWindowLua> GetChildWindowLua(int index) const;
    void SetChildListDataProp(int index, const Lua::DataPropArray& props, int extra);

    std::uint32_t StartTimer(float interval, std::uint32_t count,
                             GameCore::TimerComponent::TimeDelegate callback);
    void StopTimer(std::uint32_t id);
    void StopAllTimers();

    void StartBehaviorTree(int group);
    void DisableBehaviorTree(int group, bool paused);
    void RestartBehaviorTree(int group);

    void PlayPreloadSound(const std::string& sound_name);
    void PlaySoundEffect(int id);

    void RegisterFitScreenEvent();
    void UnRegisterFitScreenEvent();
    /// Applies the device's layout, unless the window is hidden.
    void DoFitScreenActon(const engine::Values& args = {});

    bool FullScreen = false;
    /// The layer that it goes to unless its creator names another.
    int CanvasIndex = 0;
    std::string refAssetBundleName;
    /// Where it was loaded from, which is also its key in the layout table.
    std::string assetBundleName;
    std::string LuaEventName = "OnEvent";
    std::vector<engine::Handle<engine::Transform>> TransformPrefabArray;
    std::vector<engine::Shared<engine::Sprite>> SpritePrefabArray;
    std::vector<engine::Shared<SpriteAnimation>> SpriteAnimationPrefabArray;
    std::vector<engine::Handle<engine::Animator>> ChildAnimatorArray;

protected:
    void DidWake() override;
    void DidStart() override { CallHook(_startEventFlag, keyOnStartEvent); }
    void DidEnable() override { CallHook(_onEnableEventFlag, keyOnEnableEvent); }
    void DidDisable() override;
    void WillDestroy() override;

    /// Empty while no table is bound.
    const std::shared_ptr<ScriptTable>& ScriptObject() const { return _luaRefTable; }

private:
    void CallHook(bool wanted, std::string_view name);
    engine::CanvasGroup& CanvasGroup();
    engine::Image& ChildImage(int index) const;

    std::shared_ptr<ScriptTable> _luaRefTable;
    engine::Handle<GameCore::TimerComponent> mTimerObject;
    engine::Handle<engine::CanvasGroup> m_canvasGroup;
    bool m_hasCanvasGroup = false;
    bool m_wasCanvasGroupBlocksRaycasts = true;
    bool _startEventFlag = false;
    bool _onEnableEventFlag = false;
    bool _onDisableEventFlag = false;
};

/// A window that shows 3D content through cameras of its own. Without transitions it only switches those.
class CSGUIWindowLua3DView : public CSGUIWindowLua {
public:
    static void Describe(engine::Type<CSGUIWindowLua3DView>& type);

    void SetVisible(bool visible) override;
    void SetActive(bool active) override;

    std::vector<engine::Handle<CSGUIWindowLua>> m_Layers;
    std::vector<engine::Handle<engine::Camera>> m_Cameras;
    std::vector<engine::Handle<engine::Raycaster>> m_Raycasters;
};

}  // namespace CSGUI

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Loaders {
class AssetMultiSpriteRefLoader;
}

namespace Lua {
class DataProp;
}

namespace CSGUI {

/// Holds the sprites that a widget shows, until it is destroyed. An override of WillDestroy calls this one.
class CSGUIResourceLoader : public engine::Component {
public:
    CSGUIResourceLoader();
    ~CSGUIResourceLoader() override;

    static void Describe(engine::Type<CSGUIResourceLoader>& type);

    /// Made on first use.
    Loaders::AssetMultiSpriteRefLoader& spriteLoader();
    /// Null until something asked for it.
    Loaders::AssetMultiSpriteRefLoader* ExistingSpriteLoader() const { return m_spriteLoader.get(); }

protected:
    void DidWake() override { isLoaderActiveAndEnabled = true; }
    void DidEnable() override { isLoaderActiveAndEnabled = true; }
    void DidDisable() override { isLoaderActiveAndEnabled = false; }
    void WillDestroy() override { DisposeSpriteLoader(); }
    /// Lets go of every sprite that the widget holds.
    void DisposeSpriteLoader();

    bool isLoaderActiveAndEnabled = false;

private:
    std::unique_ptr<Loaders::AssetMultiSpriteRefLoader> m_spriteLoader;
};

/// The base of widgets and windows. Its template lists the children that scripts may touch, and they address
/// those by position. A bad index, an empty entry or a missing component raises.
class CSGUIWidgetBase : public CSGUIResourceLoader {
public:
    static void Describe(engine::Type<CSGUIWidgetBase>& type);

    /// Warns of every component in the tree that a tween is moving.
    static void LogTween(const engine::Node& node);

    /// A negative index means the widget itself.
    engine::Handle<engine::Transform> GetChildTransform(int index) const;
    /// A negative index raises.
    engine::Handle<engine::Transform> ListedChild(int index) const;
    /// The same, but empty for an index past the end.
    engine::Handle<engine::Transform> TryListedChild(int index) const;
    /// The descendant at a path, or the widget itself for the empty one. Raises when there is none.
    engine::Node& NamedChild(std::string_view path) const;

    /// Both are empty for an index past the end and for an empty entry.
    engine::Handle<engine::Component> GetCommonComponent(int index, std::string_view class_name) const;
    template <class T>
    engine::Handle<T> GetCommonComponent(int index) const {
        const engine::Handle<engine::Transform> child = TryListedChild(index);
        return child ? child->GetComponent<T>() : nullptr;
    }

    /// The node's own, whether cached or not. Raises on a node with a plain transform.
    engine::RectTransform& GetRectTransform() const;
    engine::Vector3 GetWorldPos() const { return GetTransform().Position(); }
    void SetWorldPos(float x, float y, float z) { GetTransform().SetPosition({x, y, z}); }
    /// The top right corner, with z 0.
    engine::Vector3 GetWorldPosCC() const;
    engine::Vector3 GetWorldPosLB() const;

    void SetText(std::string_view path, std::string text);
    engine::Handle<engine::Image> GetImage(std::string_view path) const;
    engine::Handle<engine::Text> GetText(std::string_view path) const;
    engine::Handle<engine::Button> GetButton(std::string_view path) const;
    /// Replaces the listeners that code has added.
    void SetButtonClick(std::string_view path, engine::Action action);

    // The widget holds these sprites. An empty node means its own; a path that leads nowhere is logged.
    void SetSprite(engine::Handle<engine::Node> node, std::string bundle_name, std::string sprite_name,
                   bool native_size);
    void SetSpriteWithName(std::string_view path, std::string bundle_name, std::string sprite_name,
                           bool native_size);
    void SetSpriteAtlas(engine::Handle<engine::Node> node, std::string icon, bool native_size);
    void SetSpriteAtlasWithName(std::string_view path, std::string icon, bool native_size);
    // The key and the three options are the scripts' own and change nothing.
    void SetSpriteFullOptions(const std::string& key, engine::Handle<engine::Node> node,
                              std::string bundle_name, std::string sprite_name, bool native_size,
                              bool sync_load, bool cache, bool reserved);
    void SetSpriteAtlasFullOptions(const std::string& key, engine::Handle<engine::Node> node,
                                   std::string icon, bool native_size, bool sync_load, bool cache,
                                   bool reserved);

    void SetCanvasLayerOrder(int index, int order);
    void SetSibling(int index, int sibling);
    void SetAsFirstSibling(int index) { SetSibling(index, 0); }
    void SetAsLastSibling(int index);

    virtual void SetDataProp(const engine::Shared<Lua::DataProp>& /*prop*/) {}

    std::vector<engine::Handle<engine::Transform>> ChildTransformArray;

protected:
    void DidWake() override;
    void WillDestroy() override;

    engine::Handle<engine::RectTransform> m_thisRectTransform;
    bool m_hasThisRectTransform = false;

private:
    /// Logs a path that leads nowhere.
    engine::Handle<engine::Node> FindSpriteTarget(std::string_view path) const;
};

}  // namespace CSGUI

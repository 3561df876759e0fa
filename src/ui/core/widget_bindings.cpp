/*
 * Exposes the widget base, its resource loader and the sprite loader to Lua scripts. Most entries
 * bind a C++ method directly; lambdas step in where a signature has to be adapted or an overload
 * picked. Scripts can set sprites through the widget's own methods or fetch its loader and call
 * that, and both ways use the same loader object.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "script/calls/data_prop.h"
#include "ui/core/widget_base.h"

namespace CSGUI {

// LoadSpriteAsset and LoadIconAsset are each registered twice under one name, once as they are and
// once with two more flags, so that scripts may use the short or the long argument list.
LUA_BINDINGS(lua) {
    // What a widget's sprite loader offers the scripts.
    using SpriteLoader = Loaders::AssetMultiSpriteRefLoader;
    // The scripts pass the cache and reserved flags too, which change nothing here.
    lua.Class<SpriteLoader>("AssetMultiSpriteRefLoader")
        .Method("LoadSpriteAsset", &SpriteLoader::LoadSpriteAsset)
        .Method("LoadSpriteAsset",
                [](SpriteLoader& self, engine::Image& image, std::string bundle_name, std::string sprite_name,
                   bool native_size, bool sync_load, bool /*cache*/, bool /*reserved*/) {
                    // Here sync_load is passed on, unlike in the widget's SetSpriteFullOptions,
                    // which loads synchronously whatever it is given.
                    self.LoadSpriteAsset(image, std::move(bundle_name), std::move(sprite_name), native_size,
                                         sync_load);
                })
        .Method("LoadIconAsset", &SpriteLoader::LoadIconAsset)
        .Method("LoadIconAsset",
                [](SpriteLoader& self, engine::Image& image, std::string sprite_name, bool native_size,
                   bool sync_load, bool /*cache*/, bool /*reserved*/) {
                    self.LoadIconAsset(image, std::move(sprite_name), native_size, sync_load);
                })
        .Method("UnloadAssetRef",
                [](SpriteLoader& self, const engine::Image& image) { self.UnloadAssetRef(image); });

    // Reading spriteLoader creates the loader if the widget has none yet. The script gets a handle
    // while the widget keeps ownership, so the loader lives no longer than the widget.
    lua.Class<CSGUIResourceLoader, engine::Component>("CSGUIResourceLoader")
        .Property("spriteLoader",
                  [](CSGUIResourceLoader& self) { return engine::Handle(&self.spriteLoader()); });

    using Widget = CSGUIWidgetBase;
    // Methods bound by member pointer still dispatch virtually, so SetDataProp reaches a derived
    // widget's override; the base version ignores the value.
    lua.Class<Widget, CSGUIResourceLoader>("CSGUIWidgetBase")
        .Method("GetWorldPos", &Widget::GetWorldPos)
        .Method("SetWorldPos", &Widget::SetWorldPos)
        .Method("GetWorldPosCC", &Widget::GetWorldPosCC)
        .Method("GetWorldPosLB", &Widget::GetWorldPosLB)
        .Method("SetText", &Widget::SetText)
        .Method("GetImage", &Widget::GetImage)
        .Method("GetText", &Widget::GetText)
        .Method("GetButton", &Widget::GetButton)
        .Method("SetButtonClick", &Widget::SetButtonClick)
        .Method("SetSpriteWithName", &Widget::SetSpriteWithName)
        .Method("SetSprite", &Widget::SetSprite)
        .Method("SetSpriteFullOptions", &Widget::SetSpriteFullOptions)
        .Method("SetSpriteAtlasWithName", &Widget::SetSpriteAtlasWithName)
        .Method("SetSpriteAtlas", &Widget::SetSpriteAtlas)
        .Method("SetSpriteAtlasFullOptions", &Widget::SetSpriteAtlasFullOptions)
        .Method("SetCanvasLayerOrder", &Widget::SetCanvasLayerOrder)
        .Method("SetSibling", &Widget::SetSibling)
        .Method("SetAsFirstSibling", &Widget::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Widget::SetAsLastSibling)
        .Method("GetCommonComponent",
                [](const Widget& self, int index, std::string_view type) {
                    // The lambda picks the overload that takes a class name, as a bare member
                    // pointer would not tell it from the template of the same name. An index past
                    // the end gives an empty handle and a negative one raises.
                    return self.GetCommonComponent(index, type);
                })
        .Method("SetDataProp", &Widget::SetDataProp)
        .Static("LogTween", [](const engine::Node& node) { Widget::LogTween(node); });
}

}  // namespace CSGUI

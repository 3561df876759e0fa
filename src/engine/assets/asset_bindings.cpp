/*
 * Describes assets to Lua: an asset's name can be read and set, while text, bytes and a template's
 * root are given a getter alone.
 */
#include "engine/assets/kinds/text_asset.h"
#include "engine/assets/trees/template.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"

namespace engine {

LUA_BINDINGS(lua) {
    lua.Class<Asset>("Asset").Property("name", &Asset::Name, &Asset::SetName);
    lua.Class<TextAsset, Asset>("TextAsset")
        .Property("text", &TextAsset::Text)
        .Property("bytes", [](TextAsset& self) { return AsText(self.GetBytes()); });
    // The conversion yields the same root node as the property.
    lua.Class<Template, Asset>("Template")
        .Property("root", [](Template& self) { return &self.Root(); })
        .ConvertsTo<Node>([](Template& self) { return &self.Root(); });
}

}  // namespace engine

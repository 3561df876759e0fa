/*
 * Exposes the list windows and their cell views to Lua: the methods, two callback fields and a
 * computed property that scripts can reach on each class. Each class is registered with its C++
 * base, so the grid window and the grid row add only their described fields. Where a bound method
 * is virtual, a call through the list's binding still lands in the grid's override.
 */
#include "engine/base/error.h"
#include "engine/lua/bindings.h"
#include "engine/lua/state.h"
#include "ui/script/reelkit_lua.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    using List = ReelkitLua;
    lua.Class<List, CSGUIWindowLua>("ReelkitLua")
        .DescribedFields()
        .Method("GetNumberOfCells", &List::GetNumberOfCells)
        .Method("GetCellViewSize", &List::GetCellViewSize)
        .Method("GetCellView", &List::GetCellView)
        .Method("SetCellCellProperty", &List::SetCellCellProperty)
        .Method("InitCellCellProperty", &List::InitCellCellProperty)
        .Method("DoReloadData", &List::DoReloadData)
        .Method("DoRefreshActiveCellViews", &List::DoRefreshActiveCellViews)
        .Method("DoRefreshCellView", &List::DoRefreshCellView)
        .Method("GetActiveCellView", &List::GetActiveCellView)
        .Method("GetActiveCSGUI_Window", &List::GetActiveCSGUI_Window)
        .Method("InitData", &List::InitData)
        .Method("GetCellViewCurIndex", &List::GetCellViewCurIndex)
        .Method("JumpToDataIndex", &List::JumpToDataIndex)
        .Method("CallCellFunction", &List::CallCellFunction)
        .Method("RefreshCellView", &List::RefreshCellView)
        .Field("GetPrefabIndexCallback", &List::GetPrefabIndexCallback)
        .Field("GetCellHeightCallback", &List::GetCellHeightCallback)
        .Property("CellProperties",
                  // A copy by data index: {prefabIndex = n, height = h}.
                  [](const List& self) {
                      // The getter creates tables, so it needs a current Lua state when a script
                      // reads the property. Each read builds a new table, and what a script writes
                      // into it doesn't reach the list; SetCellCellProperty does that.
                      engine::lua::State& state = engine::Require(engine::lua::State::Current());
                      const engine::lua::Table properties = state.NewTable();
                      for (const auto& [index, property] : self.CellProperties) {
                          const engine::lua::Table entry = state.NewTable();
                          entry.Set("prefabIndex", property.prefabIndex);
                          entry.Set("height", property.height);
                          // Keys are the data indices as stored, counting from 0, unlike the
                          // indices passed to the cell callbacks. Rows without an entry of their
                          // own are absent.
                          properties.Set(index, entry);
                      }
                      return properties;
                  });
    lua.Class<ReelkitGridLua, List>("ReelkitGridLua").DescribedFields();
    lua.Class<ReelkitCellViewLua, engine::CellView>("ReelkitCellViewLua")
        .Method("RefreshCellView", &ReelkitCellViewLua::RefreshCellView)
        .Method("CallCellFunction", &ReelkitCellViewLua::CallCellFunction);
    lua.Class<ReelkitGridColumn, ReelkitCellViewLua>("ReelkitGridColumn").DescribedFields();
}

}  // namespace CSGUI

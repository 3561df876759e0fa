/*
 * Answers a recycling list's questions about its cells by calling functions of a Lua table. Bind
 * stores the table, and Reload makes this component the list's delegate before it reloads the
 * data.
 */
#include "ui/script/lua_list_delegate.h"

#include "engine/base/error.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUILuaListDelegate, engine::Component);

void CSGUILuaListDelegate::Describe(engine::Type<CSGUILuaListDelegate>& type) {
    type.Field("cellTemplate", &CSGUILuaListDelegate::cellTemplate);
}

void CSGUILuaListDelegate::Bind(Lua::LuaStringMethodTable table) {
    // Stored before the reload, which needs it for the count. If the node has no list, Reload
    // raises with the table already kept.
    m_table = std::move(table);
    Reload();
}

void CSGUILuaListDelegate::Reload() {
    const engine::Handle<engine::RecyclingList> list = GetComponent<engine::RecyclingList>();
    if (!list) {
        throw engine::NullError("{0} has no recycling list", GetNode().Name());
    }
    list->SetDelegate(*this);
    list->ReloadData();
}

int CSGUILuaListDelegate::GetNumberOfCells(engine::RecyclingList& /*list*/) {
    if (!m_table) {
        return 0;
    }
    const lua::Function count = m_table->GetFunction("GetNumberOfCells");
    // A table without this function gives an empty list, whereas a missing GetCellSize raises.
    return count ? count.Call<int>(m_table->GetLuaTable()) : 0;
}

float CSGUILuaListDelegate::GetCellViewSize(engine::RecyclingList& /*list*/, int data_index) {
    // m_table is used unchecked here and in GetCellView, relying on a count of 0 while there is no
    // table.
    const lua::Function size = m_table->GetFunction("GetCellSize");
    if (!size) {
        throw engine::NullError("the table of {0}'s list has no GetCellSize", GetNode().Name());
    }
    return size.Call<float>(m_table->GetLuaTable(), data_index + 1);
}

engine::Handle<engine::CellView> CSGUILuaListDelegate::GetCellView(engine::RecyclingList& list,
                                                                   int data_index, int /*cell_index*/) {
    const engine::Handle<engine::CellView> view = list.GetCellView(cellTemplate);
    // Data index 0 becomes 1 for Lua. A recycled view may still show another row, so FillCell must
    // set everything that varies.
    m_table->Call("FillCell", view->GetNode(), data_index + 1);
    return view;
}

LUA_BINDINGS(lua) {
    lua.Class<CSGUILuaListDelegate, engine::Component>("CSGUILuaListDelegate")
        .Method("Bind", &CSGUILuaListDelegate::Bind)
        .Method("Reload", &CSGUILuaListDelegate::Reload)
        .Field("cellTemplate", &CSGUILuaListDelegate::cellTemplate);
}

}  // namespace CSGUI

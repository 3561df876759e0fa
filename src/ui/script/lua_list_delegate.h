#pragma once

#include "engine/canvas/controls/recycling_list.h"
#include "engine/scene/component.h"
#include "script/calls/callback_tables.h"

namespace CSGUI {

/// Lets a script table fill the recycling list on its node. The table answers "GetNumberOfCells" (self),
/// "GetCellSize" (self, index) and "FillCell" (self, cell object, index), with indices from 1. A list without
/// a table is empty.
class CSGUILuaListDelegate : public engine::Component, public engine::ListDelegate {
public:
    static void Describe(engine::Type<CSGUILuaListDelegate>& type);

    /// Takes the table and reloads the list from its start.
    void Bind(Lua::LuaStringMethodTable table);
    void Reload();

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int data_index) override;
    engine::Handle<engine::CellView> GetCellView(engine::RecyclingList& list, int data_index,
                                                 int cell_index) override;

    /// The view that every cell is a copy of.
    engine::Handle<engine::CellView> cellTemplate;

private:
    std::optional<Lua::LuaStringMethodTable> m_table;
};

}  // namespace CSGUI

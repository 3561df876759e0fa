/*
 * Connects a recycling list to a Lua window table. The window is the list's delegate: the list
 * asks it for count, sizes and views, and the window takes a view from the list, marks itself as
 * its parent and has the script fill it. Refreshes and clicks go the other way, from the view
 * through mParent to the window and on to the script. The script functions are taken once, when
 * the table is bound, so SetScriptObject must come before cells can be filled. The grid variant
 * treats each list entry as a row of several items.
 */
#include "ui/script/reelkit_lua.h"

#include <string>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(ReelkitCellViewLua, engine::CellView);
REGISTER_CLASS(ReelkitClickCellViewLua, ReelkitCellViewLua);
REGISTER_CLASS(ReelkitGridColumn, ReelkitCellViewLua);
REGISTER_CLASS(CSGUIReelkit, engine::RecyclingList);
REGISTER_CLASS(CSGUIFlexibleList, engine::Component);
REGISTER_CLASS(ReelkitLua, CSGUIWindowLua);
REGISTER_CLASS(ReelkitGridLua, ReelkitLua);

namespace {

template <class T>
engine::Handle<T> As(const engine::Handle<engine::CellView>& view) {
    // An empty handle and a view of another class both give an empty result, so callers need only
    // one check.
    return view ? dynamic_cast<T*>(view.Get()) : nullptr;
}

}  // namespace

void ReelkitCellViewLua::Describe(engine::Type<ReelkitCellViewLua>& /*type*/) {}

void ReelkitCellViewLua::RefreshCellView() {
    // A view has no parent until TakeView or the grid's GetCellView sets one, and a refresh before
    // that does nothing.
    if (mParent) {
        mParent->RefreshCellView(*this);
    }
}

void ReelkitCellViewLua::CallCellFunction(const std::string& name) {
    if (mParent) {
        mParent->CallCellFunction(name, *this);
    }
}

void ReelkitClickCellViewLua::Describe(engine::Type<ReelkitClickCellViewLua>& /*type*/) {}

void ReelkitClickCellViewLua::OnPointerClick(engine::EventData& /*event*/) {
    // The name is looked up in the window's table at each click, so a table without "CellCall"
    // ignores the click.
    CallCellFunction("CellCall");
}

void ReelkitGridColumn::Describe(engine::Type<ReelkitGridColumn>& type) {
    type.Field("Cells", &ReelkitGridColumn::Cells, engine::Scripted());
}

void CSGUIReelkit::Describe(engine::Type<CSGUIReelkit>& /*type*/) {}

void CSGUIFlexibleList::Describe(engine::Type<CSGUIFlexibleList>& type) {
    type.Field("ItemPrefab", &CSGUIFlexibleList::ItemPrefab);
}

void ReelkitLua::Describe(engine::Type<ReelkitLua>& type) {
    type.Field("Scroller", &ReelkitLua::Scroller, engine::Scripted())
        .Field("CellViewPrefabs", &ReelkitLua::CellViewPrefabs)
        .Field("NumberOfCells", &ReelkitLua::NumberOfCells, engine::Scripted())
        .Field("CellHeight", &ReelkitLua::CellHeight, engine::Scripted())
        .Field("IsOnSetCellView", &ReelkitLua::IsOnSetCellView)
        .Field("IsOnRefreshCellView", &ReelkitLua::IsOnRefreshCellView)
        .Field("IsOnScrollEndCall", &ReelkitLua::IsOnScrollEndCall);
}

void ReelkitLua::DidWake() {
    // A list window skips the script window's own wake: it gets no lookup id and hears no fit-screen event.
    CSGUIWindowBase::DidWake();  // NOLINT(bugprone-parent-virtual-call)
    // Without a list there is nothing to listen to, and the window still wakes. Methods that go
    // through List() then throw.
    if (!Scroller) {
        return;
    }
    engine::RecyclingList& list = *Scroller;
    // The listeners hold a handle and test it on each event, because the list can raise events
    // after this window is gone.
    const engine::Handle<ReelkitLua> self(this);
    list.Scrolled().Add([self](engine::RecyclingList& scrolled, engine::Vector2 position, float) {
        if (self && scrolled.Direction() == engine::ListDirection::Vertical) {
            self->yPer = position.y;
        }
    });
    list.ScrollingChanged().Add([self](engine::RecyclingList& changed, bool scrolling) {
        // The end call is made when a vertical list stops scrolling with its last y at 0 or below:
        // a stop at 0.2 does nothing, a stop at 0 calls the script. yPer starts at 1, so a stop
        // before the first scroll event doesn't count as the end.
        if (!self || scrolling || changed.Direction() != engine::ListDirection::Vertical || self->yPer > 0) {
            return;
        }
        // The local copy keeps the function valid during the call even if the script destroys this
        // window, since WillDestroy empties the member. The other script calls below copy for the
        // same reason.
        const engine::lua::Function function = self->mOnScrollEndCallFunc;
        if (function && self->ScriptObject()) {
            function.Call(self->ScriptObject()->GetLuaTable());
        }
    });
    list.SetDelegate(*this);
}

void ReelkitLua::WillDestroy() {
    // The function references are dropped before the base class tears down its part of the window.
    mOnSetCellViewFunc = {};
    mOnRefreshCellViewFunc = {};
    mOnScrollEndCallFunc = {};
    CSGUIWindowLua::WillDestroy();
}

void ReelkitLua::SetScriptObject(ScriptTable table) {
    // The base must store the table first, because the lookups below read it back through
    // ScriptObject().
    CSGUIWindowLua::SetScriptObject(std::move(table));
    const ScriptTable& bound = *ScriptObject();
    // A flag that is off skips the lookup and leaves the function empty. For the set and refresh
    // functions an empty one is logged as missing when a cell needs it; the scroll end call is
    // skipped silently.
    const auto take = [&bound](bool wanted, const char* name) {
        return wanted ? bound.GetFunction(name) : engine::lua::Function();
    };
    mOnSetCellViewFunc = take(IsOnSetCellView, OnSetCellView);
    mOnRefreshCellViewFunc = take(IsOnRefreshCellView, OnRefreshCellView);
    mOnScrollEndCallFunc = take(IsOnScrollEndCall, OnScrollEndCall);
}

engine::RecyclingList& ReelkitLua::List() const {
    if (!Scroller) {
        throw engine::NullError("{0} has no list", GetNode().Name());
    }
    return *Scroller;
}

int ReelkitLua::GetNumberOfCells(engine::RecyclingList& /*list*/) {
    return NumberOfCells;
}

float ReelkitLua::GetCellViewSize(engine::RecyclingList& /*list*/, int data_index) {
    // A height set for this index wins over the common one. With CellHeight 50 and an entry {1,
    // 80} at index 3, index 3 measures 80 and index 4 measures 50.
    const auto found = CellProperties.find(data_index);
    return found != CellProperties.end() ? found->second.height : CellHeight;
}

engine::Handle<ReelkitCellViewLua> ReelkitLua::TakeView(engine::RecyclingList& list, int data_index) {
    // An index without properties uses the first template.
    const auto found = CellProperties.find(data_index);
    const int prefab = found != CellProperties.end() ? found->second.prefabIndex : 0;
    const engine::Handle<ReelkitCellViewLua> view =
        As<ReelkitCellViewLua>(list.GetCellView(engine::At(CellViewPrefabs, prefab)));
    if (!view) {
        throw engine::CastError("{0}: cell template {1} is no script cell view", GetNode().Name(), prefab);
    }
    // Set on every hand-out, since the view's own refresh and call functions reach the script only
    // through this handle.
    view->mParent = this;
    return view;
}

engine::Value ReelkitLua::CellArgument(const ReelkitCellViewLua& cell) {
    return cell.mWidget ? engine::Value(cell.mWidget) : engine::Value(engine::Handle(&cell.GetTransform()));
}

void ReelkitLua::LogMissing(std::string_view function) const {
    engine::LogError("unable to find function {0} on window {1}", function, GetNode().Name());
}

engine::Handle<engine::CellView> ReelkitLua::GetCellView(engine::RecyclingList& list, int data_index,
                                                         int cell_index) {
    const engine::Handle<ReelkitCellViewLua> view = TakeView(list, data_index);
    // Holding the shared pointer keeps the table alive during the call. With no table bound yet,
    // the view is returned unfilled.
    if (const std::shared_ptr<ScriptTable> table = ScriptObject()) {
        const engine::lua::Function function = mOnSetCellViewFunc;
        if (function) {
            // The indices come from the arguments and are shifted by one for Lua, so data index 0
            // arrives as 1.
            function.Call(table->GetLuaTable(), data_index + 1, cell_index + 1, CellArgument(*view));
        } else {
            LogMissing(OnSetCellView);
        }
    }
    return view;
}

void ReelkitLua::RefreshCellView(ReelkitCellViewLua& cell) {
    const engine::lua::Function function = mOnRefreshCellViewFunc;
    if (!function) {
        LogMissing(OnRefreshCellView);
        return;
    }
    if (const std::shared_ptr<ScriptTable> table = ScriptObject()) {
        // Here the indices come from the view itself, so it must already carry the numbers of the
        // cell it shows.
        function.Call(table->GetLuaTable(), cell.dataIndex + 1, cell.cellIndex + 1, CellArgument(cell));
    }
}

void ReelkitLua::SetCellCellProperty(int index, int prefab_index, float height) {
    CellProperties[index] = {prefab_index, height};
}

void ReelkitLua::InitCellCellProperty(const std::optional<engine::Values>& array) {
    if (!array) {
        return;
    }
    // A given array replaces all earlier properties, while a missing one leaves them as they were.
    CellProperties.clear();
    for (std::size_t k = 0; k < array->size(); ++k) {
        const engine::Value& entry = (*array)[k];
        if (entry.IsNone()) {
            continue;
        }
        const engine::Values& pair = entry.As<engine::Values>();
        if (pair.size() < 2) {
            continue;
        }
        // The position in the array is the data index, so skipped entries leave gaps. The array
        // [[1, 80], none, [0, 40]] fills indices 0 and 2, and index 1 falls back to template 0 and
        // CellHeight.
        CellProperties[static_cast<int>(k)] = {engine::Truncate(pair[0].ToDouble()),
                                               static_cast<float>(pair[1].ToDouble())};
    }
}

void ReelkitLua::InitData(int count, float height) {
    // Count and height are stored before the reload, because the list reads them back through
    // GetNumberOfCells and GetCellViewSize. CellProperties stays as it is, so a height set for one
    // index still wins over the new one.
    NumberOfCells = count;
    CellHeight = height;
    List().ReloadData(0);
}

void ReelkitLua::DoReloadData(float scroll_position_factor) {
    List().ReloadData(scroll_position_factor);
}

void ReelkitLua::DoRefreshActiveCellViews() {
    List().RefreshActiveCellViews();
}

void ReelkitLua::DoRefreshCellView(int data_index) {
    // Only a view that the list currently holds for the index is refreshed. In a grid this index
    // is a row, whereas GetActiveCellView takes an item index there.
    if (const engine::Handle<engine::CellView> view = List().GetCellViewAtDataIndex(data_index)) {
        view->RefreshCellView();
    }
}

engine::Handle<ReelkitCellViewLua> ReelkitLua::GetActiveCellView(int data_index) {
    return As<ReelkitCellViewLua>(List().GetCellViewAtDataIndex(data_index));
}

engine::Handle<CSGUIWidgetBase> ReelkitLua::GetActiveCSGUI_Window(int data_index) {
    // The virtual call lets a grid resolve an item index. A view that is found may still have no
    // widget, and the result is then empty without a log line.
    const engine::Handle<ReelkitCellViewLua> view = GetActiveCellView(data_index);
    if (!view) {
        engine::LogError("{0}{1}", std::string(47, '>'), data_index);
        return nullptr;
    }
    return view->mWidget;
}

int ReelkitLua::GetCellViewCurIndex() {
    engine::RecyclingList& list = List();
    return list.GetCellViewIndexAtPosition(list.ScrollPosition());
}

void ReelkitLua::JumpToDataIndex(int data_index, float scroller_offset, float cell_offset, bool use_spacing,
                                 int tween_type, float tween_time, engine::Action callback) {
    List().JumpToDataIndex(data_index, {.view_offset = scroller_offset,
                                        .cell_offset = cell_offset,
                                        .use_spacing = use_spacing,
                                        .ease = tween_type,
                                        .seconds = tween_time,
                                        .completed = std::move(callback)});
}

void ReelkitLua::CallCellFunction(const std::string& name, ReelkitCellViewLua& cell) {
    if (const std::shared_ptr<ScriptTable> table = ScriptObject()) {
        // Looked up by name at each call, unlike the three functions taken at binding, and a
        // missing name is ignored. The script gets the cell view itself, not its widget.
        if (const engine::lua::Function function = table->GetMethodWithName(name)) {
            function.Call(table->GetLuaTable(), cell.dataIndex + 1, cell.cellIndex + 1,
                          engine::Handle<ReelkitCellViewLua>(&cell));
        }
    }
}

void ReelkitGridLua::Describe(engine::Type<ReelkitGridLua>& type) {
    type.Field("Columns", &ReelkitGridLua::Columns, engine::Scripted())
        .Field("hasWidget", &ReelkitGridLua::hasWidget);
}

engine::Handle<engine::CellView> ReelkitGridLua::GetCellView(engine::RecyclingList& list, int data_index,
                                                             int cell_index) {
    const engine::Handle<ReelkitGridColumn> row = As<ReelkitGridColumn>(TakeView(list, data_index));
    if (!row) {
        throw engine::CastError("{0}: the row template is no grid column", GetNode().Name());
    }
    for (std::size_t i = 0; i < row->Cells.size(); ++i) {
        if (ReelkitCellViewLua* item = row->Cells[i].Get()) {
            item->mParent = this;
            // Items are numbered across rows: with 5 columns, item 2 of row 1 gets 1 * 5 + 2 = 7.
            // GetActiveCellView reverses this.
            item->dataIndex =
                engine::WrappingAdd(engine::WrappingMultiply(data_index, Columns), static_cast<int>(i));
        }
    }
    // The list has not numbered the row yet: its indices are those it was asked for.
    row->dataIndex = data_index;
    row->cellIndex = cell_index;
    FillRow(*row, mOnSetCellViewFunc, OnSetCellView);
    return row;
}

void ReelkitGridLua::FillRow(ReelkitGridColumn& row, const engine::lua::Function& taken,
                             std::string_view name) {
    const std::shared_ptr<ScriptTable> table = ScriptObject();
    if (!table) {
        return;
    }
    const engine::lua::Function function = taken;
    if (!function) {
        LogMissing(name);
        return;
    }
    if (row.Cells.empty()) {
        return;
    }
    // The script receives its table, the row's two indices counting from 1, the row, and then one
    // argument per item from left to right.
    engine::Values arguments{engine::Value(row.dataIndex + 1), engine::Value(row.cellIndex + 1)};
    const auto argument = [this](const ReelkitCellViewLua& view) {
        return hasWidget ? engine::Value(view.mWidget) : engine::Value(engine::Handle(&view));
    };
    arguments.push_back(argument(row));
    for (const engine::Handle<ReelkitCellViewLua>& item : row.Cells) {
        // A missing item is passed as an empty value, so the items after it keep their argument
        // positions.
        arguments.push_back(item ? argument(*item) : engine::Value());
    }
    // The number of arguments depends on the row's item count, so they are pushed one by one
    // before the call runs.
    engine::lua::PendingCall call(function);
    call.Push(table->GetLuaTable());
    for (const engine::Value& value : arguments) {
        call.Push(value);
    }
    call.Run();
}

engine::Handle<ReelkitCellViewLua> ReelkitGridLua::GetActiveCellView(int data_index) {
    // With 5 columns, item index 7 belongs to row 1, and 7 - 1 * 5 = 2 is its place in that row. A
    // row that is out of sight gives an empty handle.
    const int row_index = engine::Divide(data_index, Columns);
    const engine::Handle<ReelkitGridColumn> row =
        As<ReelkitGridColumn>(List().GetCellViewAtDataIndex(row_index));
    if (!row) {
        return nullptr;
    }
    const int item = data_index - row_index * Columns;
    return engine::At(row->Cells, item);
}

void ReelkitGridLua::RefreshCellView(ReelkitCellViewLua& cell) {
    if (!mOnRefreshCellViewFunc) {
        LogMissing(OnRefreshCellView);
        return;
    }
    // Refreshing works on whole rows: a cell that is no row is left alone, even when its parent is
    // this window.
    if (ReelkitGridColumn* row = dynamic_cast<ReelkitGridColumn*>(&cell)) {
        FillRow(*row, mOnRefreshCellViewFunc, OnRefreshCellView);
    }
}

}  // namespace CSGUI

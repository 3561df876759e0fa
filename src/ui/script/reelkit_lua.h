#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/canvas/controls/scrolling/recycling_list.h"
#include "engine/canvas/events/handlers.h"
#include "engine/lua/reference.h"
#include "ui/script/window_lua.h"

namespace CSGUI {

class ReelkitLua;

/// A cell view that the scripts fill through the window that handed it out.
class ReelkitCellViewLua : public engine::CellView {
public:
    static void Describe(engine::Type<ReelkitCellViewLua>& type);

    void RefreshCellView() override;
    /// Calls the window's table function `name`; does nothing while no window has handed the view out.
    void CallCellFunction(const std::string& name);

    /// On the same object; may be empty.
    engine::Handle<CSGUIWidgetBase> mWidget;
    engine::Handle<ReelkitLua> mParent;

protected:
    void DidWake() override { mWidget = GetNode().GetComponent<CSGUIWidgetBase>(); }
    void WillDestroy() override { mParent = nullptr; }
};

/// A cell view that calls the table's "CellCall" when clicked.
class ReelkitClickCellViewLua : public ReelkitCellViewLua, public engine::PointerClickHandler {
public:
    static void Describe(engine::Type<ReelkitClickCellViewLua>& type);

    void OnPointerClick(engine::EventData& event) override;
};

/// One row of a grid list, its item views from left to right.
class ReelkitGridColumn : public ReelkitCellViewLua {
public:
    static void Describe(engine::Type<ReelkitGridColumn>& type);

    std::vector<engine::Handle<ReelkitCellViewLua>> Cells;
};

/// The recycling list under its own name.
class CSGUIReelkit : public engine::RecyclingList {
public:
    static void Describe(engine::Type<CSGUIReelkit>& type);
};

/// Holds an item template for the scripts; it does nothing itself.
class CSGUIFlexibleList : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIFlexibleList>& type);

    engine::Handle<engine::Transform> ItemPrefab;
};

/// A script window that feeds a recycling list: the scripts give the count and the sizes, and fill every cell
/// view that comes into sight in "OnSetCellView". Indices reach the scripts counting from 1.
class ReelkitLua : public CSGUIWindowLua, public engine::ListDelegate {
public:
    struct CellProperty {
        int prefabIndex = 0;
        float height = 0;
    };
    using GetPrefabIndex = engine::Delegate<int(int, int)>;
    using GetCellHeight = engine::Delegate<float(int)>;

    static constexpr const char* OnSetCellView = "OnSetCellView";
    static constexpr const char* OnRefreshCellView = "OnRefreshCellView";
    static constexpr const char* OnScrollEndCall = "OnScrollEndCall";

    static void Describe(engine::Type<ReelkitLua>& type);

    void SetScriptObject(ScriptTable table) override;

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int data_index) override;
    engine::Handle<engine::CellView> GetCellView(engine::RecyclingList& list, int data_index,
                                                 int cell_index) override;

    void SetCellCellProperty(int index, int prefab_index, float height);
    /// Entries that are no array of two are skipped; one of any other kind raises CastError and keeps the
    /// entries before it.
    void InitCellCellProperty(const std::optional<engine::Values>& array);
    void InitData(int count, float height);
    void DoReloadData(float scroll_position_factor);
    void DoRefreshActiveCellViews();
    void DoRefreshCellView(int data_index);
    virtual engine::Handle<ReelkitCellViewLua> GetActiveCellView(int data_index);
    engine::Handle<CSGUIWidgetBase> GetActiveCSGUI_Window(int data_index);
    int GetCellViewCurIndex();
    void JumpToDataIndex(int data_index, float scroller_offset, float cell_offset, bool use_spacing,
                         int tween_type, float tween_time, engine::Action callback);
    /// Made even while a delayed close is pending.
    void CallCellFunction(const std::string& name, ReelkitCellViewLua& cell);
    virtual void RefreshCellView(ReelkitCellViewLua& cell);

    engine::Handle<engine::RecyclingList> Scroller;
    GetPrefabIndex GetPrefabIndexCallback;
    GetCellHeight GetCellHeightCallback;
    std::vector<engine::Handle<ReelkitCellViewLua>> CellViewPrefabs;
    std::map<int, CellProperty> CellProperties;
    int NumberOfCells = 0;
    float CellHeight = 0;
    bool IsOnSetCellView = true;
    bool IsOnRefreshCellView = true;
    bool IsOnScrollEndCall = true;

protected:
    void DidWake() override;
    void WillDestroy() override;

    engine::RecyclingList& List() const;
    /// The view of the template that the data index asks for, recycled or new, handed out by this window.
    engine::Handle<ReelkitCellViewLua> TakeView(engine::RecyclingList& list, int data_index);
    /// The cell view's widget, or else its transform.
    static engine::Value CellArgument(const ReelkitCellViewLua& cell);
    void LogMissing(std::string_view function) const;

    engine::lua::Function mOnSetCellViewFunc;
    engine::lua::Function mOnRefreshCellViewFunc;
    engine::lua::Function mOnScrollEndCallFunc;
    float yPer = 1;
};

/// A list whose rows hold several items each; its cell count and sizes are per row.
class ReelkitGridLua : public ReelkitLua {
public:
    static void Describe(engine::Type<ReelkitGridLua>& type);

    engine::Handle<engine::CellView> GetCellView(engine::RecyclingList& list, int data_index,
                                                 int cell_index) override;
    /// Takes an item index: the item of its row, while that row is in sight.
    engine::Handle<ReelkitCellViewLua> GetActiveCellView(int data_index) override;
    void RefreshCellView(ReelkitCellViewLua& cell) override;

    int Columns = 5;
    bool hasWidget = true;

private:
    void FillRow(ReelkitGridColumn& row, const engine::lua::Function& function, std::string_view name);
};

}  // namespace CSGUI

/*
 * Exposes the canvas, its groups and its layout components to Lua, pairing each script name with
 * the C++ function that answers it. What the layout groups have in common is bound once on
 * LayoutGroup, which the linear and grid groups name as their base. Nothing is stored here: reads
 * and writes go straight to the bound object.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout/grid_layout_group.h"
#include "engine/canvas/layout/linear_layout_group.h"
#include "engine/lua/bindings.h"
#include "engine/render/view/camera.h"

namespace engine {

LUA_BINDINGS(lua) {
    // A property given one function, such as Rect, has no setter, so scripts can only read it.
    // RebuildLayout is answered by Layout rather than by a member of RectTransform.
    lua.Class<RectTransform, Transform>("RectTransform")
        .DescribedFields()
        .Property("AnchoredPosition3D", &RectTransform::AnchoredPosition3D,
                  &RectTransform::SetAnchoredPosition3D)
        .Property("OffsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
        .Property("OffsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
        .Property("Size", &RectTransform::Size, [](RectTransform& self, Vector2 size) { self.SetSize(size); })
        .Property("Rect", &RectTransform::GetRect)
        .Method("ScreenToLocalPoint", &RectTransform::ScreenToLocalPoint)
        .Method("ContainsScreenPoint", &RectTransform::ContainsScreenPoint)
        .Method("RebuildLayout", &Layout::RebuildNow);

    // UpdateAll belongs to the class and needs no canvas to be called on. ScaleFactor has no
    // setter.
    lua.Class<Canvas, Component>("Canvas")
        .Static("UpdateAll", &Canvas::UpdateAll)
        .Property("Mode", &Canvas::Mode, &Canvas::SetMode)
        .Property("WorldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera)
        .Property("ScaleFactor", &Canvas::ScaleFactor)
        .Property("OverridesSorting", &Canvas::OverridesSorting, &Canvas::SetOverridesSorting)
        .Property("SortingLayerName", &Canvas::SortingLayerName, &Canvas::SetSortingLayerName)
        .Property("SortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder);

    // For what a canvas draws, Alpha multiplies with the groups above: 0.5 inside 0.5 shows at
    // 0.25.
    lua.Class<CanvasGroup, Component>("CanvasGroup")
        .Property("Alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Property("BlocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("Interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable);

    // The minimum and preferred sizes are bound without setters, so scripts can read them but not
    // assign them.
    lua.Class<LayoutGroup, Component>("LayoutGroup")
        .Property("ChildAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment)
        .Property("MinWidth", &LayoutGroup::MinWidth)
        .Property("MinHeight", &LayoutGroup::MinHeight)
        .Property("PreferredWidth", &LayoutGroup::PreferredWidth)
        .Property("PreferredHeight", &LayoutGroup::PreferredHeight)
        .Method("SetPadding", [](LayoutGroup& self, float left, float right, float top, float bottom) {
            // The four numbers are matched to the padding's fields by position: SetPadding(4, 4,
            // 10, 2) means 10 at the top and 2 at the bottom. Reordering those fields would swap
            // sides for scripts.
            self.SetPadding({left, right, top, bottom});
        });

    lua.Class<LinearLayoutGroup, LayoutGroup>("LinearLayoutGroup")
        .Property("Spacing", &LinearLayoutGroup::Spacing, &LinearLayoutGroup::SetSpacing);

    // Spacing is bound here and on the linear group separately, since LayoutGroup binds none.
    lua.Class<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Property("CellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize)
        .Property("Spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing)
        .Property("Constraint", &GridLayoutGroup::Constraint, &GridLayoutGroup::SetConstraint)
        .Property("ConstraintCount", &GridLayoutGroup::ConstraintCount, &GridLayoutGroup::SetConstraintCount)
        .Property("StartAxis", &GridLayoutGroup::StartAxis, &GridLayoutGroup::SetStartAxis)
        .Property("StartCorner", &GridLayoutGroup::StartCorner, &GridLayoutGroup::SetStartCorner);
}

}  // namespace engine

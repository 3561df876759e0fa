/*
 * Switches paired objects, runs the start-up loading window and places pop-up panels beside a
 * point of the screen. The toggle changes its objects first and then calls the window's script.
 * The loading window is found and shown on waking, and CloseUI relies on the handle kept then.
 * Both panel placements ask GetQuadrant for the side, scale the sizes by the canvas scale, work
 * out a position and limit its height to the screen; they differ in the pivot they count from.
 */
#include "ui/widgets/window_widgets.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/core/gui_manager.h"
#include "ui/script/window_lua.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIToggleActiveSprite, engine::Component);
REGISTER_CLASS(UIApplicationStartup, engine::Component);
REGISTER_CLASS(CSGUIAutoLayout, engine::Component);

namespace {

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    // A missing object is skipped, so a toggle may have just one of its two objects set.
    if (node) {
        node->SetActive(active);
    }
}

/// A panel for the upper half of the screen hangs this far below the slot's upper edge.
constexpr float kHangBelowTop = 10;

}  // namespace

void CSGUIToggleActiveSprite::Describe(engine::Type<CSGUIToggleActiveSprite>& type) {
    type.Field("m_ActiveObj", &CSGUIToggleActiveSprite::m_ActiveObj)
        .Field("CallFuncActive", &CSGUIToggleActiveSprite::CallFuncActive)
        .Field("m_NoActiveObj", &CSGUIToggleActiveSprite::m_NoActiveObj)
        .Field("CallFuncNoActive", &CSGUIToggleActiveSprite::CallFuncNoActive)
        .Field("m_ActiveWindow", &CSGUIToggleActiveSprite::m_ActiveWindow)
        .Method("SetActiveImage", &CSGUIToggleActiveSprite::SetActiveImage);
}

void CSGUIToggleActiveSprite::SetActiveImage(bool is_show) {
    SetActive(m_ActiveObj, is_show);
    SetActive(m_NoActiveObj, !is_show);
    const std::string& function = is_show ? CallFuncActive : CallFuncNoActive;
    // Runs after the objects have switched, so the script function finds the new state in place.
    // Without a window or a function name the toggle stays purely visual.
    if (m_ActiveWindow && !function.empty()) {
        m_ActiveWindow->CallLuaFunction(function);
    }
}

void UIApplicationStartup::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // The window script must sit on the same node as this component; the handle is kept for
    // CloseUI.
    m_applicationLoading = GetComponent<CSGUIWindowLua>();
    m_applicationLoading->Show();
}

void UIApplicationStartup::CloseUI() {
    m_applicationLoading->Close();
}

void CSGUIAutoLayout::Describe(engine::Type<CSGUIAutoLayout>& type) {
    type.Field("layoutType", &CSGUIAutoLayout::layoutType)
        .Field("fixPosition", &CSGUIAutoLayout::fixPosition)
        .Field("parent_transform", &CSGUIAutoLayout::parent_transform)
        .Field("self_transform", &CSGUIAutoLayout::self_transform)
        .Field("slotItemWidth", &CSGUIAutoLayout::slotItemWidth)
        .Field("slotItemHeight", &CSGUIAutoLayout::slotItemHeight)
        .Field("IsShowLinkPanel", &CSGUIAutoLayout::IsShowLinkPanel)
        .Field("linkPanelWidth", &CSGUIAutoLayout::linkPanelWidth)
        .Field("IconWidth", &CSGUIAutoLayout::IconWidth)
        .Field("IconHeight", &CSGUIAutoLayout::IconHeight)
        .Field("LayoutSize", &CSGUIAutoLayout::LayoutSize);
}

void CSGUIAutoLayout::LocateAtCenter() {
    // Copies the parent's position, so it is the two pivots that meet; the panel is centred when
    // both pivots are in the middle.
    self_transform->SetPosition(parent_transform->Position());
}

int CSGUIAutoLayout::GetQuadrant(engine::Vector3 point) {
    // The quadrants part at whole pixels.
    // NOLINTBEGIN(bugprone-integer-division)
    const float half_width = static_cast<float>(engine::Screen::Width() / 2);
    // Whole-pixel halves: a height of 721 gives 360, not 360.5.
    const float half_height = static_cast<float>(engine::Screen::Height() / 2);
    // NOLINTEND(bugprone-integer-division)
    if (point.x > half_width && point.y < half_height) {
        return 1;
    }
    if (point.x > half_width && point.y > half_height) {
        return 2;
    }
    if (point.x < half_width && point.y > half_height) {
        return 3;
    }
    // The comparisons above are strict, so a point on a centre line also ends here: on a 1280 by
    // 720 screen, (640, 500) gives 0.
    return 0;
}

void CSGUIAutoLayout::AutoLayoutByPosition(float pos_x, float pos_y, float pos_z) {
    const engine::Vector2 scale = CSGUIManager::Instance()->CanvasScaleValue();
    const engine::Vector2 size = self_transform->Size();
    // Half sizes in screen pixels, which suit a panel whose pivot is its centre. This method reads
    // IconWidth, IconHeight and LayoutSize; AutoLayoutByAnchor has its own set of fields.
    const float icon_w = scale.x * IconWidth / 2;
    const float icon_h = scale.x * IconHeight / 2;
    const float panel_w = scale.x * size.x / 2;
    const float panel_h = scale.y * size.y / 2;
    const float link = IsShowLinkPanel ? LayoutSize * scale.x : 0;
    const float screen_height = static_cast<float>(engine::Screen::Height());
    const int quadrant = GetQuadrant({pos_x, pos_y, pos_z});
    const bool right_half = quadrant == 1 || quadrant == 2;
    const bool lower_half = quadrant == 0 || quadrant == 1;
    // On a 1280 by 720 screen at scale 1, with the default sizes and a 300 by 400 panel, the point
    // (1000, 500) gives x = 1000 - 47 - 150 - 220 = 583 and y = 500 + 47 - 200 = 347.
    const float x = right_half ? pos_x - icon_w - panel_w - link : pos_x + icon_h + panel_w;
    float y = lower_half ? pos_y - icon_w + panel_h : pos_y + icon_h - panel_h;
    // A panel in the lower half grows upwards, so its top edge is limited; one in the upper half
    // grows downwards, so its bottom edge is.
    y = lower_half ? std::min(y, screen_height - panel_h) : std::max(y, panel_h);
    self_transform->SetPosition({x, y, pos_z});
}

void CSGUIAutoLayout::AutoLayoutByAnchor(float pos_x, float pos_y, float pos_z) {
    const engine::Vector2 scale = CSGUIManager::Instance()->CanvasScaleValue();
    const float slot_w = scale.x * slotItemWidth / 2;
    const float slot_h = scale.y * slotItemHeight / 2;
    const float height = scale.y * self_transform->Size().y;
    const float link = IsShowLinkPanel ? linkPanelWidth * scale.x : 0;
    const float screen_height = static_cast<float>(engine::Screen::Height());
    const int quadrant = GetQuadrant({pos_x, pos_y, pos_z});
    const bool right_half = quadrant == 1 || quadrant == 2;
    const bool lower_half = quadrant == 0 || quadrant == 1;
    // In the right half the panel's right edge faces the point, in the left half its left edge; it
    // rises from its bottom edge or hangs from its top edge.
    const engine::Vector2 corner{right_half ? 1.0f : 0.0f, lower_half ? 0.0f : 1.0f};
    self_transform->SetAnchors(corner, corner);
    self_transform->SetPivot(corner);
    // The pivot is now a corner, so no half panel size enters the sum: with the default sizes at
    // scale 1, x = 1000 becomes 1000 - 47 - 220 = 733.
    const float x = right_half ? pos_x - slot_w - link : pos_x + slot_h;
    float y = lower_half ? pos_y - slot_w : pos_y + slot_h - kHangBelowTop;
    // Uses the full height, since the pivot lies on the bottom or top edge: a 500 high panel on a
    // 720 high screen starts at 220 at most in the lower half.
    y = lower_half ? std::min(y, screen_height - height) : std::max(y, height);
    // Comes last because the position places the pivot, which must already be at its corner.
    self_transform->SetPosition({x, y, pos_z});
}

}  // namespace CSGUI

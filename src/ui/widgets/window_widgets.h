#pragma once

#include <string>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

namespace CSGUI {

class CSGUIWindowLua;

/// Shows one of two objects by a flag, and tells the window's script which state it entered.
class CSGUIToggleActiveSprite : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIToggleActiveSprite>& type);

    void SetActiveImage(bool is_show);

    engine::Handle<engine::Node> m_ActiveObj;
    std::string CallFuncActive;
    engine::Handle<engine::Node> m_NoActiveObj;
    std::string CallFuncNoActive;
    engine::Handle<CSGUIWindowLua> m_ActiveWindow;
};

/// The start-up loading window: it shows as soon as it exists and closes when asked.
class UIApplicationStartup : public GameCore::SharedSingletonBehaviour<UIApplicationStartup> {
public:
    void CloseUI();

protected:
    void DidWake() override;

private:
    engine::Handle<CSGUIWindowLua> m_applicationLoading;
};

/// Places a pop-up panel beside a point of the screen, on the side that faces the middle, and keeps it on
/// screen.
class CSGUIAutoLayout : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIAutoLayout>& type);

    void LocateAtCenter();
    /// Places the panel's pivot as the template set it.
    void AutoLayoutByPosition(float pos_x, float pos_y, float pos_z);
    /// Moves the panel's anchors and pivot to the corner that faces the point.
    void AutoLayoutByAnchor(float pos_x, float pos_y, float pos_z);
    /// 0 bottom left, 1 bottom right, 2 top right, 3 top left; on a centre line 0.
    static int GetQuadrant(engine::Vector3 point);

    int layoutType = 0;
    engine::Vector3 fixPosition{0, 0, 0};
    engine::Handle<engine::RectTransform> parent_transform;
    engine::Handle<engine::RectTransform> self_transform;
    float slotItemWidth = 94;
    float slotItemHeight = 94;
    bool IsShowLinkPanel = true;
    float linkPanelWidth = 220;
    float IconWidth = 94;
    float IconHeight = 94;
    float LayoutSize = 220;
};

}  // namespace CSGUI

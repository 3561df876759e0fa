#include "../ui_fixture.h"
#include "engine/scene/frame/screen.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {
namespace {

// A panel of 200 x 100 placed beside slots and icons of a 1280 x 720 screen.
class AutoLayoutPlacing : public UiFixture {
protected:
    AutoLayoutPlacing() {
        engine::Screen::SetSize(1280, 720);
        const engine::Handle<engine::Node> node = engine::Node::Create("Panel", &Layer(3));
        m_panel = node->AddComponent<engine::RectTransform>();
        m_panel->SetSizeDelta({200, 100});
        m_layout = node->AddComponent<CSGUIAutoLayout>();
        m_layout->self_transform = m_panel;
        m_layout->IconHeight = 60;
        m_scale = m_manager->CanvasScaleValue();
    }

    engine::Vector3 Placed() const { return m_panel->GetTransform().Position(); }

    engine::Handle<engine::RectTransform> m_panel;
    engine::Handle<CSGUIAutoLayout> m_layout;
    engine::Vector2 m_scale;
};

TEST_F(AutoLayoutPlacing, ByAnchorOpensTowardsTheMiddleAndStaysOnScreen) {
    const float slot = 47;
    const float link = 220 * m_scale.x;
    m_layout->AutoLayoutByAnchor(1000, 600, 0);
    EXPECT_EQ(m_panel->Pivot(), engine::Vector2(1, 1));
    EXPECT_EQ(m_panel->AnchorMin(), engine::Vector2(1, 1));
    EXPECT_EQ(Placed(), engine::Vector3(1000 - m_scale.x * slot - link, 600 + m_scale.y * slot - 10, 0));

    // Too tall for the room above a low slot: lowered until its top is on the screen.
    m_panel->SetSizeDelta({200, 700});
    m_layout->IsShowLinkPanel = false;
    m_layout->AutoLayoutByAnchor(100, 350, 5);
    EXPECT_EQ(m_panel->Pivot(), engine::Vector2(0, 0));
    EXPECT_EQ(Placed(), engine::Vector3(100 + m_scale.y * slot, 720 - m_scale.y * 700, 5));
}

TEST_F(AutoLayoutPlacing, ByPositionGoesRightAndUpByTheIconsHalfHeight) {
    const float half_width = m_scale.x * 47;
    const float half_height = m_scale.x * 30;
    const float panel_x = m_scale.x * 100;
    const float panel_y = m_scale.y * 50;
    m_layout->AutoLayoutByPosition(100, 700, 0);
    EXPECT_EQ(Placed(), engine::Vector3(100 + half_height + panel_x, 700 + half_height - panel_y, 0));
    m_layout->AutoLayoutByPosition(1000, 100, 0);
    EXPECT_EQ(Placed(),
              engine::Vector3(1000 - half_width - panel_x - 220 * m_scale.x, 100 - half_width + panel_y, 0));
    // The pivot stays as the template set it.
    EXPECT_EQ(m_panel->Pivot(), engine::Vector2(0.5f, 0.5f));
}

}  // namespace
}  // namespace CSGUI

/*
 * Tests how a table of window layouts is read, narrowed to one device layout and applied to a
 * window's rectangles. The layout name, the table and the landscape factor are static, so they
 * outlive a single window and each test sets the ones it depends on before it reads or applies
 * anything. The fixture counts the events that ask windows to fit again.
 */
#include "ui/script/device_auto_fit.h"

#include <gmock/gmock.h>

#include "core/loop/msg_dispatcher.h"
#include "engine/canvas/rect_transform.h"
#include "support/engine/bundle_builder.h"
#include "support/game/resource_fixture.h"
#include "ui/core/transitions.h"

namespace CSGUI {
namespace {

using Fit = CSGUIDeviceAutoFit;

// The text leaves its outermost brace open on purpose, so that Table can append another field
// before closing the object.
constexpr const char* kInfo = R"({"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
    "anchoredPosition": {"x": 10, "y": 0}, "sizeDelta": {"x": 300, "y": 200}, "pivot": {"x": 0.5, "y": 0.5},
    "localScale": {"x": 1, "y": 1, "z": 1}, "direction": 1, "offsetForBang": {"x": 44, "y": 0})";

// Builds one window with two layouts: "wide" has the root and two child entries, one of them for a
// path the window lacks, and "tall" has the root alone. The flag is written to the root entries
// and not to the children.
std::string Table(bool dislodge) {
    const std::string root =
        std::string(kInfo) + R"(, "isDislodgeAction": )" + (dislodge ? "true" : "false") + "}";
    return R"({"ui/bag.ab": {"resolutions": {"wide": {"resolutionInfo": )" + root +
           R"(, "childsResolution": {"Panel/Title": )" + kInfo + R"(}, "Nowhere": )" + kInfo +
           R"(}}}, "tall": {"resolutionInfo": )" + root + "}}}}";
}

class DeviceAutoFit : public support::ResourceFixture {
protected:
    DeviceAutoFit() {
        GameCore::MsgDispatcher::AddEventListener(GameCore::GlobalEventType::FIT_SCREEN_FOR_WINDOW,
                                                  [this](const engine::Values&) { ++m_fits; });
    }

    static engine::Handle<engine::Node> Window() {
        return support::Instantiate(R"({"name": "Bag", "transform": {"type": "RectTransform"},
            "components": [{"type": "TweenUITransition", "CallEntryWhenEnanbled": true}],
            "children": [{"name": "Panel", "children": [{"name": "Title",
                "transform": {"type": "RectTransform"}}]}]})");
    }

    static engine::RectTransform& RectOf(const engine::Handle<engine::Node>& node) {
        return *engine::RectTransform::Of(*node);
    }

    // Tests set this back to 0 just before the step whose events they count.
    int m_fits = 0;
};

TEST_F(DeviceAutoFit, TheNotchOffsetFollowsTheLandscapeSide) {
    Fit::s_CurrentDeviceLayoutName = "wide";
    Fit::ReadConfig(Table(false));
    // The layout name was set before reading, so the table is narrowed at once and the full set is
    // not kept.
    EXPECT_TRUE(Fit::AllLayout().IsEmpty());
    const auto window = Window();
    Fit::SetLandscape(engine::ScreenOrientation::LandscapeLeft);
    Fit::ApplyResolution("ui/bag.ab", *window);
    // The table's x of 10 plus the notch offset of 44 gives 54 on the left side; on the right
    // side, below, the offset does not count and x is 10 again.
    EXPECT_EQ(RectOf(window).AnchoredPosition(), engine::Vector2(54, 0));
    EXPECT_EQ(RectOf(window).SizeDelta(), engine::Vector2(300, 200));
    EXPECT_EQ(RectOf(window->FindChild("Panel/Title")).AnchoredPosition(), engine::Vector2(54, 0));

    Fit::SetLandscape(engine::ScreenOrientation::LandscapeRight);
    Fit::ApplyResolution("ui/bag.ab", *window);
    EXPECT_EQ(RectOf(window).AnchoredPosition(), engine::Vector2(10, 0));

    // Portrait keeps the factor of either side, and still asks the windows to fit again.
    for (const auto side :
         {engine::ScreenOrientation::LandscapeRight, engine::ScreenOrientation::LandscapeLeft}) {
        Fit::SetLandscape(side);
        const float factor = Fit::CurrentLandscapeFactor();
        m_fits = 0;
        Fit::SetLandscape(engine::ScreenOrientation::Portrait);
        EXPECT_EQ(Fit::CurrentLandscapeFactor(), factor);
        EXPECT_EQ(m_fits, 1);
    }

    // The getters report the position as the table has it, without the notch offset, and give zero
    // for a window or child that the table does not list.
    EXPECT_EQ(Fit::GetWindowResolutionAnchoredPosition("ui/bag.ab"), engine::Vector3(10, 0, 0));
    EXPECT_EQ(Fit::GetWindowChildResolutionSizeDelta("ui/bag.ab", "Panel/Title"), engine::Vector2(300, 200));
    EXPECT_EQ(Fit::GetWindowResolutionAnchoredPosition("ui/none.ab"), engine::Vector3(0));
    EXPECT_EQ(Fit::GetWindowChildResolutionAnchoredPosition("ui/bag.ab", "Other"), engine::Vector3(0));
}

TEST_F(DeviceAutoFit, AGenerationIsPickedOnceForEachTable) {
    // Without a layout name, reading keeps the full table and leaves the current layout empty
    // until a name is chosen.
    Fit::s_CurrentDeviceLayoutName = std::nullopt;
    Fit::ReadConfig(Table(false));
    EXPECT_EQ(Fit::AllLayout().Size(), 1u);
    EXPECT_TRUE(Fit::CurrentDeviceLayout().IsEmpty());

    Fit::SetCurrentResolution("tall");
    EXPECT_EQ(Fit::CurrentDeviceLayout().Size(), 1u);
    // Choosing "tall" used up the full table, so a later change to "wide" finds nothing until the
    // table is read again.
    Fit::SetCurrentResolution("wide");
    EXPECT_TRUE(Fit::CurrentDeviceLayout().IsEmpty());

    // A malformed table keeps the earlier one.
    Fit::ReadConfig(Table(false));
    EXPECT_EQ(Fit::CurrentDeviceLayout().Size(), 1u);
    // The first text is cut off in the middle, the second is valid JSON but a list where an object
    // is needed; both must throw before the current layout is touched.
    EXPECT_THROW(Fit::ReadConfig("{\"ui/bag.ab\": "), engine::FormatError);
    EXPECT_THROW(Fit::ReadConfig("[1]"), engine::FormatError);
    EXPECT_EQ(Fit::CurrentDeviceLayout().Size(), 1u);
    // A JSON null is accepted, unlike the two texts above, and empties the layout.
    Fit::ReadConfig("null");
    EXPECT_TRUE(Fit::CurrentDeviceLayout().IsEmpty());
}

TEST_F(DeviceAutoFit, ADislodgedWindowNoLongerRunsItsTransitions) {
    Fit::s_CurrentDeviceLayoutName = "wide";
    Fit::ReadConfig(Table(true));
    const auto window = Window();
    const auto transition = window->GetComponent<UITransition>();
    Fit::ApplyResolution("ui/bag.ab", *window);
    EXPECT_FALSE(transition->Enabled());
    // The flag is cleared as well as the component disabled; the window's template had set it to
    // true.
    EXPECT_FALSE(transition->CallEntryWhenEnanbled);
}

TEST_F(DeviceAutoFit, TheTableLoadsFromItsBundle) {
    AddBundle("config/layout.ab", {{"device_layout.json", Table(false)}});
    m_fits = 0;
    Fit::PreloadDeviceLayoutConfig("config/layout.ab", "wide", 2, -1);
    // The event is raised by the call itself, before any frame has run to load the bundle.
    EXPECT_EQ(m_fits, 1);
    Settle();
    const auto window = Window();
    Fit::ApplyResolution("ui/bag.ab", *window);
    // With 2 passed as a factor the offset counts twice: 10 + 2 * 44 = 98.
    EXPECT_EQ(RectOf(window).AnchoredPosition(), engine::Vector2(98, 0));
    EXPECT_EQ(Fit::DeviceLayoutContent(), Table(false));
}

}  // namespace
}  // namespace CSGUI

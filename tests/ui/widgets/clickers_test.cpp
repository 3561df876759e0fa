#include "ui/widgets/pointer/clickers.h"

#include "engine/canvas/graphics/image.h"
#include "input_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/pointer.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/timeout_controllers.h"

namespace CSGUI {
namespace {

class Clickers : public InputFixture {
protected:
    Clickers() {
        m_clicker->OnDownEvent.Add(Note("down"));
        m_clicker->OnUpEvent.Add(Note("up"));
        m_clicker->OnClickEvent.Add(Note("click"));
        m_clicker->OnLongPress.Add(Note("long"));
        support::RunFrames(1);
    }

    engine::Handle<CSGUIClicker> m_clicker = Add<CSGUIClicker>({0, 0, 100, 100});
};

TEST_F(Clickers, TapClicksAndAHoldIsALongPressWithoutAClick) {
    support::Click(m_clicker);
    EXPECT_EQ(Heard(), "down up click ");

    support::Press(m_clicker);
    support::RunFor(0.6);
    support::Release(m_clicker);
    EXPECT_EQ(Heard(), "down long up ");
}

TEST_F(Clickers, LongPressReleasedOutsideDoesNotSwallowTheNextTap) {
    support::Press(m_clicker);
    support::RunFor(0.6);
    support::Release({300, 300});
    EXPECT_EQ(Heard(), "down long up ");

    support::Click(m_clicker);
    EXPECT_EQ(Heard(), "down up click ");
}

TEST_F(Clickers, DisablingAHeldClickerReleasesIt) {
    support::Press(m_clicker);
    m_clicker->SetEnabled(false);
    support::RunFor(0.6);
    EXPECT_EQ(Heard(), "down up ");
}

TEST_F(Clickers, RepeaterStepGrowsEverySecondOfTheHold) {
    const auto repeater =
        Add<engine::Image>({200, 0, 300, 100})->GetNode().AddComponent<CSGUIButtonPressEventHandler>();
    std::vector<int> steps;
    repeater->OnPressingCallback.Add([&](int step) { steps.push_back(step); });
    support::Press(repeater);
    support::RunFor(2.5, 0.02);
    support::Release(repeater);

    ASSERT_GE(steps.size(), 15u);
    EXPECT_EQ(steps.front(), 1);
    // 1 at once, then one whenever more than 0.1 s has gathered: every sixth frame of 0.02 s.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 9);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 10), 9);
    EXPECT_EQ(steps.back(), 20);
}

TEST_F(Clickers, CheckBoxReportsClicksOnly) {
    const auto box = Add<engine::Image>({200, 0, 300, 100})->GetNode().AddComponent<CSGUICheckBox>();
    box->OverlayTransform = &engine::Node::Create("Mark", &box->GetNode())->GetTransform();
    std::string reports;
    box->OnCheckCallback.Add([&](bool on) { reports += on ? "on " : "off "; });
    box->SetCheck(false);
    support::Click(box);
    support::Click(box);
    EXPECT_EQ(reports, "on off ");
    box->SetCheck(true);
    EXPECT_TRUE(box->GetCheck());
    EXPECT_EQ(reports, "on off ");
}

TEST_F(Clickers, TimeoutFiresItsCountAndAgainWhenReEnabled) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Timer");
    node->SetActive(false);
    const auto timeout = node->AddComponent<CSGUITimeoutController>();
    timeout->m_time_inteval = 1;
    timeout->m_count_max = 3;
    timeout->m_autostart = true;
    int fired = 0;
    timeout->m_onTimeout.Add([&] { ++fired; });
    node->SetActive(true);

    support::RunFor(4.5, 0.05);
    EXPECT_EQ(fired, 3);
    timeout->SetEnabled(false);
    timeout->SetEnabled(true);
    support::RunFor(4.5, 0.05);
    EXPECT_EQ(fired, 6);
}

}  // namespace
}  // namespace CSGUI

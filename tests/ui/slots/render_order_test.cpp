/*
 * Checks three parts of the UI that do not depend on each other. Sorting agents number themselves
 * in hierarchy order from a shared static root, and either a raised flag or a direct call sets the
 * renumbering off. The ping display reads a global value when a message tells it to. The navigator
 * finds its buttons by name and reports the chosen one by number.
 */
#include "ui/slots/render_order.h"

#include <gmock/gmock.h>

#include "../widgets/input_fixture.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite_renderer.h"
#include "engine/scene/node.h"
#include "script/facades/game_interface.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "ui/lists/table_view.h"
#include "ui/widgets/pointer/touch_event.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

// The root keeps the canvas order, 10, and B, C and Ui follow with 11, 12 and 13. A renderer takes
// the number of the nearest agent above it, so Plain gets the root's 10 and uses up no number of
// its own.
TEST(SortOrder, AgentsCountUpFromTheRootCanvasInHierarchyOrder) {
    const engine::Handle<engine::Node> root = engine::Node::Create("Root");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    const engine::Handle<engine::Node> b = engine::Node::Create("B", root);
    const engine::Handle<engine::Node> c = engine::Node::Create("C", root);
    const auto under_b = engine::Node::Create("UnderB", b)->AddComponent<engine::SpriteRenderer>();
    const auto under_c = engine::Node::Create("UnderC", c)->AddComponent<engine::SpriteRenderer>();
    const auto under_root = engine::Node::Create("Plain", root)->AddComponent<engine::SpriteRenderer>();
    b->AddComponent<SortOrderedRenderAgent>();
    c->AddComponent<SortOrderedRenderAgent>();
    const engine::Handle<engine::Node> ui = engine::Node::Create("Ui", root);
    const auto own = ui->AddComponent<SortOrderedRenderAgent>();

    // The root node was given no agent; SetRoot adds one, which is why its order can be read
    // further down.
    SortOrderedRenderAgent::SetRoot(root);
    // ReorderAll only raises the flag, and the work is done in the next frame. Asking twice must
    // give the same numbers as asking once, with the flag lowered afterwards.
    SortOrderedRenderAgent::ReorderAll();
    SortOrderedRenderAgent::ReorderAll();
    support::RunFrames(1);
    EXPECT_FALSE(SortOrderedRenderAgent::RefreshAllFlag());
    EXPECT_EQ(root->GetComponent<SortOrderedRenderAgent>()->order, 10);
    EXPECT_EQ(under_root->SortingOrder(), 10);
    EXPECT_EQ(under_b->SortingOrder(), 11);
    EXPECT_EQ(under_c->SortingOrder(), 12);
    EXPECT_EQ(own->order, 13);
}

using SortOrderScript = support::LuaFixture;

TEST_F(SortOrderScript, ScriptsSetTheRootAndAskForAReordering) {
    const engine::Handle<engine::Node> root = engine::Node::Create("Root");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(5);
    const auto renderer = engine::Node::Create("Effect", root)->AddComponent<engine::SpriteRenderer>();
    SetGlobal("root", root);
    Run("SortOrderedRenderAgent.SetRoot(root); SortOrderedRenderAgent.ReorderAll()");
    EXPECT_TRUE(root->GetComponent<SortOrderedRenderAgent>());
    // The flag is still up because no frame has run since the script asked.
    EXPECT_TRUE(SortOrderedRenderAgent::RefreshAllFlag());
    support::RunFrames(1);
    EXPECT_EQ(renderer->SortingOrder(), 5);
}

TEST(SortOrder, AUiAgentGainsACanvasThatOverridesSorting) {
    const engine::Handle<engine::Node> root = engine::Node::Create("Root");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(3);
    const engine::Handle<engine::Node> part = engine::Node::Create("Part", root);
    // The node is kept inactive so that isUI is set before the agent starts. The canvas is then
    // added on activation, when the agent already knows that it belongs to the UI.
    part->SetActive(false);
    part->AddComponent<SortOrderedRenderAgent>()->isUI = true;
    part->SetActive(true);
    ASSERT_TRUE(part->GetComponent<engine::Canvas>());
    SortOrderedRenderAgent::SetRoot(root);
    // Renumbers on the spot, so unlike with ReorderAll no frame is needed: the root has 3 and the
    // part gets 4.
    SortOrderedRenderAgent::DoReorderAll();
    EXPECT_TRUE(part->GetComponent<engine::Canvas>()->OverridesSorting());
    EXPECT_EQ(part->GetComponent<engine::Canvas>()->SortingOrder(), 4);
}

TEST(PingDisplay, ColoursByThresholdsAndStopsListeningWhenDestroyed) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Ping");
    const engine::Handle<PingUI> ping = node->AddComponent<PingUI>();
    ping->ping = node->AddComponent<engine::Text>();
    // The text is assigned after the component is added, so a frame is run to let the display
    // start with its label in place.
    support::RunFrames(1);
    struct Case {
        std::uint32_t ms;
        const char* text;
        engine::Color color;
    };
    const engine::Color green{0, 1, 0, 1};
    const engine::Color white{1, 1, 1, 1};
    const engine::Color red{1, 0, 0, 1};
    // The cases sit on both sides of each limit: green up to 29, white from 30 to 399, red from
    // 400. The text is kept between 1 and 400, so 0 reads "1ms" and 1000 reads "400ms".
    for (const Case& c : {Case{0, "1ms", green}, Case{29, "29ms", green}, Case{30, "30ms", white},
                          Case{399, "399ms", white}, Case{400, "400ms", red}, Case{1000, "400ms", red}}) {
        ping->ShowPing(c.ms);
        EXPECT_EQ(ping->ping->GetText(), c.text) << c.ms;
        EXPECT_EQ(ping->ping->GetColor(), c.color) << c.ms;
    }
    // The message carries no value. The display reads PingTime when it hears the message, so the
    // value must be stored first.
    GameLogic::GameInterface::PingTime = 250;
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PING_CHANGE);
    EXPECT_EQ(ping->ping->GetText(), "250ms");

    // A display made later shows the last round trip at once.
    const engine::Handle<engine::Node> late = engine::Node::Create("Late");
    const engine::Handle<PingUI> late_ping = late->AddComponent<PingUI>();
    late_ping->ping = late->AddComponent<engine::Text>();
    support::RunFrames(1);
    EXPECT_EQ(late_ping->ping->GetText(), "250ms");

    // Only one of two listeners is removed, so the next message shows that the other still works
    // and that the destroyed display is no longer called.
    engine::DestroyNow(node);
    support::RunFrames(1);
    GameLogic::GameInterface::PingTime = 20;
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PING_CHANGE);
    EXPECT_EQ(late_ping->ping->GetText(), "20ms");
    engine::DestroyNow(late);
    EXPECT_FALSE(GameCore::MsgDispatcher::HasEventListener(GameCore::GlobalEventType::EVT_PING_CHANGE));
}

// Adds nothing to InputFixture but a suite name of its own.
class Navigator : public InputFixture {};

TEST_F(Navigator, FindsNumberedButtonsAndReportsFromOne) {
    const engine::Handle<engine::Node> list = &Add<engine::Image>({0, 0, 300, 50})->GetNode();
    for (int i = 1; i <= 3; ++i) {
        const engine::Handle<engine::Node> button =
            &Add<engine::Image>({(i - 1) * 100.f, 0, i * 100.f - 10, 50})->GetNode();
        // The navigator looks for children called "Btn" plus a number starting at 1, so both the
        // names and the parent must be set before InitNavigator.
        button->SetName("Btn" + std::to_string(i));
        button->SetParent(list);
        engine::Node::Create("Text", button)->AddComponent<engine::Text>();
    }
    const engine::Handle<NavigatorEx> navigator = engine::Node::Create("Nav")->AddComponent<NavigatorEx>();
    std::vector<int> heard;
    navigator->setSelectCall = [&heard](int number) { heard.push_back(number); };
    navigator->SetTextColor({0, 0, 0, 1}, {1, 0, 0, 1});
    navigator->InitNavigator(list, 3);
    support::RunFrames(1);
    // mBtnList counts from 0 but the callback counts from 1: entry 1 reports 2. FocusOn takes the
    // reported kind of number, so 3 is the last button. Setting the navigator up reports nothing
    // by itself.
    navigator->mBtnList[1]->GetComponent<TouchEvent>()->ClickInvoke();
    navigator->FocusOn(3);
    EXPECT_THAT(heard, ElementsAre(2, 3));
    // The focus has moved on to button 3, so button 2 must be back in the first of the two
    // colours.
    EXPECT_EQ(navigator->mBtnList[1]->FindChild("Text")->GetComponent<engine::Text>()->GetColor(),
              engine::Color(0, 0, 0, 1));
    // There is no fourth button, and both calls throw instead of ignoring the number.
    EXPECT_THROW(navigator->FocusOn(4), std::exception);
    EXPECT_THROW(navigator->InitNavigator(list, 4), std::exception);
}

}  // namespace
}  // namespace CSGUI

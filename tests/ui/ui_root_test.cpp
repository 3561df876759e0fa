#include <gmock/gmock.h>

#include "core/loop/game_frame.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/picture.h"
#include "support/game/game_fixture.h"
#include "ui/core/gui_manager.h"
#include "ui/script/boss_born_ui_controller.h"
#include "ui/widgets/text/text_area.h"

namespace CSGUI {
namespace {

class UiRoot : public support::GameFixture {
protected:
    UiRoot() : m_manager(CSGUIManager::CreateUIRoot()) {}

    engine::Node& Popups() const { return m_manager->UICanvas.at(10)->GetNode(); }

    engine::Handle<CSGUIManager> m_manager;
};

TEST_F(UiRoot, TheRootHasItsLayersCamerasAndPopups) {
    ASSERT_TRUE(m_manager);
    EXPECT_EQ(CSGUIManager::Instance().Get(), m_manager.Get());
    EXPECT_EQ(m_manager->UICanvas.size(), 11u);
    EXPECT_EQ(GameCore::GameFrame::UICamera().Get(), m_manager->UICamera.Get());
    EXPECT_TRUE(engine::Node::Find("GUI_ROOT/DialogUIContain/Canvas_DialogLayer"));
    EXPECT_TRUE(engine::Node::Find("GUI_ROOT/SystemTipContain"));
    EXPECT_TRUE(engine::Node::FindWithTag("UI_Camera"));

    m_manager->ShowToast("saved", 3);
    m_manager->ShowNotify("notice");
    m_manager->ShowErrorBox("broken", "at line 3", LogType::Exception);
    const std::vector<engine::Handle<engine::Node>> shown = Popups().Children();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1]->GetComponent<CSGUITextArea>()->Content(), "saved");
    EXPECT_EQ(shown[2]->GetComponent<CSGUITextArea>()->Content(), "notice");
    EXPECT_EQ(shown[3]->GetComponentInChildren<CSGUITextArea>()->Content(),
              "[Exception]:broken\r\nat line 3");
}

TEST_F(UiRoot, TheBattlePanelOpensWhenThereIsOne) {
    const engine::Handle<engine::Node> panel = engine::Node::Create("Battle", &Popups());
    panel->SetActive(false);
    m_manager->debugBattleStatistics = &panel->GetTransform();
    m_manager->ShowDebugBattleStatistics();
    EXPECT_TRUE(panel->ActiveSelf());

    const support::LogCapture log;
    m_manager->debugBattleStatistics = nullptr;
    m_manager->ShowDebugBattleStatistics();
    EXPECT_THAT(log.Errors(), testing::ElementsAre("debugBattleStatistics == null"));
}

TEST_F(UiRoot, AToastComesToRestWhollyOnTheScreenBelowItsTopEdge) {
    m_manager->ShowToast("Welcome, a name that is rather long for a toast", 3);
    const engine::Node& toast = *Popups().Children().back();
    const engine::RectTransform& background = *engine::RectTransform::Of(*toast.FindChild("Background"));
    support::RunFrames();
    const float entry_top = background.WorldCorners()[1].y;
    support::RunFor(1);
    const engine::RectTransform::Corners screen = engine::RectTransform::Of(Popups())->WorldCorners();
    const engine::RectTransform::Corners rest = background.WorldCorners();
    const float height = screen[1].y - screen[0].y;
    EXPECT_GT(rest[0].y, screen[0].y);
    EXPECT_LT(rest[1].y, screen[1].y - 0.015f * height) << "a gap above it";
    EXPECT_GT(rest[0].x, screen[0].x);
    EXPECT_LT(rest[2].x, screen[2].x);
    // It came down into its place.
    EXPECT_GT(entry_top, rest[1].y);
}

TEST_F(UiRoot, WhileRegisteredWarningsOpenBoxesAndLogLinesDoNot) {
    m_manager->RegisterShowErrorBox(false);
    m_manager->RegisterShowErrorBox(true);
    engine::Log("just so");
    engine::LogWarning("careful");
    m_manager->RegisterShowErrorBox(false);
    engine::LogError("unseen");
    const std::vector<engine::Handle<engine::Node>> shown = Popups().Children();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->GetComponentInChildren<CSGUITextArea>()->Content(), "[Warning]:careful\r\n");
}

TEST_F(UiRoot, TheUICameraDrawsThePopups) {
    engine::Screen::SetSize(640, 360);
    m_manager->ShowErrorBox("broken", "at line 3", LogType::Error);
    support::RunFrames();
    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "ui_root_error_box");
    // Its button in the middle at the bottom, on the box, on nothing.
    EXPECT_THAT(picture.At(320, 70), support::IsColor(engine::Color{0.5f, 0.25f, 0.25f, 1}));
    EXPECT_GT(picture.At(84, 180).r, 20);
    EXPECT_THAT(picture.At(40, 40), support::IsColor(engine::Color{0, 0, 0, 1}));
}

class UiRootStrict : public support::GameFixture {};

TEST_F(UiRootStrict, AStrictBuildShowsItsWarnings) {
    SetAppConfig("strict_mode:true");
    const engine::Handle<CSGUIManager> manager = CSGUIManager::CreateUIRoot();
    engine::LogWarning("careful");
    EXPECT_EQ(manager->UICanvas.at(10)->GetNode().ChildCount(), 2);
}

TEST_F(UiRoot, TheMainInterfaceComesBackAfterTwoHidings) {
    const engine::Node& window_layer = m_manager->UICanvas.at(3)->GetNode();
    BossBornUIController& boss = BossBornUIController::Instance();
    const auto request = [&](bool open) {
        boss.OnCreateWindow({open, false, "MainWin", 0, engine::Vector4(0), 0.0f});
    };
    support::RunFrames();
    request(false);
    EXPECT_EQ(window_layer.Layer(), GUIMaskCanvas::outUILayer);
    request(false);
    request(true);
    EXPECT_EQ(window_layer.Layer(), GUIMaskCanvas::uiLayer);
}

}  // namespace
}  // namespace CSGUI

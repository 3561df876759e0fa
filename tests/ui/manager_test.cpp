#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/graphics/mesh_builder.h"
#include "engine/canvas/text/text.h"
#include "engine/render/view/camera.h"
#include "net/transport/net_tcp.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "ui/core/gui_manager.h"
#include "ui/script/ui_manager.h"
#include "ui/script/window_lua.h"
#include "ui/widgets/text/text_area.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

class Manager : public UiFixture {};

TEST_F(Manager, AWindowWithoutSuchALayerGoesUnderTheManager) {
    const auto prefab =
        support::MakeTemplate(R"({"components": [{"type": "CSGUIWindowLua", "CanvasIndex": 30}]})");
    EXPECT_EQ(UIManager::CreateWindow(prefab->Root(), -1, "a.ab")->GetNode().Parent().Get(), m_root.Get());
    EXPECT_EQ(UIManager::CreateWindow(prefab->Root(), kLayers, "a.ab")->GetNode().Parent().Get(),
              m_root.Get());
    const auto sub = UIManager::CreateSubWindow(prefab->Root(), &Layer(2).GetTransform(), "a.ab");
    EXPECT_EQ(sub->GetNode().Parent().Get(), &Layer(2));
    EXPECT_THROW(UIManager::CreateWindow(support::MakeTemplate("{}")->Root(), 0, "a.ab"), engine::NullError);
    m_manager->AddUIToCanvas({}, 0);

    const engine::Handle<engine::Node> extra = engine::Node::Create("Extra", m_root);
    UIManager::InsertCanvas(0, *extra);
    EXPECT_EQ(&Layer(0), extra.Get());
    EXPECT_EQ(m_manager->UICanvas.size(), static_cast<std::size_t>(kLayers + 1));
    EXPECT_THROW(UIManager::InsertCanvas(99, *extra), engine::IndexError);
}

TEST_F(Manager, CanvasesFindTheUICameraAndTargetsLeaveTheirLayer) {
    const auto camera = support::Instantiate(R"({"tag": "UI_Camera", "components": [{"type": "Camera"}]})");
    const auto bottom = support::Instantiate(R"({"components": [{"type": "Canvas"}, {"type": "Raycaster"},
        {"type": "CSGUIAssignCamera"}]})");
    const auto canvas = bottom->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->WorldCamera().Get(), camera->GetComponent<engine::Camera>().Get());
    EXPECT_EQ(canvas->SortingLayerName(), "UIBottom");

    m_manager->MaskTargetWindow(bottom, 21);
    EXPECT_EQ(bottom->Layer(), 21);
    EXPECT_FALSE(bottom->GetComponent<engine::Raycaster>()->Enabled());
    m_manager->UnMaskTargetWindow(bottom, 5);
    EXPECT_EQ(bottom->Layer(), 5);
    EXPECT_TRUE(bottom->GetComponent<engine::Raycaster>()->Enabled());

    EXPECT_EQ(CSGUIManager::GetCustomComponent(bottom, "Canvas").Get(), canvas.Get());
    EXPECT_FALSE(CSGUIManager::GetCustomComponent(bottom, "Button"));
    EXPECT_THROW(CSGUIManager::GetCustomComponent(canvas, "Canvas"), engine::CastError);
}

TEST_F(Manager, AManagerTakesLayerZerosScaleAndPointsCanvasesAtItsCamera) {
    const auto root = support::Instantiate(R"({"name": "Other", "components": [
        {"type": "CSGUIManager", "UICanvas": ["#zero"], "UICamera": "#camera@Camera"}],
        "children": [{"name": "Zero", "id": "zero", "transform": {"type": "RectTransform", "scale": [0.5, 0.25, 1]}},
                     {"name": "Camera", "id": "camera", "components": [{"type": "Camera"}]}]})");
    const auto manager = root->GetComponent<CSGUIManager>();
    EXPECT_EQ(CSGUIManager::Instance().Get(), manager.Get());
    EXPECT_EQ(manager->CanvasScaleValue(), engine::Vector2(0.5f, 0.25f));
    const auto camera = manager->UICamera;

    const auto canvas =
        support::Instantiate(R"({"components": [{"type": "Canvas"}]})")->GetComponent<engine::Canvas>();
    const engine::CanvasMode mode = canvas->Mode();
    ASSERT_NE(mode, engine::CanvasMode::Camera);
    manager->SetCanvasCamera(&canvas->GetNode());
    EXPECT_EQ(canvas->WorldCamera().Get(), camera.Get());
    EXPECT_EQ(canvas->Mode(), mode);
    manager->SetCanvasCamera(support::Instantiate("{}"));
    manager->SetCanvasCameraToBottom(canvas);
    EXPECT_EQ(canvas->Mode(), engine::CanvasMode::Camera);
}

TEST_F(Manager, TheUIActorsSwitchOnlyWhenTheyChange) {
    {
        const support::LogCapture log;
        m_manager->SetUIActorActive(true);
        EXPECT_THAT(log.Warnings(), testing::ElementsAre("UI Actor Root is null"));
    }
    const engine::Handle<engine::Node> actors = engine::Node::Create("Actors", m_root);
    m_manager->UIActorRoot = &actors->GetTransform();
    m_manager->SetUIActorActive(false);
    EXPECT_FALSE(actors->ActiveSelf());
    m_manager->SetUIActorActive(true);
    EXPECT_TRUE(actors->ActiveSelf());
}

TEST_F(Manager, InputFieldsAreSwappedForTheGamesOwnWithTheirParts) {
    const auto form = support::Instantiate(R"({"children": [{"name": "Name", "id": "field",
        "components": [{"type": "Image"}, {"type": "InputField", "label": "#label"}],
        "children": [{"name": "Label", "id": "label", "components": [{"type": "Text"}]}]}]})",
                                           &Layer(1));
    std::string typed;
    form->FindChild("Name")->GetComponent<engine::InputField>()->ValueChanged().Add(
        [&](const std::string& text) { typed = text; });
    UIManager::ReplayInputFiled(form);
    const auto swapped = form->FindChild("Name")->GetComponent<engine::InputField>();
    ASSERT_TRUE(swapped);
    EXPECT_TRUE(dynamic_cast<InputFieldEx*>(swapped.Get()));
    EXPECT_EQ(swapped->Label().Get(), form->FindChild("Name/Label")->GetComponent<engine::Text>().Get());
    swapped->SetText("abc");
    EXPECT_EQ(typed, "abc");
}

TEST_F(Manager, AnOutlineHandsEachGlyphItsOwnRectangle) {
    engine::MeshBuilder mesh;
    const auto quad = [&](float u) {
        mesh.AddQuad(engine::Rect{0, 0, 10, 10}, {255, 255, 255, 255}, engine::Rect{u, 0, 0.1f, 0.2f});
    };
    quad(0);
    quad(0.5f);
    const auto node = engine::Node::Create("Label", &Layer(1));
    node->AddComponent<engine::Text>();
    const auto outline = node->AddComponent<TextMeshOutline>();
    outline->m_glowColor = {1, 0.5f, 0, 1};
    outline->ModifyMesh(mesh);
    std::vector<engine::Vertex> stream;
    mesh.ReadTriangleStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    for (std::size_t i = 0; i < stream.size(); ++i) {
        EXPECT_EQ(stream[i].uv1, engine::Vector2(3, 3));
        EXPECT_EQ(stream[i].normal, engine::Vector3(1, 0.5f, 0));
        const float left = i < 6 ? 0 : 0.5f;
        EXPECT_FLOAT_EQ(stream[i].tangent.x, left);
        EXPECT_FLOAT_EQ(stream[i].tangent.z, left + 0.1f);
        EXPECT_FLOAT_EQ(stream[i].tangent.w, 0.2f);
    }
}

TEST_F(Manager, TheRootShowsTheTrafficOnlyWhenAsked) {
    const auto root = support::Instantiate(R"({"name": "Stats", "id": "self",
        "components": [{"type": "Text", "text": "unchanged"}, {"type": "CSGUIRoot", "NetworkText": "#self@Text"}]})");
    NetWorkUnit::NetTCP::S_UPLOADED = 2 * 1024 + 100;
    NetWorkUnit::NetTCP::S_DOWNLOADED = 3 * 1024;
    support::RunFrames();
    const float started = engine::Time::Now();
    support::RunFor(1);
    const auto text = root->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "unchanged");

    root->GetComponent<CSGUIRoot>()->ShowNetWorkStats = true;
    support::RunFrames();
    const float elapsed = engine::Time::Now() - started;
    EXPECT_EQ(text->GetText(), engine::Format("\u2191{0:F1}K/s \u2193{1:F1}K/s \u21912K \u21933K",
                                              2148 / elapsed / 1024, 3072 / elapsed / 1024));
}

}  // namespace
}  // namespace CSGUI

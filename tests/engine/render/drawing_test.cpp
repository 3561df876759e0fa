#include "engine/assets/built_in.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "support/engine/log_capture.h"
#include "support/engine/picture.h"

namespace engine {
namespace {

using support::IsColor;

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};

class Drawing : public testing::Test {
protected:
    Drawing() {
        Screen::SetSize(128, 128);
        m_camera->GetTransform().SetPosition({0, 0, -10});
        m_camera->SetOrthographic(true);
        m_camera->SetOrthographicSize(2);
    }

    static Handle<Renderer> AddQuad(std::string_view shader, Color color, Vector3 position = {}) {
        const auto renderer = CreatePrimitive(Primitive::Quad)->GetComponent<Renderer>();
        renderer->GetTransform().SetPosition(position);
        renderer->OwnMaterial()->SetShader(Shader::Find(shader));
        renderer->OwnMaterial()->SetMainColor(color);
        return renderer;
    }

    static Color32 Center() { return support::DrawFrame().At(64, 64); }

    Handle<Camera> m_camera = Node::Create("Camera")->AddComponent<Camera>();
};

TEST_F(Drawing, ProjectsToPixelsAndBack) {
    Screen::SetSize(1280, 720);
    m_camera->SetOrthographic(false);
    const Vector3 pixel = m_camera->WorldToScreenPoint({0, 2, 0});
    EXPECT_LT(glm::distance(pixel, {640, 484.7f, 10}), 0.05f);
    EXPECT_LT(glm::distance(m_camera->ScreenToWorldPoint(pixel), {0, 2, 0}), 1e-4f);
}

TEST_F(Drawing, OwnMaterialLeavesTheTwinAlone) {
    const auto first = AddQuad("Unlit", kRed);
    const auto twin = Clone(*first);
    twin->GetTransform().SetPosition({1, 1, 0});
    twin->OwnMaterial()->SetMainColor(kBlue);
    const Picture picture = support::DrawFrame();
    EXPECT_THAT(picture.At(64, 64), IsColor(kRed));
    EXPECT_THAT(picture.At(96, 96), IsColor(kBlue));
}

TEST_F(Drawing, BlendsOverOpaqueAndCulls) {
    AddQuad("Sprite", {0, 0, 1, 0.5f}, {0, 0, -1});
    AddQuad("Unlit", kRed);
    AddQuad("Unlit", kRed, {50, 0, 0});
    EXPECT_THAT(Center(), IsColor(Color{0.5f, 0, 0.5f}));
    EXPECT_EQ(LastDrawCounts().draw_calls, 2);
}

TEST_F(Drawing, TargetTextureIsUprightAndClearAround) {
    m_camera->SetTarget(MakeShared<RenderTexture>(64, 64, 24));
    AddQuad("Unlit", kRed, {0, 1, 0});
    support::DrawFrame();
    const Picture picture = support::ReadPixels(*m_camera->Target());
    EXPECT_THAT(picture.At(32, 48), IsColor(kRed));
    EXPECT_THAT(picture.At(32, 16), IsColor(kClear));
}

TEST_F(Drawing, BuiltInShadersCompileAndBrokenOnesComplainOnce) {
    const support::LogCapture log;
    AddQuad("Unlit", kRed)
        ->OwnMaterial()
        ->SetShader(Shader::Parse("{\"name\": \"Bad\"}\n---\nnonsense", "bad"));
    Center();
    EXPECT_THAT(Center(), IsColor(Color{1, 0, 1}));
    for (const Shared<Shader>& shader : BuiltIn::GetBundle().LoadAll<Shader>()) {
        EXPECT_TRUE(shader->IsSupported()) << shader->Name();
    }
    EXPECT_THAT(log.Errors(), testing::SizeIs(1));
}

}  // namespace
}  // namespace engine

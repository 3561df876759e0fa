/*
 * Draws a reflective water plane and checks the camera and the texture that make its reflection.
 * The fixture sets up a 128 by 128 screen, a view camera and one pond, and the tests add cubes or
 * a second pond on chosen layers. Drawing a frame makes the pond create a reflection camera for
 * the view, so camera, texture and counts are read after DrawFrame.
 */
#include <gmock/gmock.h>

#include "camera/water/water_update.h"
#include "engine/assets/built_in.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/picture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Color;
using engine::Handle;
using engine::Vector3;
using support::IsColor;

class Water : public support::GameFixture {
protected:
    Water() {
        engine::BuiltIn::ApplySettings();
        engine::Screen::SetSize(128, 128);
        view->GetTransform().SetPosition({0, 5, -6});
        // From 5 up, a pitch of 40 degrees meets the ground about 5 / tan 40 = 5.96 ahead, at z =
        // -0.04, so the view looks at the middle of the pond.
        view->GetTransform().SetEulerAngles({40, 0, 0});
        view->SetBackground({0, 0, 0, 1});
        pond = AddPond({0, 0, 0}, "Water");
    }

    static Handle<WaterUpdate> AddPond(Vector3 position, std::string_view layer) {
        const auto surface = engine::CreatePrimitive(engine::Primitive::Plane);
        surface->GetTransform().SetPosition(position);
        surface->SetLayer(engine::Layers::Find(layer));
        const auto renderer = surface->GetComponent<engine::Renderer>();
        // Each pond gets a new material, so a value set on one does not show on another.
        renderer->SetSharedMaterial(
            engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Scene/Water")));
        renderer->SharedMaterial()->SetFloat("_Reflectivity", 1);
        return surface->AddComponent<WaterUpdate>();
    }

    static void AddCube(Vector3 position, Color color, std::string_view layer) {
        const auto cube = engine::CreatePrimitive(engine::Primitive::Cube);
        cube->GetTransform().SetPosition(position);
        cube->SetLayer(engine::Layers::Find(layer));
        const auto renderer = cube->GetComponent<engine::Renderer>();
        // An unlit shader keeps the cube's colour free of lighting, which the colour thresholds in
        // the picture test depend on.
        renderer->OwnMaterial()->SetShader(engine::Shader::Find("Unlit"));
        renderer->OwnMaterial()->SetMainColor(color);
    }

    Handle<engine::Camera> view = engine::Node::Create("View")->AddComponent<engine::Camera>();
    Handle<WaterUpdate> pond;
};

TEST_F(Water, TheReflectionCameraStandsMirroredInThePlane) {
    view->GetTransform().SetPosition({0, 5, 0});
    support::DrawFrame();
    const Handle<engine::Camera> reflection = pond->ReflectionCameraFor(*view);
    ASSERT_TRUE(reflection);
    // The inverse of the world-to-camera matrix takes the camera's origin back into the world,
    // which gives the point the reflection is really drawn from.
    const Vector3 mirrored =
        engine::Vector3(glm::inverse(reflection->WorldToCamera()) * engine::Vector4(0, 0, 0, 1));
    // A mirror at height 0 would give -5. The expected -4.86 equals 2 * 0.07 - 5, a mirror plane
    // 0.07 above the pond.
    EXPECT_NEAR(mirrored.y, -4.86f, 1e-3f);
    EXPECT_EQ(reflection->CullingMask(), 1 << engine::Layers::Find("Reflection"));
    // The mirroring lives in the matrix alone; the transform keeps the position of the view
    // camera.
    EXPECT_EQ(reflection->GetTransform().Position(), view->GetTransform().Position());
    EXPECT_TRUE(engine::Shader::GlobalKeywords().Has("WATER_REFLECTIVE"));
    EXPECT_EQ(pond->ReflectionTexture()->Width(), 256);
}

TEST_F(Water, WithoutAReflectionLayerOnlyLayer31IsMirrored) {
    const int layer = engine::Layers::Find("Reflection");
    // Renaming needs a real index, so the test stops here if the layer is not found.
    ASSERT_GE(layer, 0);
    engine::Layers::SetName(layer, "");
    const int mask = WaterUpdate::ReflectionMask();
    // Layer names are shared state, so the name goes back before the check and later code finds
    // the layer again.
    engine::Layers::SetName(layer, "Reflection");
    // Bit 31 is the sign bit of a 32-bit int, so the mask is compared as unsigned.
    EXPECT_EQ(static_cast<unsigned>(mask), 1u << 31);
}

TEST_F(Water, OnlyTheReflectionLayerIsMirrored) {
    AddCube({-1, 1, 2}, {1, 0, 0, 1}, "Reflection");
    // The two cubes differ only in side, colour and layer, so a missing blue one is down to the
    // culling mask.
    AddCube({1, 1, 2}, {0, 0, 1, 1}, "Default");
    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "water");
    const engine::Picture reflected = support::ReadPixels(*pond->ReflectionTexture());
    support::SavePicture(reflected, "water_reflection");
    int red = 0;
    int blue = 0;
    for (const engine::Color32 pixel : reflected.pixels) {
        red += pixel.r > 200 && pixel.g < 50 && pixel.b < 50 ? 1 : 0;
        blue += pixel.b > 200 && pixel.r < 50 ? 1 : 0;
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(blue, 0);
    // The corner shows the reflection's own background, white although the view clears to black.
    EXPECT_THAT(reflected.At(2, 2), IsColor(Color{1, 1, 1, 1}));
}

TEST_F(Water, ASurfaceSeenInAReflectionDoesNotReflectAgain) {
    // The second pond lies on the mirrored layer, so the first pond's reflection camera sees it.
    // If that camera were given a reflection too, the second count would be 2.
    const auto second = AddPond({0, 0.5f, 3}, "Reflection");
    support::DrawFrame();
    EXPECT_EQ(pond->ReflectionCameraCount(), 1);
    EXPECT_EQ(second->ReflectionCameraCount(), 1);
    // Disabling releases the camera and the texture at once, without another frame.
    second->SetEnabled(false);
    EXPECT_EQ(second->ReflectionCameraCount(), 0);
    EXPECT_FALSE(second->ReflectionTexture());
}

TEST_F(Water, WithoutAMaterialTheSurfaceStaysSimple) {
    pond->GetComponent<engine::Renderer>()->SetSharedMaterial(nullptr);
    EXPECT_EQ(pond->FindHardwareWaterSupport(), WaterUpdate::WaterMode::Simple);
    support::DrawFrame();
    EXPECT_EQ(pond->ReflectionCameraCount(), 0);
}

}  // namespace
}  // namespace GameLogic

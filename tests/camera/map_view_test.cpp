#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "camera/water/water_update.h"
#include "engine/assets/built_in.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "graphics/shadows/shadow_mgr.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/picture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using engine::Vector3;

engine::Handle<engine::Node> AddShape(engine::Primitive shape, Vector3 position, Vector3 scale,
                                      engine::Color color, std::string_view layer) {
    const auto node = engine::CreatePrimitive(shape);
    node->GetTransform().SetPosition(position);
    node->GetTransform().SetLocalScale(scale);
    node->SetLayer(engine::Layers::Find(layer));
    const auto renderer = node->GetComponent<engine::Renderer>();
    renderer->OwnMaterial()->SetShader(engine::Shader::Find("Unlit"));
    renderer->OwnMaterial()->SetMainColor(color);
    return node;
}

class MapView : public support::GameFixture {};

/// The pieces together: the rig looks at a lawn where a box casts its shadow beside a pond that mirrors it.
TEST_F(MapView, TheRigShowsTheShadowAndThePond) {
    engine::BuiltIn::ApplySettings();
    engine::Screen::SetSize(256, 192);
    support::WriteTable("camera_config",
                        R"([{"id": 1, "distance": 12, "angles": [40, 20, 0], "hightOffset": 1}])");
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
        "children": [{"name": "Zoom", "children": [{"name": "Lens", "components": [
            {"type": "Camera", "background": "#203040"}]}]}]})")
                         ->GetComponent<MapCamera>();
    rig->ChildCamera->SetCullingMask(~(1 << engine::Layers::Find("ShadowCaster")));
    rig->SetMapCameraParams(1, true, 0, engine::Ease::OutQuad);
    rig->SetLookAt({0, 0, 0}, false);
    rig->ResetCameraPositionNow();

    AddShape(engine::Primitive::Plane, {0, 0, 0}, Vector3(1), {0.3f, 0.7f, 0.3f, 1}, "ShadowReceiver");
    AddShape(engine::Primitive::Cube, {-1, 0.5f, 1}, Vector3(1), {0.9f, 0.3f, 0.2f, 1}, "Reflection");
    AddShape(engine::Primitive::Cube, {-1, 0.5f, 1}, Vector3(1), {0, 0, 0, 1}, "ShadowCaster");
    const auto pond = engine::CreatePrimitive(engine::Primitive::Plane);
    pond->GetTransform().SetPosition({-1.2f, 0.1f, -0.4f});
    pond->GetTransform().SetLocalScale(Vector3(0.15f));
    pond->SetLayer(engine::Layers::Find("Water"));
    const auto water = pond->GetComponent<engine::Renderer>();
    water->SetSharedMaterial(
        engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Scene/Water")));
    pond->AddComponent<WaterUpdate>();

    const auto shadows = engine::Node::Create("Shadows")->AddComponent<ShadowMgr>();
    // The sun shines towards the rig, so the shadow falls in front of the box.
    shadows->m_shadowSunDir = {45, 200, 0};
    shadows->SetShadowType(ProjectorShadowType::eHard);
    // The focus is a creature's head: its projector reaches only 30 units, about as far as the ground around
    // it.
    shadows->PlaceAround({-1, 1.5f, 1});

    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "map_view");
    const auto at = [&](Vector3 point) {
        const Vector3 pixel = rig->ChildCamera->WorldToScreenPoint(point);
        return picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    };
    // Inside the shadow in front of the box, and open lawn.
    const engine::Color32 shade = at({-1.1f, 0, 0.1f});
    const engine::Color32 lit = at({0.5f, 0, -2.5f});
    EXPECT_LT(shade.g, lit.g * 0.8f);
    EXPECT_GT(lit.g, 150);
    // The pond mirrors the box where its mirror image, below the water, is seen; elsewhere it shows the white
    // ground of its reflection.
    const engine::Color32 mirrored = at({-1, -0.8f, 1});
    EXPECT_GT(mirrored.r, mirrored.g + 40);
    const engine::Color32 open_water = at({-1.8f, 0.1f, -1});
    EXPECT_GT(open_water.g, open_water.r);
    EXPECT_GT(open_water.b, 150);
}

}  // namespace
}  // namespace GameLogic

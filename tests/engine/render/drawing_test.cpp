/*
 * Builds small scenes in front of an orthographic camera, draws frames and compares chosen pixels
 * and draw counts with what the scene should give. The fixture owns the camera, AddQuad makes the
 * renderers, and the pixel helpers draw a new frame at each call. LastDrawCounts tells of the
 * frame drawn last, so a test must draw after a change and before it reads the counts. Overlay and
 * KeepRed plug into the renderer as a drawable and an image effect, so that their paths can be
 * tested too.
 */
#include <functional>

#include "engine/assets/built_in.h"
#include "engine/math/rotation.h"
#include "engine/render/effects/image_effect.h"
#include "engine/render/effects/projector.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/camera_projection.h"
#include "engine/render/view/environment.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/log_capture.h"
#include "support/engine/picture.h"

namespace engine {
namespace {

using support::IsColor;

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};

/// Puts prepared items on the overlay.
struct Overlay : Drawable {
    // Showing in the overlay view alone keeps the items out of the camera's own views.
    bool IsVisible(const View& view) const override { return view.IsOverlay(); }
    void AddDrawItems(const View&, DrawList& list) override {
        list.insert(list.end(), items.begin(), items.end());
    }

    // An item points to its mesh and material without owning them, so both must live until the
    // frame is drawn.
    DrawList items;
};
REGISTER_CLASS(Overlay, Drawable);

struct KeepRed : ImageEffect {
    void Process(const Shared<RenderTexture>& source, const Shared<RenderTexture>& destination) override {
        Material material(Shader::Find("Unlit"));
        material.SetMainColor(kRed);
        Blit(*source, *destination, material);
    }
};
REGISTER_CLASS(KeepRed, ImageEffect);

class Drawing : public testing::Test {
protected:
    // With the camera's half height of 2, 128 pixels show 4 units: 32 pixels to a unit, with the
    // origin at (64, 64). A quad at the origin covers pixels 48 to 80 on both axes.
    Drawing() { Screen::SetSize(128, 128); }

    static Handle<Renderer> AddQuad(std::string_view shader, Color color, Vector3 position = {}) {
        const auto renderer = CreatePrimitive(Primitive::Quad)->GetComponent<Renderer>();
        renderer->GetTransform().SetPosition(position);
        // OwnMaterial gives this renderer a material of its own, so setting the shader and color
        // here does not change other quads.
        renderer->OwnMaterial()->SetShader(Shader::Find(shader));
        renderer->OwnMaterial()->SetMainColor(color);
        return renderer;
    }

    static Color32 Center() { return support::DrawFrame().At(64, 64); }

    // Initialized before the constructor's body, so the camera already exists when the screen gets
    // its size.
    Handle<Camera> m_camera = support::OrthographicCamera(2);
};

TEST_F(Drawing, ProjectsToPixelsAndBack) {
    Screen::SetSize(1280, 720);
    m_camera->SetOrthographic(false);
    const Vector3 pixel = m_camera->WorldToScreenPoint({0, 2, 0});
    // The third number is the depth, 10 from camera to point. The height fits a field of view of
    // 60 degrees: 360 + 360 * (2 / 10) / tan(30°) = 484.7.
    EXPECT_LT(glm::distance(pixel, {640, 484.7f, 10}), 0.05f);
    EXPECT_LT(glm::distance(m_camera->ScreenToWorldPoint(pixel), {0, 2, 0}), 1e-4f);
}

// Worked out once for many points, the conversions give the camera's own results to the last bit.
TEST_F(Drawing, AProjectionTakenOnceConvertsAsItsCamera) {
    Screen::SetSize(1280, 720);
    m_camera->GetTransform().SetPosition({3, 7, -12});
    m_camera->GetTransform().SetEulerAngles({35, 20, 0});
    for (const bool orthographic : {false, true}) {
        m_camera->SetOrthographic(orthographic);
        // Made after SetOrthographic, because the projection is taken from the camera as it is at
        // this moment.
        const CameraProjection projection(*m_camera);
        for (const Vector3& point : {Vector3(0, 2, 0), Vector3(-41.5f, 0.25f, 93), Vector3(1e4f, -3, 7)}) {
            const Vector3 pixel = m_camera->WorldToScreenPoint(point);
            EXPECT_EQ(projection.WorldToScreenPoint(point), pixel) << orthographic;
            EXPECT_EQ(projection.ScreenToWorldPoint(pixel), m_camera->ScreenToWorldPoint(pixel))
                << orthographic;
        }
    }
}

TEST_F(Drawing, OwnMaterialLeavesTheTwinAlone) {
    const auto first = AddQuad("Unlit", kRed);
    // The clone starts with the first quad's material. Coloring the twin through OwnMaterial must
    // split the two, or the first would turn blue as well.
    const auto twin = Clone(*first);
    twin->GetTransform().SetPosition({1, 1, 0});
    twin->OwnMaterial()->SetMainColor(kBlue);
    const Picture picture = support::DrawFrame();
    EXPECT_THAT(picture.At(64, 64), IsColor(kRed));
    EXPECT_THAT(picture.At(96, 96), IsColor(kBlue));
}

TEST_F(Drawing, EachWayOfFillingTheSlotsDrawsWhatTheyNowHold) {
    const auto quad = AddQuad("Unlit", kRed);
    const auto colored = [](Color color) {
        auto material = MakeShared<Material>(Shader::Find("Unlit"));
        material->SetMainColor(color);
        return material;
    };
    quad->SetSharedMaterial(colored(kBlue));
    EXPECT_THAT(Center(), IsColor(kBlue));
    quad->SetSharedMaterials({});
    // The comma draws the frame before the counts are read; without it they would be those of an
    // earlier frame.
    EXPECT_EQ((support::DrawFrame(), LastDrawCounts().draw_calls), 0);
    // There is no slot left at this point, so OwnMaterial has to provide a material before it can
    // be set up.
    quad->OwnMaterial()->SetShader(Shader::Find("Unlit"));
    quad->OwnMaterial()->SetMainColor(kWhite);
    EXPECT_THAT(Center(), IsColor(kWhite));
    // An empty slot must not keep the next one from drawing.
    quad->SetSharedMaterials({nullptr, colored(kBlue)});
    EXPECT_THAT(Center(), IsColor(kBlue));
    // The front slot held null, so here too a material has to come into being. Both slots turn
    // red, so the center is red whichever of them ends on top.
    quad->OwnMaterials().front()->SetShader(Shader::Find("Unlit"));
    quad->OwnMaterials().front()->SetMainColor(kRed);
    quad->OwnMaterials().back()->SetMainColor(kRed);
    EXPECT_THAT(Center(), IsColor(kRed));
    // This replaces the first slot and leaves the second, so the clone below has two.
    quad->SetOwnMaterial(colored(kWhite));
    quad->GetNode().SetActive(false);
    const auto twin = Clone(*quad);
    twin->GetNode().SetActive(true);
    twin->OwnMaterials().back()->SetMainColor(kWhite);
    EXPECT_THAT(Center(), IsColor(kWhite));
    // The original is inactive, so both draw calls are the twin's, one for each slot.
    EXPECT_EQ(LastDrawCounts().draw_calls, 2);
}

TEST_F(Drawing, ARendererDrawsWhatItsFilterNowHolds) {
    const auto quad = AddQuad("Unlit", kRed);
    Node& node = quad->GetNode();
    // Draws first and counts after, so each call sees the mesh that the filter holds at that time.
    const auto triangles = [] { return (support::DrawFrame(), LastDrawCounts().triangles); };
    const auto quad_triangles = triangles();
    EXPECT_EQ(quad_triangles, 2);
    node.GetComponent<MeshFilter>()->SetMesh(PrimitiveMesh(Primitive::Cube));
    EXPECT_EQ(triangles(), 12);
    // A flat quad has no depth, so an extent of 0.5 in z shows that the bounds follow the cube as
    // well.
    EXPECT_FLOAT_EQ(quad->WorldBounds().extents.z, 0.5f);
    DestroyNow(node.GetComponent<MeshFilter>());
    EXPECT_EQ(triangles(), 0);
    node.AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh(Primitive::Quad));
    EXPECT_EQ(triangles(), quad_triangles);
}

// A hook may change what the rest of the view meets: the view reads the drawables afresh after it.
TEST_F(Drawing, WhatAHookDoesToOthersShowsInTheSameView) {
    const auto hooked = AddQuad("Unlit", kWhite, {0, 1, 0});
    const auto other = AddQuad("Unlit", kRed, {0, -1, 0});
    const auto projector = m_camera->GetNode().AddComponent<Projector>();
    // The projector paints blue over what it reaches. At the other quad, blue therefore means
    // drawn and projected on, red drawn but ignored by the projector, and black not drawn at all.
    projector->SetMaterial(MakeShared<Material>(Shader::Find("Custom/Common/Color")));
    projector->GetMaterial()->SetMainColor(kBlue);
    constexpr int kIgnored = 3;
    projector->SetIgnoredLayers(1 << kIgnored);
    const struct {
        const char* name;
        std::function<void()> hook;
        // The color in the frame in which the hook acts, then the color in the frame after it,
        // when the change must still hold.
        Color other_seen;
        Color other_after;
    } cases[] = {
        {"nothing", [] {}, kBlue, kBlue},
        {"disable", [&] { other->SetEnabled(false); }, kBlack, kBlack},
        {"deactivate", [&] { other->GetNode().SetActive(false); }, kBlack, kBlack},
        {"move into an ignored layer", [&] { other->GetNode().SetLayer(kIgnored); }, kRed, kRed},
        {"destroy", [&] { DestroyNow(other->GetNode()); }, kBlack, kBlack},
    };
    // The destroying case has to stay last: the cases share one quad, and the check of its handle
    // would fail in any case after it.
    for (const auto& each : cases) {
        ASSERT_TRUE(other) << each.name;
        // Undoes what the case before did, since the quad is disabled, inactive or in another
        // layer by then.
        other->SetEnabled(true);
        other->GetNode().SetActive(true);
        other->GetNode().SetLayer(0);
        bool done = false;
        // The hook of the case before refers to a flag that has gone out of scope, so it must be
        // removed before the next frame.
        hooked->AboutToDraw().Clear();
        hooked->AboutToDraw().Add([&, hook = each.hook](Camera&) {
            // The exchange lets the hook act at its first call only; the second frame draws
            // without a new change.
            if (!std::exchange(done, true)) {
                hook();
            }
        });
        EXPECT_THAT(support::DrawFrame().At(64, 32), IsColor(each.other_seen)) << each.name;
        EXPECT_THAT(support::DrawFrame().At(64, 32), IsColor(each.other_after)) << each.name;
    }
}

TEST_F(Drawing, BlendsOverOpaqueAndCulls) {
    // The sprite is made first but lies nearer, at z -1. It must still be drawn after the opaque
    // quad to mix with it: half blue over red gives (0.5, 0, 0.5).
    AddQuad("Sprite", {0, 0, 1, 0.5f}, {0, 0, -1});
    AddQuad("Unlit", kRed);
    // At x 50 this quad is far outside the 4 units in view, so it adds no draw call to the two
    // expected.
    AddQuad("Unlit", kRed, {50, 0, 0});
    EXPECT_THAT(Center(), IsColor(Color{0.5f, 0, 0.5f}));
    EXPECT_EQ(LastDrawCounts().draw_calls, 2);
}

TEST_F(Drawing, TiesKeepTheOrderOfMakingWhateverIsEnabledOrDisabled) {
    const Handle<Renderer> first = AddQuad("Sprite", kRed);
    AddQuad("Sprite", kBlue);
    const Handle<Renderer> elsewhere = AddQuad("Sprite", kWhite, {50, 0, 0});
    // All three sprites lie at the same depth, so the one made later covers the earlier: blue over
    // red.
    EXPECT_THAT(Center(), IsColor(kBlue));
    for (const Handle<Renderer>& toggled : {first, elsewhere, first}) {
        toggled->SetEnabled(false);
        // A frame without the sprite makes the renderer really drop it. Once back, it must take
        // its old place and not the end, where red would cover blue.
        support::DrawFrame();
        toggled->SetEnabled(true);
        EXPECT_THAT(Center(), IsColor(kBlue)) << toggled->GetNode().Name();
    }
    first->GetNode().SetActive(false);
    first->GetNode().SetActive(true);
    EXPECT_THAT(Center(), IsColor(kBlue));
}

TEST_F(Drawing, ItemsThatCrossEachOtherFromFrameToFrameDrawInTheirNewOrder) {
    const Handle<Renderer> red = AddQuad("Sprite", kRed);
    const Handle<Renderer> blue = AddQuad("Sprite", kBlue);
    for (int i = 0; i < 6; ++i) {
        // These lie at z 2 to 7, behind whichever of the two is in front, and make the list longer
        // than the pair that changes places.
        AddQuad("Sprite", kWhite, {0, 0, 2.0f + static_cast<float>(i)});
    }
    // The camera looks along +z, so the smaller z is nearer: at step -1 red is at -1 and covers
    // blue at 1, and at step 1 they have changed places.
    for (const float step : {-1.0f, 1.0f, -0.5f, 0.5f, -2.0f}) {
        red->GetTransform().SetPosition({0, 0, step});
        blue->GetTransform().SetPosition({0, 0, -step});
        EXPECT_THAT(Center(), IsColor(step < 0 ? kRed : kBlue)) << step;
    }
    const auto closer = AddQuad("Sprite", kWhite, {0, 0, -5});
    EXPECT_THAT(Center(), IsColor(kWhite));
    DestroyNow(closer->GetNode());
    // The last step left red at z -2, in front of the rest once the closer quad is gone.
    EXPECT_THAT(Center(), IsColor(kRed));
}

TEST_F(Drawing, SortingOrdersBelowZeroDrawFirst) {
    const Handle<Renderer> red = AddQuad("Sprite", kRed);
    const Handle<Renderer> blue = AddQuad("Sprite", kBlue);
    const Handle<Renderer> white = AddQuad("Sprite", kWhite);
    red->SetSortingOrder(2);
    blue->SetSortingOrder(-3);
    // From back to front: blue at -3, white with its order unset, red at 2.
    EXPECT_THAT(Center(), IsColor(kRed));
    red->SetSortingOrder(-1);
    // Now blue is at -3 and red at -1, and white still lies above both. Setting white to -2 then
    // puts it under red.
    EXPECT_THAT(Center(), IsColor(kWhite));
    white->SetSortingOrder(-2);
    EXPECT_THAT(Center(), IsColor(kRed));
}

TEST_F(Drawing, ARendererFollowsItsNodeIntoALayerThatTheCameraShows) {
    constexpr int kHidden = 5;
    m_camera->SetCullingMask(~(1 << kHidden));
    const Handle<Renderer> quad = AddQuad("Unlit", kRed);
    Node& node = quad->GetNode();
    // The layer changes while the node is inactive, so the renderer must pick it up when it
    // becomes active again.
    node.SetActive(false);
    node.SetLayer(kHidden);
    node.SetActive(true);
    EXPECT_THAT(Center(), IsColor(kBlack));
    node.SetLayer(0);
    EXPECT_THAT(Center(), IsColor(kRed));
    node.SetLayer(kHidden);
    EXPECT_THAT(Center(), IsColor(kBlack));
}

TEST_F(Drawing, TargetTextureIsUprightAndClearAround) {
    m_camera->SetTarget(MakeShared<RenderTexture>(64, 64, 24));
    AddQuad("Unlit", kRed, {0, 1, 0});
    support::DrawFrame();
    const Picture picture = support::ReadPixels(*m_camera->Target());
    // The target has 16 pixels to a unit, so a quad at y 1 is centered at row 32 + 16 = 48. Turned
    // upside down, it would show at row 16.
    EXPECT_THAT(picture.At(32, 48), IsColor(kRed));
    EXPECT_THAT(picture.At(32, 16), IsColor(kClear));
}

TEST_F(Drawing, OverlayItemsAreSkinnedMaskedAndClipped) {
    MeshData data = PrimitiveMesh(Primitive::Quad)->Data();
    data.skin.resize(4);
    data.bind_poses.resize(1);
    const Mesh quad(data);
    // Scales the quad, 1 unit wide, to the whole screen of 128 pixels, centered at (64, 64).
    const Matrix4 screen = ComposeMatrix({64, 64, 500}, {}, {128, 128, 0});
    // Half a mesh unit is 64 pixels here, so the skinned mask moves up and covers only the upper
    // half of the screen.
    const Matrix4 half_up[] = {ComposeMatrix({0, 0.5f, 0}, {}, Vector3(1))};
    const Material* material = Material::DefaultForSprites().get();
    // The mask comes first: it raises the stencil to 1 without writing color, and the red item
    // draws only where it finds that 1. Its clip starts at x 0, which leaves the right half.
    Node::Create("Overlay")->AddComponent<Overlay>()->items = {
        {.mesh = &quad,
         .material = material,
         .model = screen,
         .stencil = StencilState{.on_pass = StencilOperation::Increment},
         .color_write = false,
         .bones = half_up},
        {.mesh = &quad,
         .material = material,
         .model = screen,
         .tint = kRed,
         .clip = Rect{0, -1, 1, 2},
         .stencil = StencilState{.test = Comparison::Equal, .reference = 1}}};
    const Picture picture = support::DrawFrame();
    // Upper right passes both tests. Upper left is cut by the clip, and lower right was not
    // reached by the mask.
    EXPECT_THAT(picture.At(96, 96), IsColor(kRed));
    EXPECT_THAT(picture.At(32, 96), IsColor(kBlack));
    EXPECT_THAT(picture.At(96, 32), IsColor(kBlack));
}

TEST_F(Drawing, EffectsAndProjectorsApplyWhileEnabledAndNotIgnored) {
    AddQuad("Unlit", kWhite, {0, 1, 0});
    const auto quad = [] { return support::DrawFrame().At(64, 96); };
    const auto effect = m_camera->GetNode().AddComponent<KeepRed>();
    EXPECT_THAT(quad(), IsColor(kRed));
    effect->SetEnabled(false);
    const auto projector = m_camera->GetNode().AddComponent<Projector>();
    projector->SetMaterial(MakeShared<Material>(Shader::Find("Custom/Common/Color")));
    projector->GetMaterial()->SetMainColor(kBlue);
    EXPECT_THAT(quad(), IsColor(kBlue));
    // The mask 1 is bit 0, the layer the quad is in.
    projector->SetIgnoredLayers(1);
    EXPECT_THAT(quad(), IsColor(kWhite));
}

TEST_F(Drawing, ACameraRendersInsideAnothersHookAndTexturesUpdateInPart) {
    const auto inner = Clone(*m_camera);
    // Disabled, the clone draws only when the hook calls Render.
    inner->SetEnabled(false);
    // It shows no layer, so it fills its target with blue and does not draw the quad that uses
    // this target as its texture.
    inner->SetCullingMask(0);
    inner->SetBackground(kBlue);
    inner->SetTarget(MakeShared<RenderTexture>(0, 0));
    const auto quad = AddQuad("Unlit", kWhite);
    quad->OwnMaterial()->SetMainTexture(inner->Target());
    quad->AboutToDraw().Add([inner](Camera&) { inner->Render(); });
    EXPECT_THAT(Center(), IsColor(kBlue));

    const auto texture = MakeShared<ImageTexture>(Picture::Filled(1, 2, {}));
    quad->OwnMaterial()->SetMainTexture(texture);
    EXPECT_THAT(Center(), IsColor(kBlack));
    // Overwrites the upper of the two texels and leaves the lower as it was.
    texture->Write(0, 1, 1, 1, std::array{ToColor32(kRed)});
    const Picture picture = support::DrawFrame();
    // The quad spans rows 48 to 80, 16 to a texel. Rows 77 and 51 lie near its ends, away from the
    // middle where filtering could mix the two colors.
    EXPECT_THAT(picture.At(64, 77), IsColor(kRed));
    EXPECT_THAT(picture.At(64, 51), IsColor(kBlack));
}

TEST_F(Drawing, ShapesAreLitFromAboveAndVanishInFog) {
    Screen::SetSize(512, 256);
    for (int i = 0; i < 4; ++i) {
        Transform& shape = CreatePrimitive(static_cast<Primitive>(i))->GetTransform();
        shape.SetLocalPose({1.5f * (i - 1), 0, 0}, FromEuler({-20, 30, 0}), Vector3(1));
    }
    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "shapes");
    // At 64 pixels to a unit, the shape with i = 1 is centered at (256, 128). Row 150 is on its
    // upper part and row 106 on its lower.
    EXPECT_GT(picture.At(256, 150).r, picture.At(256, 106).r + 50);
    Environment::Current().fog = {.enabled = true, .color = kBlue, .end = 5};
    // The shapes are about 10 units from the camera, past the fog's end at 5, so only the fog
    // color is left.
    EXPECT_THAT(support::DrawFrame().At(256, 128), IsColor(kBlue));
}

TEST_F(Drawing, BuiltInShadersCompileAndBrokenOnesComplainOnce) {
    const support::LogCapture log;
    AddQuad("Unlit", kRed)
        ->OwnMaterial()
        ->SetShader(Shader::Parse("{\"name\": \"Bad\"}\n---\nnonsense", "bad"));
    Center();
    // The second frame with the broken shader shows magenta in its place, and the count below
    // proves that it did not log the error again.
    EXPECT_THAT(Center(), IsColor(Color{1, 0, 1}));
    for (const Shared<Shader>& shader : BuiltIn::GetBundle().LoadAll<Shader>()) {
        EXPECT_TRUE(shader->IsSupported()) << shader->Name();
    }
    EXPECT_THAT(log.Errors(), testing::SizeIs(1));
}

}  // namespace
}  // namespace engine

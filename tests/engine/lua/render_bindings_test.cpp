/*
 * Runs scripts against the rendering classes and checks the outcome from C++, so that both sides
 * of a binding are compared. Scripts either build nodes themselves, which the tests then find by
 * name, or work on native objects handed over with SetGlobal. Several values are also read back
 * through Lua, to cover the getters as well as the setters.
 */
#include <gmock/gmock.h>

#include "engine/canvas/graphics/raw_image.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/shader.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using RenderBindings = support::LuaFixture;

// A window's picture: a camera films into a texture that a raw image shows, and the camera's aspect and
// pixel size follow the texture until it draws to the screen again.
TEST_F(RenderBindings, AScriptFilmsIntoATextureThatAWindowShows) {
    // The texture's 256 by 128 pixels give the camera an aspect of 2. The == checks need the same
    // native object to compare equal however the script got hold of it. Release comes last, and
    // the texture still reports its width after it.
    Run(R"(
        local texture = RenderTexture.New(256, 128, 24)
        assert(texture.width == 256 and texture.height == 128 and texture.hasDepth)
        local camera = GameObject("stage camera"):AddComponent("Camera")
        camera.targetTexture = texture
        assert(camera.targetTexture == texture and math.abs(camera.aspect - 2) < 1e-6)
        local picture = GameObject("picture"):AddComponent("RawImage")
        picture.Texture = camera.targetTexture
        assert(picture.Texture == texture)
        camera.targetTexture = nil
        assert(camera.targetTexture == nil)
        texture:Release()
        assert(texture.width == 256)
    )");
    const Handle<Node> camera = Node::Find("stage camera");
    // Stops the test here if the node is missing, as the next line goes through the handle.
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetComponent<Camera>()->Target(), nullptr);
    // The picture keeps its texture although the camera has let go of it and the script has
    // released it.
    EXPECT_NE(Node::Find("picture")->GetComponent<RawImage>()->GetTexture(), nullptr);
}

TEST_F(RenderBindings, ATextureHasAtLeastOnePixelAndNoDepthUnlessAsked) {
    // Zero and negative sizes are both raised to 1, and leaving out the third argument means no
    // depth.
    Run(R"(
        local flat = RenderTexture.New(0, -5)
        assert(flat.width == 1 and flat.height == 1 and not flat.hasDepth)
    )");
    // A string in place of the width must raise an error; its wording is left open.
    EXPECT_THAT(ErrorOf("RenderTexture.New('wide', 2)"), testing::Not(testing::IsEmpty()));
}

// What a script sets on a camera is how it projects, and its viewport points go there and back.
TEST_F(RenderBindings, AScriptSetsHowACameraProjects) {
    // These names are globals on purpose, since the Eval calls further down run as separate chunks
    // and could not see locals. The field of view is kept even while the camera is orthographic.
    Run(R"(
        camera = GameObject("eye"):AddComponent("Camera")
        camera.orthographic, camera.orthographicSize = true, 5
        camera.nearClip, camera.farClip, camera.fieldOfView = 0.5, 50, 40
        camera.backgroundColor = {r = 1, g = 0.5, b = 0, a = 1}
        point = camera:ViewportToWorldPoint({x = 1, y = 0.5, z = 10})
        back = camera:WorldToViewportPoint(point))");
    const Camera& camera = *Node::Find("eye")->GetComponent<Camera>();
    EXPECT_TRUE(camera.IsOrthographic());
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5);
    EXPECT_FLOAT_EQ(camera.NearClip(), 0.5f);
    EXPECT_FLOAT_EQ(camera.FarClip(), 50);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 40);
    EXPECT_EQ(camera.Background(), Color(1, 0.5f, 0, 1));
    // The native camera answers the same question as the script: viewport x of 1 is the right
    // edge, y of 0.5 the middle, and z the distance of 10 in front of the camera.
    const Vector3 point = camera.ViewportToWorldPoint({1, 0.5f, 10});
    EXPECT_NEAR(Eval<float>("point.x"), point.x, 1e-4f);
    EXPECT_NEAR(Eval<float>("point.z"), point.z, 1e-4f);
    // An orthographic picture of size 5 is 10 high: its right edge is half the aspect times that away.
    EXPECT_NEAR(point.x - camera.GetTransform().Position().x, 5 * camera.Aspect(), 1e-3f);
    // The way back must give the viewport point that the script started from, with a looser
    // tolerance on the distance.
    EXPECT_TRUE(
        Eval<bool>("math.abs(back.x - 1) < 1e-4 and math.abs(back.y - 0.5) < 1e-4 and "
                   "math.abs(back.z - 10) < 1e-3"));
    EXPECT_TRUE(
        Eval<bool>("camera.orthographic and camera.orthographicSize == 5 and camera.nearClip == 0.5 and "
                   "camera.farClip == 50 and camera.fieldOfView == 40 and camera.backgroundColor.g == 0.5"));
}

// A script gives a renderer its materials and sorting, and reads and writes the properties a shader declares.
TEST_F(RenderBindings, AScriptSetsARenderersMaterialsAndTheirProperties) {
    const auto first = MakeShared<Material>(Shader::Find("Unlit"));
    const auto second = MakeShared<Material>(Shader::Find("Unlit"));
    const auto texture = MakeShared<ImageTexture>(Picture::Filled(4, 4, {255, 255, 255, 255}));
    const Handle<MeshRenderer> renderer = Node::Create("mesh")->AddComponent<MeshRenderer>();
    SetGlobal("renderer", renderer);
    SetGlobal("first", first);
    SetGlobal("second", second);
    // Handed over as the base type Texture, it must still equal what GetTexture and mainTexture
    // return to the script.
    SetGlobal("picture", Shared<Texture>(texture));
    // The count is taken before sharedMaterial is assigned, so it reflects the list of two. That
    // list starts with first, so finding second as the shared material later shows that the single
    // assignment took effect.
    Run(R"(
        renderer.sharedMaterials = {first, second}
        shared_count = #renderer.sharedMaterials
        renderer.sharedMaterial = second
        renderer.sortingLayerName, renderer.sortingOrder = "UIBottom", 3
        declares = first:HasProperty("_Color") and not first:HasProperty("_Nothing")
        first:SetColor("_Color", {r = 1, g = 0, b = 0, a = 0.5})
        first:SetVector("_MainTex_ST", {x = 2, y = 3, z = 0, w = 0})
        first.mainTexture = picture
        red, tiling = first:GetColor("_Color"), first:GetVector("_MainTex_ST")
        same_texture = first:GetTexture("_MainTex") == picture and first.mainTexture == picture)");
    EXPECT_EQ(Eval<int>("shared_count"), 2);
    EXPECT_EQ(renderer->SharedMaterial(), second);
    EXPECT_TRUE(Eval<bool>("renderer.sharedMaterial == second"));
    // Materials that a script gives as the renderer's own are taken as they are, not copied.
    Run("renderer.materials = {first}  own = renderer.materials[1]");
    EXPECT_EQ(renderer->SortingLayerName(), "UIBottom");
    EXPECT_EQ(renderer->SortingOrder(), 3);
    // The values 0.5, 1 and 3 are exact in floating point, so plain == is enough here.
    EXPECT_TRUE(Eval<bool>("declares and same_texture and red.r == 1 and red.a == 0.5 and tiling.y == 3"));
    EXPECT_EQ(first->MainColor(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(first->MainTexture(), texture);
    // The script wrote x = 2 and y = 3 into the vector _MainTex_ST, and the native side reads
    // those two as the scale of _MainTex.
    EXPECT_EQ(first->TextureScale("_MainTex"), Vector2(2, 3));
    // Has to hold before the list is indexed below.
    ASSERT_EQ(renderer->OwnMaterials().size(), 1u);
    EXPECT_EQ(renderer->OwnMaterials()[0], first);
    EXPECT_TRUE(
        Eval<bool>("renderer.sortingLayerName == 'UIBottom' and renderer.sortingOrder == 3 and "
                   "own == first and own.color.r == 1"));
}

TEST_F(RenderBindings, AScriptReadsASpritesLayoutAndSetsTheResolution) {
    SetGlobal("sprite", MakeShared<Sprite>(MakeShared<ImageTexture>(Picture::Filled(8, 8, {0, 0, 0, 255})),
                                           SpriteLayout{.border = {1, 2, 3, 4}, .pixels_per_unit = 50}));
    // The four border values map to x, y, z and w in order, so the first is x = 1 and the last w =
    // 4.
    EXPECT_TRUE(Eval<bool>("sprite.border.x == 1 and sprite.border.w == 4 and sprite.pixelsPerUnit == 50"));
    Run("Screen.SetResolution(640, 360)");
    // The new size is expected at once, without running a frame.
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 360);
    EXPECT_TRUE(Eval<bool>("Screen.width == 640 and Screen.height == 360"));
}

}  // namespace
}  // namespace engine

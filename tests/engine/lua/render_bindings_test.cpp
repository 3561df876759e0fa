#include <gmock/gmock.h>

#include "engine/canvas/graphics/raw_image.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using RenderBindings = support::LuaFixture;

// A window's picture: a camera films into a texture that a raw image shows, and the camera's aspect and
// pixel size follow the texture until it draws to the screen again.
TEST_F(RenderBindings, AScriptFilmsIntoATextureThatAWindowShows) {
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
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetComponent<Camera>()->Target(), nullptr);
    EXPECT_NE(Node::Find("picture")->GetComponent<RawImage>()->GetTexture(), nullptr);
}

TEST_F(RenderBindings, ATextureHasAtLeastOnePixelAndNoDepthUnlessAsked) {
    Run(R"(
        local flat = RenderTexture.New(0, -5)
        assert(flat.width == 1 and flat.height == 1 and not flat.hasDepth)
    )");
    EXPECT_THAT(ErrorOf("RenderTexture.New('wide', 2)"), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace engine

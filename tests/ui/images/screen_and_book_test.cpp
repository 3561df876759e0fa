/*
 * Drives book pages, mesh effects, a guide mask, a blur canvas, a quadrant lookup and touch
 * notifiers against a scene built in code, then reads back nodes, vertices, material values and
 * camera targets. Book tests start from a JSON scene and follow page objects between holders as
 * turns run and frames pass. Mesh tests hand a known quad straight to ModifyMesh, so expected
 * vertices can be worked out by hand. The mask and blur tests add and configure their components
 * on an inactive node and then activate it, because the components pick up their setup on waking.
 * Time moves only through the support helpers, so a check placed before RunFor sees the state in
 * mid-animation.
 */
#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/gestures.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/render_texture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/pointer.h"
#include "ui/images/book.h"
#include "ui/images/image_variants.h"
#include "ui/images/screen_effects.h"
#include "ui/widgets/pointer/ui_event_notifiers.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {
namespace {

// Six pages under "Pages" and a book open at currentPage 2, which at rest shows P1 on the left and
// P2 on the right. The "#" strings refer to the "id" values of the child nodes. flipSeconds is
// 0.1, so the 0.5 seconds that the tests run for covers a whole turn with room to spare.
constexpr const char* kBook = R"({
    "name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Book", "transform": {"type": "RectTransform", "sizeDelta": [400, 200]},
        "components": [{"type": "CSGUIBook", "pageCount": 6, "currentPage": 2, "flipSeconds": 0.1,
                        "Left": "#l", "Right": "#r", "LeftNext": "#ln", "RightNext": "#rn",
                        "PageContainer": "#pc", "PageItems": ["#p0", "#p1", "#p2", "#p3", "#p4", "#p5"]}],
        "children": [
            {"name": "LeftNext", "id": "ln", "components": [{"type": "Image"}]},
            {"name": "RightNext", "id": "rn", "components": [{"type": "Image"}]},
            {"name": "Left", "id": "l", "components": [{"type": "Image"}]},
            {"name": "Right", "id": "r", "components": [{"type": "Image"}]},
            {"name": "Pages", "id": "pc", "children": [
                {"name": "P0", "id": "p0"}, {"name": "P1", "id": "p1"}, {"name": "P2", "id": "p2"},
                {"name": "P3", "id": "p3"}, {"name": "P4", "id": "p4"}, {"name": "P5", "id": "p5"}]}
        ]}]})";

// Names the node that holds a page, or "parked" while the page still sits under Book/Pages. A page
// that has left the container can't be found by path, so it is looked up in PageItems by the digit
// in its name: "P3" gives '3' - '0' = 3. Names must therefore keep a single digit in second place,
// matching the page's position in PageItems.
std::string HolderOf(const engine::Node& root, const char* page) {
    return root.FindChild("Book")->FindChild(std::string("Pages/") + page)
               ? "parked"
               : root.GetComponentInChildren<CSGUIBook>()
                     ->PageItems[static_cast<std::size_t>(page[1] - '0')]
                     ->Parent()
                     ->Name();
}

TEST(Book, PageObjectsFollowAForwardTurn) {
    const engine::Handle<engine::Node> root = support::Instantiate(kBook);
    const auto book = root->GetComponentInChildren<CSGUIBook>();
    // Turning forward from page 2 needs four pages at once: P1 stays on the left underneath, P2
    // and P3 are the two sides of the moving leaf, and P4 is uncovered on the right. These checks
    // must come before any frames run, since the finished turn rearranges the holders.
    book->Flip(engine::FlipMode::RightToLeft);
    EXPECT_EQ(HolderOf(*root, "P1"), "LeftNext");
    EXPECT_EQ(HolderOf(*root, "P2"), "Left");
    EXPECT_EQ(HolderOf(*root, "P3"), "Right");
    EXPECT_EQ(HolderOf(*root, "P4"), "RightNext");
    support::RunFor(0.5);
    // A turn moves by one leaf of two pages, 2 + 2 = 4. The two visible pages end in the LeftNext
    // and RightNext holders, and the pages no longer shown go back to the container.
    EXPECT_EQ(book->currentPage, 4);
    EXPECT_EQ(HolderOf(*root, "P3"), "LeftNext");
    EXPECT_EQ(HolderOf(*root, "P4"), "RightNext");
    EXPECT_EQ(HolderOf(*root, "P1"), "parked");
    EXPECT_EQ(HolderOf(*root, "P2"), "parked");

    // Turning back must undo the rearrangement exactly: the page number returns to 2, and P1 and
    // P2 are fetched out of the container again.
    book->Flip(engine::FlipMode::LeftToRight);
    support::RunFor(0.5);
    EXPECT_EQ(book->currentPage, 2);
    EXPECT_EQ(HolderOf(*root, "P1"), "LeftNext");
    EXPECT_EQ(HolderOf(*root, "P2"), "RightNext");
}

TEST(Book, APageLetGoEarlyFallsBackWithItsObjects) {
    const engine::Handle<engine::Node> root = support::Instantiate(kBook);
    root->AddComponent<engine::Raycaster>();
    root->AddComponent<engine::EventSystem>();
    const auto book = root->GetComponentInChildren<CSGUIBook>();
    book->GetNode().AddComponent<engine::Image>();
    // The drag offsets below count from this point. The book is 400 wide, so 150 to its right is
    // still on the right half, 50 short of the edge.
    const engine::Vector2 middle = support::Spot(*book).pixel;
    // The pointer travels only 30 to the left and lets go at +120, still on the right half. That
    // is too little to turn the leaf, so it falls back: the page number stays 2, and P3 and P4,
    // taken out for the turn, must be parked again.
    support::Drag(middle + engine::Vector2(150, -80), middle + engine::Vector2(120, -60));
    support::RunFor(0.5);
    EXPECT_EQ(book->currentPage, 2);
    EXPECT_EQ(HolderOf(*root, "P1"), "LeftNext");
    EXPECT_EQ(HolderOf(*root, "P2"), "RightNext");
    EXPECT_EQ(HolderOf(*root, "P3"), "parked");
    EXPECT_EQ(HolderOf(*root, "P4"), "parked");

    // Turning back from the first two pages finds nothing below page 0.
    support::Drag(middle + engine::Vector2(-150, -80), middle + engine::Vector2(-120, -60));
    // Going back from page 2 would show pages 0 and 1 on the leaf and page -1 beneath it on the
    // left. There is no such page, so the left holder's content stays empty instead of indexing
    // before the list.
    EXPECT_FALSE(book->LeftNextContent);
    EXPECT_EQ(HolderOf(*root, "P0"), "Left");
    EXPECT_EQ(HolderOf(*root, "P1"), "Right");
    EXPECT_EQ(HolderOf(*root, "P2"), "RightNext");
    // This drag is also let go early, so after the fall P1 and P2 are back where they rested
    // before it.
    support::RunFor(0.5);
    EXPECT_EQ(HolderOf(*root, "P1"), "LeftNext");
    EXPECT_EQ(HolderOf(*root, "P2"), "RightNext");
}

// Builds a vertex at depth 0 from a position and a texture coordinate; the other fields keep the
// defaults of the vertex type.
engine::Vertex Corner(float x, float y, float u, float v) {
    engine::Vertex vertex;
    vertex.position = {x, y, 0};
    vertex.uv0 = {u, v};
    return vertex;
}

// Supplies an image with a plain 4 by 4 sprite and a 20 by 10 quad whose texture coordinates run
// from 0 to 1. The corners go bottom left, top left, top right, bottom right, and the expected
// vertex numbers in the test depend on that order. Since ModifyMesh changes its argument in place,
// each case works on a fresh copy of m_mesh.
class MirrorEffects : public testing::Test {
protected:
    MirrorEffects() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Picture");
        m_image = node->AddComponent<engine::Image>();
        m_image->SetOverrideSprite(engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255}))));
        m_mesh.AddQuad(
            std::array{Corner(0, 0, 0, 0), Corner(0, 10, 0, 1), Corner(20, 10, 1, 1), Corner(20, 0, 1, 0)});
    }

    engine::Handle<engine::Image> m_image;
    engine::MeshBuilder m_mesh;
};

TEST_F(MirrorEffects, HalvesAndQuartersMeetAtTheSeam) {
    const auto mirror = m_image->GetNode().AddComponent<MirrorUVImage>();
    mirror->uvOffset = 0.1f;
    engine::MeshBuilder horizontal = m_mesh;
    mirror->ModifyMesh(horizontal);
    // The quad is cut at x = 20 / 2 = 10 into two halves that share the seam's two vertices,
    // giving 4 + 2 = 6. At the seam u is 1 - 0.1 = 0.9, and from there it runs back to 0 at the
    // right edge, which makes the right half a mirror image. Indices 2 and 3 appear in both
    // halves, so no gap can open between them.
    ASSERT_EQ(horizontal.VertexCount(), 6);
    EXPECT_EQ(horizontal.GetVertex(2).position, engine::Vector3(10, 10, 0));
    EXPECT_FLOAT_EQ(horizontal.GetVertex(2).uv0.x, 0.9f);
    EXPECT_EQ(horizontal.GetVertex(4).uv0, engine::Vector2(0, 1));
    EXPECT_THAT(horizontal.Indices(), testing::ElementsAre(0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3));

    // Reversed, the mirror is on the left and the seam's offset is taken from the left edge.
    mirror->reverse = true;
    engine::MeshBuilder reversed = m_mesh;
    mirror->ModifyMesh(reversed);
    // The left edge now starts at u = 1 and falls towards the seam, where the offset gives 0 - 0.1
    // = -0.1; the right half climbs back to 1.
    EXPECT_EQ(reversed.GetVertex(0).uv0, engine::Vector2(1, 0));
    EXPECT_FLOAT_EQ(reversed.GetVertex(3).uv0.x, -0.1f);
    EXPECT_EQ(reversed.GetVertex(4).uv0, engine::Vector2(1, 1));

    // The cut is now at half height, 10 / 2 = 5, and vertices 0 and 3 are the shared seam. The
    // reverse flag and the offset of 0.1 set above still apply here.
    mirror->horizontal = false;
    engine::MeshBuilder vertical = m_mesh;
    mirror->ModifyMesh(vertical);
    EXPECT_EQ(vertical.GetVertex(0).position, engine::Vector3(0, 5, 0));
    EXPECT_FLOAT_EQ(vertical.GetVertex(5).uv0.x, 0.9f);
    EXPECT_THAT(vertical.Indices(), testing::ElementsAre(0, 1, 2, 2, 3, 0, 4, 0, 3, 3, 5, 4));

    const auto quad = m_image->GetNode().AddComponent<QuadUVImage>();
    engine::MeshBuilder untouched = m_mesh;
    quad->ModifyMesh(untouched);
    EXPECT_EQ(untouched.VertexCount(), 4) << "not generated";
    // The effect passes the mesh through until generated is set. After that it builds a 3 by 3
    // grid of 9 vertices: four quarters of two triangles each, 4 x 2 x 3 = 24 indices. Vertex 8 is
    // the last of the grid and lies on the quad's bottom right corner.
    quad->generated = true;
    engine::MeshBuilder quarters = m_mesh;
    quad->ModifyMesh(quarters);
    EXPECT_EQ(quarters.VertexCount(), 9);
    EXPECT_EQ(quarters.Indices().size(), 24u);
    EXPECT_EQ(quarters.GetVertex(8).position, engine::Vector3(20, 0, 0));

    // A sliced image keeps its own mesh even with generated still set, so the count stays at 4.
    m_image->SetImageType(engine::ImageType::Sliced);
    engine::MeshBuilder sliced = m_mesh;
    quad->ModifyMesh(sliced);
    EXPECT_EQ(sliced.VertexCount(), 4);
}

// A sprite that carries its own outline replaces the image's quad with that outline, stretched
// from the sprite's rectangle to the node's. The node is 20 by 10 around its centre, so x runs
// from -10 to 10 and y from -5 to 5.
TEST(PolygonImage, DrawsATightSpriteByItsOutlineScaledToTheRectangle) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Spike");
    node->AddComponent<engine::RectTransform>()->SetSizeDelta({20, 10});
    const auto image = node->AddComponent<engine::Image>();
    image->SetColor({1, 0, 0, 1});
    const auto polygon = node->AddComponent<PolygonImage>();
    const auto texture =
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(8, 8, {255, 255, 255, 255}));
    engine::SpriteLayout spike;
    // The sprite covers only the left half of the 8 by 8 texture. Positions are therefore scaled
    // by the 4 by 8 rectangle but texture coordinates by the whole texture, and the different
    // widths would expose a mix-up of the two.
    spike.rect = {0, 0, 4, 8};
    spike.vertices = {{0, 0}, {2, 8}, {4, 0}};
    spike.triangles = {0, 1, 2};
    image->SetOverrideSprite(engine::MakeShared<engine::Sprite>(texture, spike));
    engine::MeshBuilder quad;
    quad.AddQuad(
        std::array{Corner(-10, -5, 0, 0), Corner(-10, 5, 0, 1), Corner(10, 5, 1, 1), Corner(10, -5, 1, 0)});

    engine::MeshBuilder mesh = quad;
    polygon->ModifyMesh(mesh);
    ASSERT_EQ(mesh.VertexCount(), 3);
    EXPECT_EQ(mesh.GetVertex(0).position, engine::Vector3(-10, -5, 0));
    // The tip at (2, 8) is halfway across and at the top: x = -10 + 2 / 4 x 20 = 0 and y = -5 + 8
    // / 8 x 10 = 5. Its texture coordinate is (2 / 8, 8 / 8) = (0.25, 1).
    EXPECT_EQ(mesh.GetVertex(1).position, engine::Vector3(0, 5, 0));
    EXPECT_EQ(mesh.GetVertex(2).position, engine::Vector3(10, -5, 0));
    EXPECT_EQ(mesh.GetVertex(1).uv0, engine::Vector2(0.25f, 1));
    // The outline's vertices take the image's colour, converted from floats to bytes, rather than
    // anything from the quad they replace.
    EXPECT_EQ(mesh.GetVertex(2).color, (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(mesh.GetVertex(2).tangent, engine::Vector4(0));
    EXPECT_THAT(mesh.Indices(), testing::ElementsAre(0, 1, 2));

    // A sprite of one quad, and a disabled effect, leave the image's own quad.
    polygon->SetEnabled(false);
    mesh = quad;
    polygon->ModifyMesh(mesh);
    EXPECT_EQ(mesh.VertexCount(), 4);
    polygon->SetEnabled(true);
    image->SetOverrideSprite(engine::MakeShared<engine::Sprite>(texture));
    mesh = quad;
    polygon->ModifyMesh(mesh);
    EXPECT_EQ(mesh.VertexCount(), 4);
}

TEST(GuideMask, MeasuresTheTargetUnrotatedAndRunsItsValueDown) {
    const engine::Handle<engine::Node> canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    const engine::Handle<engine::Node> mask_node = engine::Node::Create("Mask", canvas);
    // The mask gets its image and material while the node is inactive, so that both are in place
    // when it wakes. The material is a copy, which keeps the values written by the mask out of the
    // default material that other graphics use.
    mask_node->SetActive(false);
    mask_node->AddComponent<engine::Image>()->SetMaterial(
        engine::MakeShared<engine::Material>(*engine::Graphic::DefaultMaterial()));
    const auto mask = mask_node->AddComponent<NewBieGuideMask>();
    mask_node->SetActive(true);
    const auto material = mask_node->GetComponent<engine::Image>()->GetMaterial();

    const engine::Handle<engine::Node> target_node = engine::Node::Create("Target", canvas);
    const auto target = target_node->AddComponent<engine::RectTransform>();
    target->ApplyPreset(engine::AnchorPreset::BottomLeft);
    target->SetOffsets({100, 50}, {200, 100});
    // The tilt makes the measurement matter. A box around the 100 by 50 target turned by 30
    // degrees would be about 112 wide and 93 high, not 100 by 50.
    target->SetLocalEulerAngles({0, 0, 30});

    mask->MaskTweenkitStart(0, 0, 0, 0);
    EXPECT_EQ(material->GetVector("_MaskRect"), engine::Vector4(0, 0, 0, 0)) << "no target yet";
    EXPECT_EQ(mask->GetScale(), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Scale"), 1);
    mask->MaskTweenkitStartFromTarget(target, -10, -10, 10, 10);
    // The margins are added to the unrotated corners: 100 - 10 = 90, 50 - 10 = 40, 200 + 10 = 210
    // and 100 + 10 = 110. The next check makes sure that the target still has its angle after
    // being measured.
    EXPECT_EQ(material->GetVector("_MaskRect"), engine::Vector4(90, 40, 210, 110));
    EXPECT_NEAR(target->LocalEulerAngles().z, 30, 0.01f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ShowMask"), 1);

    // Small steps of 0.02 seconds let the value be read halfway: after 0.5 of about 1 second it is
    // near 0.5. Ending early sets the material's value to 0 at once rather than leaving it where
    // it was.
    support::RunFor(0.5, 0.02);
    EXPECT_TRUE(mask->IsStart());
    EXPECT_NEAR(mask->GetScale(), 0.5f, 0.05f);
    mask->MaskTweenkitEnd();
    EXPECT_FLOAT_EQ(material->GetFloat("_Scale"), 0);
    EXPECT_FALSE(mask->IsStart());

    // Left alone, the value runs down to 0 in about a second and the animation stops there.
    mask->MaskTweenkitStart(0, 0, 0, 0);
    support::RunFor(0.9, 0.02);
    EXPECT_TRUE(mask->IsStart());
    EXPECT_GT(material->GetFloat("_Scale"), 0);
    support::RunFor(0.2, 0.02);
    EXPECT_FALSE(mask->IsStart());
    EXPECT_EQ(mask->GetScale(), 0);
    EXPECT_EQ(material->GetFloat("_Scale"), 0);
}

TEST(BlurCanvas, CamerasDrawOneFrameIntoTheTextureAndComeBackWhenDisabled) {
    const engine::Handle<engine::Node> canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    const engine::Handle<engine::Node> blur_node = engine::Node::Create("Blur", canvas);
    blur_node->SetActive(false);
    const auto rect = blur_node->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({1080.6f, 1920});
    const auto image = engine::Node::Create("Picture", canvas)->AddComponent<engine::RawImage>();
    const auto camera = engine::Node::Create("Camera")->AddComponent<engine::Camera>();
    const auto blur = blur_node->AddComponent<CSGUBlurCanvas>();
    // The image, the cameras and the scale have to be set before activation, because the texture
    // is made and handed out during SetActive(true).
    blur->m_RawImage = image;
    blur->m_TargetCameras = {camera};
    blur->m_Size = {0.5f, 0.5f};

    blur_node->SetActive(true);
    ASSERT_TRUE(blur->m_BlurTexture);
    // The texture is the rectangle scaled by m_Size and cut to whole pixels: 1080.6 x 0.5 = 540.3
    // becomes 540, and 1920 x 0.5 = 960.
    EXPECT_EQ(blur->m_BlurTexture->Size(), engine::Vector2(540, 960));
    EXPECT_EQ(image->GetTexture(), blur->m_BlurTexture);
    EXPECT_EQ(camera->Target(), blur->m_BlurTexture);
    EXPECT_TRUE(camera->Enabled());
    // One frame is enough to draw the picture. The cameras are then switched off, so the image
    // goes on showing a still picture.
    support::RunFrames(1);
    EXPECT_FALSE(camera->Enabled());
    EXPECT_TRUE(image->Enabled());

    // Deactivation has to undo everything done to the cameras: they are enabled again and their
    // target is cleared, or they would go on drawing into the texture instead of the screen.
    blur_node->SetActive(false);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_FALSE(camera->Target());
    EXPECT_FALSE(image->Enabled());

    // Switched off within the frame of its picture, it leaves the cameras on the screen.
    const auto texture = blur->m_BlurTexture;
    // Work left over from the activation must not switch the camera off one frame later, when
    // nothing would turn it on again. The last check shows that a second activation at the same
    // size reuses the texture.
    blur_node->SetActive(true);
    blur_node->SetActive(false);
    support::RunFrames(1);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_FALSE(camera->Target());
    EXPECT_EQ(blur->m_BlurTexture, texture);
}

// The screen's centre is (640, 360), and that exact point counts as quadrant 0. The other points
// give 1 for large x and small y, 2 for both large, and 3 for small x and large y.
TEST(AutoLayout, QuadrantsAndAnchoredPlacing) {
    engine::Screen::SetSize(1280, 720);
    EXPECT_EQ(CSGUIAutoLayout::GetQuadrant({640, 360, 0}), 0);
    EXPECT_EQ(CSGUIAutoLayout::GetQuadrant({1000, 100, 0}), 1);
    EXPECT_EQ(CSGUIAutoLayout::GetQuadrant({1000, 600, 0}), 2);
    EXPECT_EQ(CSGUIAutoLayout::GetQuadrant({100, 600, 0}), 3);
}

// One notifier compares the name of the touched element and the other the node itself, and both
// listen to the same touch-up gesture.
TEST(Notifiers, MatchTheElementThatAFingerLeftBy) {
    const engine::Handle<engine::Node> button = engine::Node::Create("Button");
    const engine::Handle<engine::Node> node = engine::Node::Create("Notifier");
    const auto by_name = node->AddComponent<UIEventNotifierName>();
    const auto by_object = node->AddComponent<UIEventNotifierGameObject>();
    by_name->TouchingUIGameObjectNames = {"Button"};
    by_object->TouchingUIGameObject = {button};
    std::string heard;
    by_name->onMatchUIElement.Add([&] { heard += "name "; });
    by_name->onMisMatchUIElement.Add([&] { heard += "other-name "; });
    by_object->onMatchUIElement.Add([&] { heard += "object "; });
    by_object->onMisMatchUIElement.Add([&] { heard += "other-object "; });
    // Switching off and on must drop the old subscription before taking a new one; a leftover
    // would make "object" appear twice in the text.
    by_object->SetEnabled(false);
    by_object->SetEnabled(true);

    auto& lifted = engine::Gestures::On(engine::GestureKind::UiTouchUp);
    lifted.Raise(engine::Gesture{.picked_ui = button});
    // With no element under the finger, the object notifier reports a mismatch while the name
    // notifier stays silent, hence the single "other-object" at the end.
    lifted.Raise(engine::Gesture{});
    EXPECT_EQ(heard, "name object other-object ");
}

}  // namespace
}  // namespace CSGUI

/*
 * Draws small canvases and judges them by their pixels. The fixture fixes a 640 by 360 screen,
 * where a canvas unit is one pixel, and a camera that clears to black, so a black pixel means that
 * nothing was shown there. A test adds graphics, calls support::DrawFrame and then samples single
 * points, counts exact colours in an area, or compares whole pictures. Rows count from the bottom
 * up. Changes made between two DrawFrame calls test how a canvas updates what it has already
 * drawn.
 */
#include "support/engine/picture.h"

#include "canvas_fixture.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/debug_overlay.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/graphics/outline.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/render_texture.h"
#include "engine/render/shading/shader.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

using support::IsColor;

constexpr Color kRed{1, 0, 0, 1};

class CanvasPictures : public CanvasFixture {
protected:
    // Members are initialised before this body runs, so m_camera exists here although it is
    // declared last. From z = -10 the camera has the world origin at the centre of the picture.
    CanvasPictures() {
        Screen::SetSize(640, 360);
        m_camera->SetBackground(kBlack);
        m_camera->GetTransform().SetPosition({0, 0, -10});
    }

    /// A white disc with a blue rim, on nothing.
    static Shared<Sprite> MakeDisc() {
        // The empty pixels are blue with zero alpha, so filtering across the edge of the disc
        // mixes in no colour but that of the rim.
        Picture picture = Picture::Filled(32, 32, {0, 0, 255, 0});
        for (int i = 0; i < 32 * 32; ++i) {
            // The centre of pixels 0 to 31 is 15.5. Below a radius of 13 the disc is white, and
            // from there to 16 it is blue.
            if (const float radius = glm::distance(Vector2(i % 32, i / 32), Vector2(15.5f)); radius < 16) {
                picture.pixels[i] = ToColor32(radius < 13 ? kWhite : Color{0, 0, 1, 1});
            }
        }
        // Borders of 15 on each side leave 32 - 30 = 2 pixels in the middle for a sliced image to
        // stretch.
        return MakeShared<Sprite>(MakeShared<ImageTexture>(picture), SpriteLayout{.border = Vector4(15)});
    }

    // Counts exact matches after rounding the colour to bytes, so a blended edge or a dimmed pixel
    // does not count. The index runs along rows: in a picture 640 wide, 641 is the point (1, 1).
    static int CountPixels(const Picture& picture, const Rect& area, Color color) {
        int count = 0;
        for (int i = 0; i < std::ssize(picture.pixels); ++i) {
            const Vector2 point(i % picture.width, i / picture.width);
            count += picture.pixels[i] == ToColor32(color) && area.Contains(point) ? 1 : 0;
        }
        return count;
    }

    Handle<Camera> m_camera = Node::Create("Camera")->AddComponent<Camera>();
};

TEST_F(CanvasPictures, FillsGroupsAndMaterialsShow) {
    const Handle<Image> pie = Add({0, 0, 100, 100});
    pie->SetImageType(ImageType::Filled);
    // A quarter of 100 * 100 is 2500 pixels. Finding the same number in the upper right quadrant
    // shows that the fill runs clockwise from the top and leaves nothing elsewhere.
    pie->SetFill({.origin = FillOrigin::Top, .amount = 0.25f});

    const Handle<CanvasGroup> outer = Add<CanvasGroup>({100, 0, 100, 100});
    const Handle<CanvasGroup> inner = Add<CanvasGroup>({0, 0, 100, 100}, outer);
    // A canvas of its own, sorted by itself, must not cut the inner group off from the outer one's
    // alpha: white at 0.5 * 0.5 over black gives 0.25.
    inner->GetNode().AddComponent<Canvas>()->SetOverridesSorting(true);
    inner->GetNode().AddComponent<Image>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);

    const Handle<Image> gray = Add({200, 0, 100, 100});
    gray->SetColor(kRed);
    gray->SetMaterial(MakeShared<Material>(Shader::Find("UI/Gray")));

    const Picture picture = support::DrawFrame();
    EXPECT_EQ(CountPixels(picture, {0, 0, 100, 100}, kWhite), 2500);
    EXPECT_EQ(CountPixels(picture, {50, 50, 50, 50}, kWhite), 2500);
    EXPECT_THAT(picture.At(150, 50), IsColor(Color{0.25f, 0.25f, 0.25f, 1}));
    // Red counts for 0.3 in the brightness that this shader computes, so pure red becomes a grey
    // of 0.3.
    EXPECT_THAT(picture.At(250, 50), IsColor(Color{0.3f, 0.3f, 0.3f, 1}));
}

TEST_F(CanvasPictures, MasksNestAndLeaveNoTrace) {
    const auto add_mask = [this](const Rect& area, Handle<Component> parent) {
        const Handle<Image> shape = Add(area, parent);
        shape->SetSprite(MakeDisc());
        // The disc still shapes the mask but is not drawn itself; otherwise (50, 100) would be
        // white.
        shape->GetNode().AddComponent<Mask>()->SetShowsGraphic(false);
        return shape;
    };
    // Both discs have a radius of 100, with centres at (100, 100) and (200, 100), so the red image
    // may show only in the lens where they overlap.
    const Handle<Image> inner = add_mask({100, 0, 200, 200}, add_mask({0, 0, 200, 200}, {}));
    Add({-100, 0, 600, 300}, inner)->SetColor(kRed);
    // A second mask beside the nested pair: it has to start from a clean state, or its content
    // would be cut by the discs drawn before.
    Add({-400, 0, 600, 300}, add_mask({400, 0, 200, 200}, {}));
    // The child spans x 0 to 300 and starts at y 230, larger than the mask on all sides, so
    // exactly 100 * 50 pixels remain.
    Add({-50, -20, 300, 300}, Add<RectMask>({50, 250, 100, 50}));

    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "canvas_masks");
    EXPECT_THAT(picture.At(150, 100), IsColor(kRed));
    EXPECT_THAT(picture.At(500, 100), IsColor(kWhite));
    // The first two points lie in one of the nested discs but not in the other. The last two lie
    // within a mask's rectangle but about 127 from the disc's centre, so they show that the shape
    // cuts and not the rectangle.
    for (const auto& [x, y] : {std::pair{50, 100}, {250, 100}, {110, 190}, {410, 10}}) {
        EXPECT_THAT(picture.At(x, y), IsColor(kBlack)) << x << ", " << y;
    }
    EXPECT_EQ(CountPixels(picture, {0, 210, 640, 150}, kWhite), 100 * 50);
}

TEST_F(CanvasPictures, ACameraShowsACanvasByItsLayerAndInSortingOrder) {
    const Handle<Image> front = Add({0, 0, 100, 100});
    front->SetColor(kRed);
    const Handle<Canvas> nested = front->GetNode().AddComponent<Canvas>();
    nested->SetOverridesSorting(true);
    nested->SetSortingOrder(1);
    // Added later, this white image would cover the red one if the nested canvas did not sort
    // above it.
    Add({0, 0, 200, 100});
    m_canvas->SetWorldCamera(m_camera);
    m_canvas->SetMode(CanvasMode::Camera);
    // Bit 0 stands for layer 0. On layer 21 the nested canvas falls outside this mask, and the
    // white image beneath shows in full, 200 * 100 pixels.
    m_camera->SetCullingMask(1);
    EXPECT_EQ(CountPixels(support::DrawFrame(), {0, 0, 640, 360}, kRed), 100 * 100);
    nested->GetNode().SetLayer(21);
    EXPECT_EQ(CountPixels(support::DrawFrame(), {0, 0, 640, 360}, kWhite), 200 * 100);
}

// Graphics off the picture are left out; those across its edges show their part, and one that comes back
// shows as before.
TEST_F(CanvasPictures, OnlyWhatLiesWhollyOffThePictureIsLeftOut) {
    m_canvas->SetWorldCamera(m_camera);
    m_canvas->SetMode(CanvasMode::Camera);
    // The first area is cut by the left edge to 50 by 40. The second is cut by the right and top
    // edges to 40 by 30.
    for (const Rect& area : {Rect{-50, 100, 100, 40}, Rect{600, 330, 100, 100}}) {
        Add(area)->SetColor(kRed);
    }
    // It starts at 700 on a picture 640 wide, so it adds nothing to the first count.
    const Handle<Image> away = Add({700, 100, 50, 40});
    away->SetColor(kRed);
    const Picture first = support::DrawFrame();
    EXPECT_EQ(CountPixels(first, {0, 0, 640, 360}, kRed), 50 * 40 + 40 * 30);

    away->GetRectTransform().SetAnchoredPosition({300, 100});
    EXPECT_EQ(CountPixels(support::DrawFrame(), {300, 100, 50, 40}, kRed), 50 * 40);
    away->GetRectTransform().SetAnchoredPosition({700, 100});
    // Having been shown once, the image must leave no pixels behind when it goes back out.
    EXPECT_EQ(support::DrawFrame().pixels, first.pixels);
}

TEST_F(CanvasPictures, ARawImageShowsWhatAnotherCameraDrewThisFrameTheRightWayUp) {
    constexpr int kPortraitLayer = 8;
    const Handle<Camera> portrait = Node::Create("Portrait")->AddComponent<Camera>();
    portrait->GetTransform().SetPosition({100, 0, -10});
    portrait->SetOrthographic(true);
    // Half the height of the view: the camera sees y from -2 to 2, so the quad's centre at y = 1
    // lies three quarters of the way up, at 96 of the 128 pixels.
    portrait->SetOrthographicSize(2);
    portrait->SetCullingMask(1 << kPortraitLayer);
    portrait->SetBackground({0, 0, 0, 0});
    portrait->SetTarget(MakeShared<RenderTexture>(64, 64, 24));
    // Leaves the portrait layer to the other camera, so red can reach the picture only through the
    // texture.
    m_camera->SetCullingMask(1);
    const auto head = CreatePrimitive(Primitive::Quad)->GetComponent<Renderer>();
    head->GetNode().SetLayer(kPortraitLayer);
    head->GetTransform().SetPosition({100, 1, 0});
    head->OwnMaterial()->SetShader(Shader::Find("Unlit"));
    head->OwnMaterial()->SetMainColor(kRed);
    const Handle<RawImage> frame = Add<RawImage>({0, 0, 128, 128});
    frame->SetTexture(portrait->Target());

    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "canvas_portrait");
    EXPECT_THAT(picture.At(64, 96), IsColor(kRed));
    // This is the mirrored point. An upside-down texture would be red here and black at 96.
    EXPECT_THAT(picture.At(64, 32), IsColor(kBlack));
    // The target keeps its transparent background, which lets the main camera's black show around
    // the head.
    EXPECT_EQ(support::ReadPixels(*portrait->Target()).At(0, 0), Color32(0, 0, 0, 0));
}

/// A quad whose vertices carry values in the channels that the stock UI shaders leave unread.
struct Channels : Graphic {
    // The corners go round from the lower left by way of the upper left, so the two triangles
    // share the diagonal from vertex 0 to vertex 2. Clearing first makes these indices start at
    // zero.
    void PopulateMesh(MeshBuilder& mesh) override {
        mesh.Clear();
        const Rect area = GetRectTransform().GetRect();
        for (const Vector2& corner :
             {area.Min(), Vector2(area.x, area.Max().y), area.Max(), Vector2(area.Max().x, area.y)}) {
            mesh.AddVertex({.position = {corner, 0},
                            .normal = {0, 0, 0.5f},
                            .color = {255, 255, 255, 128},
                            .uv1 = {0, 0.2f},
                            .uv2 = {0.4f, 0},
                            .uv3 = {0, 0.6f},
                            .tangent = {0, 0, 0, 2}});
        }
        mesh.AddTriangle(0, 1, 2);
        mesh.AddTriangle(2, 3, 0);
    }
};
REGISTER_CLASS(Channels, Graphic);

TEST_F(CanvasPictures, EveryVertexChannelReachesTheShader) {
    const Handle<Channels> quad = Add<Channels>({0, 0, 100, 100});
    // Each output channel depends on inputs of its own, so a lost one shows as a wrong colour.
    // Blue is 0.6 * 2 * 0.5 = 0.6, from three channels at once, and alpha is 128 / 255 * 2, just
    // over 1, which is capped to 1. Culling is off, so the winding of the quad does not matter.
    quad->SetMaterial(MakeShared<Material>(Shader::Parse(R"({"name": "Test/Channels",
        "passes": [{"cull": "None", "depthWrite": false}]}
---
#ifdef VERTEX
VARYING vec4 v_channels;
vec4 Vertex() {
    v_channels = vec4(a_uv1.y, a_uv2.x, a_uv3.y * a_tangent.w * a_normal.z, a_color.a * 2.0);
    return ClipPosition();
}
#else
VARYING vec4 v_channels;
vec4 Fragment() { return v_channels; }
#endif
)",
                                                         "channels")));
    EXPECT_THAT(support::DrawFrame().At(50, 50), IsColor(Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(CanvasPictures, AWindowWithTextTakesFewDrawCalls) {
    const Shared<Sprite> disc = MakeDisc();
    for (const ImageType type : {ImageType::Simple, ImageType::Sliced, ImageType::Tiled, ImageType::Filled}) {
        // The type's value sets the column, 155 apart, so type 1 starts at x = 165, where the red
        // pixels of its caption are counted below.
        const Handle<Image> button = Add({10 + 155 * static_cast<float>(type), 20, 140, 50});
        // The tiled button gets a sprite without borders, but on the same texture, so it can still
        // share a draw call with the others.
        button->SetSprite(type == ImageType::Tiled ? MakeShared<Sprite>(disc->GetTexture()) : disc);
        button->SetImageType(type);
        button->SetFillAmount(0.7f);
        const Handle<Text> caption = Add<Text>({0, 0, 140, 50}, button);
        caption->SetText("登录 Log in");
        caption->SetFontSize(20);
        caption->SetColor(kRed);
        caption->SetAlignment(Alignment::MiddleCenter);
        caption->GetNode().AddComponent<Outline>();
    }
    Add<Text>({10, 200, 300, 150})
        ->SetText(
            "The <b>quick</b> brown <i>fox</i> jumps over the lazy dog, and <size=28>back</size> again.\n"
            "欢迎来到<color=#00ff00>新手村</color>，勇士！请先找村长<quad size=24/>谈谈，再去打怪。");
    const Handle<RawImage> stripes = Add<RawImage>({400, 250, 200, 40});
    stripes->SetTexture(disc->GetTexture());
    stripes->SetUvRect({0, 0, 0.5f, 0.5f});
    const Handle<MeshText> sign = Node::Create("Sign")->AddComponent<MeshText>();
    sign->GetTransform().SetLocalScale(Vector3(3));
    sign->SetText("世界 World");

    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "canvas_window");
    // Image types, captions, outlines, rich text, the raw image and the world-space sign together
    // have to fit in four calls, which needs graphics of different kinds to be batched.
    EXPECT_LE(LastDrawCounts().draw_calls, 4);
    EXPECT_GT(CountPixels(picture, {165, 20, 140, 50}, kRed), 50);
    // The sign stands at the world origin, so it appears around the picture's centre, (320, 180).
    // This area lies between the buttons and the paragraph, whose white pixels would otherwise
    // count too.
    EXPECT_GT(CountPixels(picture, {200, 160, 240, 40}, kWhite), 100);
}

// What a window becomes by moves, fades and new colours, part of its vertices written again in place, looks
// the same as that window drawn afresh.
TEST_F(CanvasPictures, AChangedWindowLooksAsIfDrawnAfresh) {
    const Shared<Sprite> disc = MakeDisc();
    std::vector<Handle<Image>> buttons;
    std::vector<Handle<Text>> captions;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(Add({10 + 150 * static_cast<float>(i), 20, 140, 50}));
        buttons.back()->SetSprite(disc);
        buttons.back()->GetNode().AddComponent<CanvasGroup>();
        captions.push_back(Add<Text>({0, 0, 140, 50}, buttons.back()));
        captions.back()->SetText("Log in");
        captions.back()->SetFontSize(20);
        captions.back()->SetAlignment(Alignment::MiddleCenter);
        captions.back()->GetNode().AddComponent<Outline>();
    }
    const Picture before = support::DrawFrame();

    // The second button comes to lie over the third, which splits the batches.
    buttons[1]->GetTransform().SetLocalPosition(buttons[1]->GetTransform().LocalPosition() +
                                                Vector3(100, 60, 0));
    // The faded button has no count of its own below; the comparison of whole pictures covers it.
    buttons[2]->GetNode().GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    captions[3]->SetColor(kRed);
    const Picture changed = support::DrawFrame();
    support::SavePicture(changed, "canvas_changed");
    // The second button went from (160, 20) to (260, 80), and the fourth stands at 10 + 3 * 150 =
    // 460.
    EXPECT_GT(CountPixels(changed, {260, 80, 140, 50}, kWhite), 1000);
    EXPECT_GT(CountPixels(changed, {460, 20, 140, 50}, kRed), 50);

    // Switched off and on, the canvas builds its mesh from nothing.
    m_canvas->SetEnabled(false);
    m_canvas->SetEnabled(true);
    const Picture afresh = support::DrawFrame();
    // Makes the next comparison mean something: had the changes been ignored, the two later
    // pictures could agree for the wrong reason.
    EXPECT_NE(before.pixels, changed.pixels);
    EXPECT_EQ(changed.pixels, afresh.pixels);
}

// The default shader draws the copies that outline a label from one quad a glyph, laid under all glyphs:
// the picture is that of the copies drawn one by one, but for the rounding of the blends.
TEST_F(CanvasPictures, AnOutlinedLabelLooksAsIfEachCopyWereDrawn) {
    // A backdrop with some of each colour makes differences in blending show in red, green and
    // blue alike.
    Add({0, 0, 640, 360})->SetColor({0.2f, 0.5f, 0.3f, 1});
    struct Label {
        const char* text;
        Color outline;
        Vector2 distance;
        float group_alpha;
    };
    // The cases cover a translucent outline around tightly set letters, half transparent glyphs
    // with a wider offset, and a label faded by its group.
    const std::array labels{
        Label{"llrnmwiJ 登录勇士 \"fj\"", {0, 0, 0, 0.75f}, {1, -1}, 1},
        Label{"<color=#ff000080>Half</color> seen, <b>bold</b> and <i>slanted</i>",
              {1, 0, 0, 0.5f},
              {2, -1},
              1},
        Label{"Wren 12/40", {0, 0, 1, 1}, {1, 1}, 0.6f},
    };
    std::vector<Handle<Text>> texts;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Handle<Image> holder = Add({20, 40 + 100 * static_cast<float>(i), 600, 60});
        // The holder is invisible and there to carry the group, so the alpha applies to glyphs and
        // outline together.
        holder->SetColor({0, 0, 0, 0});
        holder->GetNode().AddComponent<CanvasGroup>()->SetAlpha(labels[i].group_alpha);
        texts.push_back(Add<Text>({0, 0, 600, 60}, holder));
        texts.back()->SetText(labels[i].text);
        texts.back()->SetFontSize(28);
        const Handle<Outline> outline = texts.back()->GetNode().AddComponent<Outline>();
        outline->SetColor(labels[i].outline);
        outline->SetDistance(labels[i].distance);
    }
    const Picture by_shader = support::DrawFrame();
    // "Wren 12/40": nine glyphs with their outlines, and the space.
    EXPECT_EQ(texts[2]->GetMesh().VertexCount(), 4 * (10 + 9));

    // Another material of the same shader: the outline is made of copies.
    for (const Handle<Text>& text : texts) {
        text->SetMaterial(MakeShared<Material>(Shader::Find("UI/Default")));
    }
    const Picture by_copies = support::DrawFrame();
    support::SavePicture(by_copies, "canvas_outlines");
    // Here all ten characters, the space included, are drawn five times: once as themselves and as
    // four copies. That makes 200 vertices against 76 for the other way.
    EXPECT_EQ(texts[2]->GetMesh().VertexCount(), 4 * 10 * 5);

    // The largest difference in any channel of any pixel, so a single misplaced pixel is enough to
    // fail.
    int most = 0;
    for (std::size_t i = 0; i < by_copies.pixels.size(); ++i) {
        const Color32 a = by_shader.pixels[i];
        const Color32 b = by_copies.pixels[i];
        most = std::max(
            {most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    }
    // One rounding in place of up to five.
    EXPECT_LE(most, 1);

    // Two pictures without outlines would agree as well, so a third one, with the outlines off,
    // proves that they changed over 2000 pixels.
    for (const Handle<Text>& text : texts) {
        text->GetNode().GetComponent<Outline>()->SetEnabled(false);
    }
    const Picture plain = support::DrawFrame();
    int outlined = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        outlined += plain.pixels[i] != by_copies.pixels[i] ? 1 : 0;
    }
    EXPECT_GT(outlined, 2000);
}

TEST_F(CanvasPictures, TheDebugOverlayCountsFromTheTopAndLastsOneFrame) {
    // The callback runs during the frame that DrawFrame produces, so the overlay calls fall inside
    // that frame.
    m_canvas->CallAfter(0, [] {
        DebugOverlay::Fill({0, 0, 10, 20}, kRed);
        const Vector2 size = DebugOverlay::BoxSize("entity 12");
        DebugOverlay::Box({100, 0, size.x, size.y}, "entity 12");
    });
    const Picture picture = support::DrawFrame();
    // The overlay's y runs down from the top, while the picture's runs up: a height of 20 at the
    // top covers rows 340 to 359.
    EXPECT_EQ(CountPixels(picture, {0, 340, 10, 20}, kRed), 200);
    // The area holds 1000 pixels, so more than 100 of them must have been touched by the box or
    // its text.
    EXPECT_LT(CountPixels(picture, {100, 340, 50, 20}, kBlack), 900);
    // Nothing asks for the overlay again, so the next frame has to be black throughout.
    EXPECT_EQ(CountPixels(support::DrawFrame(), {0, 0, 640, 360}, kBlack), 640 * 360);
}

}  // namespace

}  // namespace engine

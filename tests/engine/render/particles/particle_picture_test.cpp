/*
 * Draws small scenes with particle effects and reads single pixels of the picture, so a mistake in
 * blending, placing or draw order shows as a wrong colour. The first fixture sets up the camera
 * and the random seed and can load an effect from a bundle; the second adds a canvas window whose
 * panel, effect and widget overlap in known columns. Tests change the tree, the sorting orders,
 * the masks or the switches, draw a frame and read those columns again. The expected colours rest
 * on sibling order and on pixel places worked out by hand, so the sizes of screen, effect and
 * widgets must change together.
 */
#include "app/allocation_counter.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/meshes/trail_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/shader.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/display.h"
#include "engine/render/view/frame_drawing.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/picture.h"
#include "support/engine/rect_child.h"

namespace engine {
namespace {

using support::IsColor;

constexpr Color kRed{1, 0, 0};

constexpr int kSide = 256;
/// The camera shows four units from bottom to top.
constexpr int kPixelsPerUnit = kSide / 4;

/// A soft white dot on nothing.
std::string DotPicture() {
    constexpr int kDot = 32;
    Picture picture = Picture::Filled(kDot, kDot, {255, 255, 255, 0});
    constexpr float kHalf = kDot / 2.0f;
    for (int i = 0; i < kDot * kDot; ++i) {
        const int row = i / kDot;
        const Vector2 pixel(static_cast<float>(i % kDot), static_cast<float>(row));
        const float reach = glm::distance(pixel, Vector2(kHalf - 0.5f)) / kHalf;
        // The middle of 32 pixels counted from 0 is 15.5, hence the half pixel above. Pixel (0,
        // 15) has a reach of 0.97 and an alpha of 15; at a corner the reach is 1.37 and the sum
        // would be about -224, which no unsigned byte can hold, so it is held at 0.
        picture.pixels[i].a = static_cast<std::uint8_t>(255 * std::max(0.0f, 1 - reach * reach));
    }
    return std::string(AsText(picture.ToPng()));
}

/// A burst of sparks from a ball, and above it one half-clear red square, which shows which way is up.
constexpr const char* kEffect = R"({
    "name": "Burst",
    "components": [{"type": "ParticleSystem", "material": "spark",
        "main": {"duration": 1, "loop": false, "startLifetime": 3, "startSpeed": [0.2, 0.6], "startSize": [0.2, 0.5],
                 "startColor": "#ff903070"},
        "shape": {"shape": "Sphere", "radius": 1.2},
        "colorOverLifetime": {"start": "#ffffff", "end": "#ff404000"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 150}]}}],
    "children": [{"name": "Marker", "position": [0, 1.5, 0],
        "components": [{"type": "ParticleSystem", "material": "marker",
            "main": {"startSpeed": 0, "startLifetime": 10, "startSize": 0.5, "startColor": "#ff000080"},
            "shape": {"radius": 0}, "emission": {"rateOverTime": 0, "bursts": [{"count": 1}]}}]}]
})";

// Seeds the random numbers so that the sparks fall alike in each run, and looks along +z without
// perspective, so that a world position turns into a pixel by a scale and a shift. The black
// background is what a pixel shows where nothing was drawn.
class ParticlePictures : public testing::Test {
protected:
    ParticlePictures() {
        Random::Seed(3);
        Screen::SetSize(kSide, kSide);
        m_camera->GetTransform().SetPosition({0, 0, -10});
        m_camera->SetOrthographic(true);
        m_camera->SetOrthographicSize(2);
        m_camera->SetBackground(kBlack);
    }

    // The template names its materials, and the material its texture, by the entry's name without
    // the extension, so an entry renamed here must be renamed where it is used. Both systems of
    // the clone start by themselves.
    static Handle<Node> PlayEffect() {
        const auto bundle = support::MakeBundle({
            {"burst.template", kEffect},
            {"dot.png", DotPicture()},
            {"spark.material", R"({"shader": "Custom/Effects/Additive", "textures": {"_MainTex": "dot"}})"},
            {"marker.material", R"({"shader": "Sprite"})"},
        });
        return Clone(bundle->Load<Template>("burst")->Root());
    }

    // World (0, 1.5) gives column 128 and row 128 + 96 = 224; rows count upward. It holds only for
    // the fixture's camera, at x = y = 0 with an orthographic size of 2.
    static Color32 PixelAt(const Picture& picture, Vector2 world) {
        return picture.At(kSide / 2 + static_cast<int>(world.x * kPixelsPerUnit),
                          kSide / 2 + static_cast<int>(world.y * kPixelsPerUnit));
    }

    Handle<Camera> m_camera = Node::Create("Camera")->AddComponent<Camera>();
};

// At birth the sparks lie up to 1.2 units from the middle and reach at most 0.25 further, 1.45 in
// all. The points read 1.5 above and below are just clear of them, so the sparks do not tint the
// marker's colour; a longer run before the picture would let them drift in.
TEST_F(ParticlePictures, ABurstShowsOverTheSceneUprightAndBlended) {
    const auto ground = CreatePrimitive(Primitive::Quad)->GetComponent<Renderer>();
    ground->GetTransform().SetLocalPose({0, 0, 2}, {}, Vector3(10));
    ground->OwnMaterial()->SetShader(Shader::Find("Unlit"));
    ground->OwnMaterial()->SetMainColor({0, 0, 1});
    PlayEffect();
    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "particles");

    // Half of the red marker over the blue ground, above the burst and not below it.
    EXPECT_THAT(PixelAt(picture, {0, 1.5f}), IsColor(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(PixelAt(picture, {0, -1.5f}), IsColor(Color{0, 0, 1}));
    // Sparks add to the blue near the middle, and leave the corners alone.
    int lit = 0;
    // Samples 31 by 31 points, 961 in all, within 30 pixels of the middle each way. The ground has
    // no red, so red here comes from sparks, and the low bar of 50 points leaves room for a
    // different spread.
    for (int x = -30; x <= 30; x += 2) {
        for (int y = -30; y <= 30; y += 2) {
            lit += picture.At(kSide / 2 + x, kSide / 2 + y).r > 40 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50);
    EXPECT_THAT(picture.At(4, 4), IsColor(Color{0, 0, 1}));
}

// The effect is no child of the canvas, so the sorting orders alone decide. At 1 the half-clear
// red lies over the white image and leaves half of its green and blue; at -1 the image covers it.
TEST_F(ParticlePictures, AnEffectInTheUiDrawsByItsSortingOrder) {
    const auto canvas = Node::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetWorldCamera(m_camera);
    canvas->SetMode(CanvasMode::Camera);
    support::AddRectChild(&canvas->GetNode(), {0, 0, kSide, kSide})->GetNode().AddComponent<Image>();
    const Handle<Node> effect = PlayEffect();
    const auto marker = effect->FindChild("Marker")->GetComponent<ParticleSystem>();

    marker->SetSortingOrder(1);
    EXPECT_THAT(PixelAt(support::DrawFrame(), {0, 1.5f}), IsColor(Color{1, 0.5f, 0.5f}));
    marker->SetSortingOrder(-1);
    EXPECT_THAT(PixelAt(support::DrawFrame(), {0, 1.5f}), IsColor(kWhite));
}

/// A window across the screen with a blue panel on its left half, a red square effect over the middle and a
/// green widget on its right half, in that order: the effect shows over the panel and under the widget.
class WindowWithAnEffect : public ParticlePictures {
protected:
    static constexpr float kHalf = kSide / 2.0f;

    // Siblings draw in the order they are added here: panel 0, effect 1, widget 2, and tests below
    // put the effect back by that index of 1. The panel fills columns 0 to 128, the widget 128 to
    // 256, and the effect, 96 wide around 128, columns 80 to 176.
    WindowWithAnEffect() {
        m_canvas->SetWorldCamera(m_camera);
        m_canvas->SetMode(CanvasMode::Camera);
        m_window = support::AddRectChild(&m_canvas->GetNode(), {0, 0, kSide, kSide}, "Window")->GetNode();
        support::AddRectChild(m_window, {0, 0, kHalf, kSide})
            ->GetNode()
            .AddComponent<Image>()
            ->SetColor({0, 0, 1});
        m_effect = AddSquareEffect(m_window, {kHalf, kHalf, 0});
        m_widget = support::AddRectChild(m_window, {kHalf, 0, kHalf, kSide})->GetNode();
        m_widget->AddComponent<Image>()->SetColor({0, 1, 0});
    }

    /// One particle 96 units wide that stays where it is born.
    static Handle<ParticleSystem> AddSquareEffect(Handle<Node> parent, Vector3 position, Color color = kRed) {
        const Handle<Node> node = Node::Create("Effect", parent);
        node->GetTransform().SetLocalPosition(position);
        return AddSquareEffectTo(node, color);
    }

    /// Bursts at the node's place.
    static Handle<ParticleSystem> AddSquareEffectTo(Handle<Node> node, Color color = kRed) {
        // Off during the setup, because a system plays as soon as its node is active unless told
        // not to. Switching the node on starts the clock at 0, and the burst then comes out with
        // these settings.
        node->SetActive(false);
        const auto effect = node->AddComponent<ParticleSystem>();
        // The pairs are ranges, and equal ends leave nothing to chance. The life of 100 seconds
        // outlasts the frames of a test.
        effect->Main().start_speed = {0, 0};
        effect->Main().start_size = {96, 96};
        effect->Main().start_lifetime = {100, 100};
        effect->Main().start_color = color;
        effect->Emission().rate_over_time = 0;
        effect->Emission().bursts = {{.time = 0, .count = 1}};
        effect->Shape().radius = 0;
        effect->SetSharedMaterial(MakeShared<Material>(Shader::Find("Sprite")));
        node->SetActive(true);
        return effect;
    }

    /// Over the panel, then over the widget.
    static std::pair<Color32, Color32> EffectEdges(const Picture& picture) {
        // Columns 100 and 156 lie 28 pixels to either side of the edge between panel and widget,
        // both inside the effect. Column 40, which some tests read as well, is panel alone.
        return {picture.At(100, 128), picture.At(156, 128)};
    }

    Handle<Canvas> m_canvas = Node::Create("Canvas")->AddComponent<Canvas>();
    Handle<Node> m_window;
    Handle<ParticleSystem> m_effect;
    Handle<Node> m_widget;
};

TEST_F(WindowWithAnEffect, TheEffectDrawsBetweenTheWidgetsBeforeAndAfterIt) {
    const auto elsewhere = CreatePrimitive(Primitive::Quad)->GetComponent<Renderer>();
    // Far outside the two units that the camera shows to each side, so it adds nothing to the
    // three draw calls below. It stands for a renderer outside the canvas that comes and goes.
    elsewhere->GetTransform().SetPosition({100, 0, 0});
    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "window_effect");
    EXPECT_THAT(EffectEdges(picture).first, IsColor(kRed));
    EXPECT_THAT(EffectEdges(picture).second, IsColor(Color{0, 1, 0}));
    EXPECT_THAT(picture.At(40, 128), IsColor(Color{0, 0, 1}));
    // The panel and the widget would share a draw call but for the effect between them.
    EXPECT_EQ(LastDrawCounts().draw_calls, 3);

    // The frame drawn while the thing is off lets whatever is kept between frames drop it, so the
    // next picture shows whether it is taken up again in its old place.
    const auto toggle = [](auto set_on) {
        set_on(false);
        support::DrawFrame();
        set_on(true);
    };
    toggle([&](bool on) { m_window->SetActive(on); });
    toggle([&](bool on) { elsewhere->SetEnabled(on); });
    toggle([&](bool on) { m_canvas->SetEnabled(on); });
    toggle([&](bool on) { m_effect->SetEnabled(on); });
    const Picture again = support::DrawFrame();
    EXPECT_THAT(EffectEdges(again).first, IsColor(kRed));
    EXPECT_THAT(EffectEdges(again).second, IsColor(Color{0, 1, 0}));

    // A child draws after its parent's own graphic, so the effect now covers the widget. The move
    // must keep its place on the screen: with its local 128 kept instead, it would centre on
    // column 256, begin at 208 and miss column 156.
    m_effect->GetNode().SetParent(m_widget);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).second, IsColor(kRed));
}

TEST_F(WindowWithAnEffect, EffectsSideBySideKeepTheOrderOfTheTreeAndTheFirstGoesUnderAll) {
    constexpr Color kYellow{1, 1, 0};
    const auto second = AddSquareEffect(m_window, {kHalf, kHalf, 0}, kYellow);
    // From last place, over the widget, to index 2: the order is now panel, red, yellow, widget,
    // with a draw call for each.
    second->GetNode().SetSiblingIndex(m_effect->GetNode().SiblingIndex() + 1);
    EXPECT_THAT(EffectEdges(support::DrawFrame()), testing::Pair(IsColor(kYellow), IsColor(Color{0, 1, 0})));
    EXPECT_EQ(LastDrawCounts().draw_calls, 4);

    second->GetNode().SetSiblingIndex(0);
    EXPECT_THAT(EffectEdges(support::DrawFrame()), testing::Pair(IsColor(kRed), IsColor(Color{0, 1, 0})));
}

TEST_F(WindowWithAnEffect, AnEffectBelowANestedCanvasDrawsWithWhateverCanvasSortsIt) {
    const auto own = m_widget->AddComponent<Canvas>();
    m_effect->GetNode().SetParent(m_widget);
    // In the window's place after the widget, and then over the widget in a canvas under the window.
    EXPECT_THAT(EffectEdges(support::DrawFrame()), testing::Pair(IsColor(kRed), IsColor(kRed)));
    // The widget's canvas now sorts by itself and, at -1, draws before the window with the effect
    // in it. The panel covers the effect's left part, while nothing in the window lies over its
    // right part.
    own->SetOverridesSorting(true);
    own->SetSortingOrder(-1);
    EXPECT_THAT(EffectEdges(support::DrawFrame()), testing::Pair(IsColor(Color{0, 0, 1}), IsColor(kRed)));
}

TEST_F(WindowWithAnEffect, AnEffectThatComesOrGoesUnnoticedByTheTreeFindsItsPlace) {
    // Enabled again after the window was rebuilt without it.
    m_effect->SetEnabled(false);
    support::DrawFrame();
    Node::Create("Spacer", m_window);
    support::DrawFrame();
    m_effect->SetEnabled(true);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).second, IsColor(Color{0, 1, 0}));

    // From below a plain node in the window to one in a canvas under it: neither canvas hears of it from the
    // tree, and the window must not go on drawing the effect over its panel.
    const Handle<Node> holder = Node::Create("Holder", m_window);
    // Takes the effect's index and pushes the effect one back, so that under the holder the effect
    // still comes after the panel and before the widget.
    holder->SetSiblingIndex(m_effect->GetNode().SiblingIndex());
    m_effect->GetNode().SetParent(holder);
    EXPECT_THAT(EffectEdges(support::DrawFrame()), testing::Pair(IsColor(kRed), IsColor(Color{0, 1, 0})));
    const auto under = Node::Create("Under")->AddComponent<Canvas>();
    under->SetWorldCamera(m_camera);
    under->SetMode(CanvasMode::Camera);
    under->SetSortingOrder(-1);
    const Handle<Node> other_holder = Node::Create("Holder", &under->GetNode());
    support::DrawFrame();
    m_effect->GetNode().SetParent(other_holder);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).first, IsColor(Color{0, 0, 1}));
}

TEST_F(WindowWithAnEffect, AHookThatDestroysTheCanvasBeforeItDrawsLeavesTheEffectToTheView) {
    support::DrawFrame();
    const Handle<Canvas> canvas = m_canvas;
    // The captured handle turns false once the canvas is gone, which keeps a later draw from
    // destroying it again. Only the component is destroyed: its node and the effect below live on,
    // so in this same frame the effect still draws while the panel and the widget are missing.
    m_effect->AboutToDraw().Add([canvas](Camera&) {
        if (canvas) {
            DestroyNow(canvas);
        }
    });
    const Picture picture = support::DrawFrame();
    EXPECT_FALSE(canvas);
    EXPECT_THAT(EffectEdges(picture), testing::Pair(IsColor(kRed), IsColor(kRed)));
    EXPECT_THAT(picture.At(40, 128), IsColor(kBlack));
}

TEST_F(WindowWithAnEffect, ACameraThatDoesNotShowTheCanvasSeesTheEffectByItsOwnSorting) {
    constexpr int kUiLayer = 5;
    m_canvas->GetNode().SetLayer(kUiLayer);
    m_canvas->SetSortingOrder(10);
    // Leaves out the layer of the canvas's node only. What counts for this camera is then the
    // effect's own order of 0 against the pane's 5, so the pane covers it.
    m_camera->SetCullingMask(~(1 << kUiLayer));
    // In front of the effect, and sorted after the effect's own order but before the canvas's.
    const auto pane = CreatePrimitive(Primitive::Quad)->GetComponent<Renderer>();
    pane->GetTransform().SetLocalPose(m_effect->GetTransform().Position() - Vector3(0, 0, 1), {},
                                      Vector3(10));
    pane->OwnMaterial()->SetShader(Shader::Find("Sprite"));
    pane->OwnMaterial()->SetMainColor({0, 0, 1});
    pane->SetSortingOrder(5);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).first, IsColor(Color{0, 0, 1}));

    // All layers are shown again, so the effect draws as part of the canvas at 10, over the pane.
    m_camera->SetCullingMask(-1);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).first, IsColor(kRed));
}

TEST_F(WindowWithAnEffect, AFrameThatDrawsItAllocatesNothing) {
    // Uses the engine's DrawFrame, since the one in support returns a Picture, whose memory would
    // be counted. One round runs before the counter is made, so that buffers have reached their
    // size.
    const auto run_and_draw = [] {
        support::RunFrames(1);
        DrawFrame();
    };
    support::DrawFrame();
    run_and_draw();
    const support::AllocationCounter counter;
    run_and_draw();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).first, IsColor(kRed));
}

TEST_F(WindowWithAnEffect, ATrailDrawsBetweenTheWidgetsToo) {
    Time::Simulate();
    m_effect->SetEnabled(false);
    Node& node = m_effect->GetNode();
    const auto trail = node.AddComponent<TrailRenderer>();
    trail->OwnMaterial()->SetShader(Shader::Find("Sprite"));
    trail->SetWidths(0.5f, 0.5f);
    trail->SetColors(kRed, kRed);
    trail->SetTime(10);
    trail->SetMinVertexDistance(0.1f);
    // Thirteen steps of 0.1 seconds make 1.3 seconds, well within the trail's 10, so its first
    // point is still there at the end. With the system itself off, the red can only be the trail,
    // which shares its node and so its place in the tree.
    for (float x = 80; x <= 176; x += 8) {
        node.GetTransform().SetLocalPosition({x, kHalf, 0});
        support::RunFrames(1, 0.1);
    }
    const Picture picture = support::DrawFrame();
    EXPECT_THAT(EffectEdges(picture).first, IsColor(kRed));
    EXPECT_THAT(EffectEdges(picture).second, IsColor(Color{0, 1, 0}));
}

TEST_F(WindowWithAnEffect, TheGroupsAndMasksAboveTheEffectReachIt) {
    const auto group = m_window->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    // Panel and effect are each halved: the panel over black leaves 0.5 blue, and the half-clear
    // red over that leaves 0.5 red and 0.25 blue.
    EXPECT_THAT(EffectEdges(support::DrawFrame()).first, IsColor(Color{0.5f, 0, 0.25f}));
    group->SetAlpha(0);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).first, IsColor(kBlack));
    group->SetAlpha(1);

    const Handle<Node> mask = support::AddRectChild(m_window, {96, 0, 16, kSide}, "Mask")->GetNode();
    mask->AddComponent<Image>();
    mask->AddComponent<Mask>()->SetShowsGraphic(false);
    m_effect->GetNode().SetParent(mask);
    // The mask spans columns 96 to 112 and does not draw its own image. The effect alone would
    // also cover column 88, where the panel now shows through.
    const Picture picture = support::DrawFrame();
    EXPECT_THAT(picture.At(100, 128), IsColor(kRed));
    EXPECT_THAT(picture.At(88, 128), IsColor(Color{0, 0, 1}));
}

TEST_F(WindowWithAnEffect, AnEffectBesideAMaskLiesInsideIt) {
    const Handle<Node> mask = support::AddRectChild(m_window, {96, 0, 16, kSide}, "Mask")->GetNode();
    mask->SetSiblingIndex(m_effect->GetNode().SiblingIndex());
    mask->AddComponent<Image>();
    mask->AddComponent<Mask>()->SetShowsGraphic(false);
    DestroyNow(&m_effect->GetNode());
    // At the mask's pivot, its bottom left corner.
    AddSquareEffectTo(mask);
    // Born at (96, 0), the square would cover columns 48 to 144 and rows up to 48, so row 24 runs
    // through it. Columns 88 and 120 would be red without the mask.
    const Picture picture = support::DrawFrame();
    EXPECT_THAT(picture.At(100, 24), IsColor(kRed));
    EXPECT_THAT(picture.At(88, 24), IsColor(Color{0, 0, 1}));
    EXPECT_THAT(picture.At(120, 24), IsColor(Color{0, 0, 1}));
    EXPECT_THAT(picture.At(136, 24), IsColor(Color{0, 1, 0}));
}

// Switched off, a canvas hides the effects that it draws with its graphics, as it hides those; one that sorts
// on its own is not its to hide.
TEST_F(WindowWithAnEffect, ASwitchedOffCanvasHidesItsEffects) {
    constexpr Color kBlue{0, 0, 1};
    constexpr Color kGreen{0, 1, 0};
    const std::pair<Color, Color> shown{kRed, kGreen};
    const std::pair<Color, Color> hidden{kBlack, kBlack};
    const auto expect_edges = [&](std::pair<Color, Color> expected, const char* what) {
        const auto [over_panel, over_widget] = EffectEdges(support::DrawFrame());
        EXPECT_THAT(over_panel, IsColor(expected.first)) << what;
        EXPECT_THAT(over_widget, IsColor(expected.second)) << what;
    };
    const auto nested = m_window->AddComponent<Canvas>();
    // Four rounds: the outer and the nested canvas are switched off in turn, first with the nested
    // one sorted inside the outer and then with a sorting of its own. Each round ends with the
    // canvas on, so the next starts from the same picture.
    for (const bool overrides : {false, true}) {
        nested->SetOverridesSorting(overrides);
        for (const Handle<Canvas> canvas : {m_canvas, nested}) {
            canvas->SetEnabled(false);
            expect_edges(hidden, overrides ? "off, over a canvas of its own" : "off");
            // Shown or moved while the canvas is off.
            m_effect->SetEnabled(false);
            support::DrawFrame();
            m_effect->SetEnabled(true);
            expect_edges(hidden, "shown again while off");
            m_effect->GetNode().SetParent(m_widget);
            m_effect->GetNode().SetParent(m_window);
            // SetParent puts the effect last, after the widget. Without the index of 1 it would
            // cover the widget once the canvas is on again.
            m_effect->GetNode().SetSiblingIndex(1);
            expect_edges(hidden, "moved while off");
            canvas->SetEnabled(true);
            expect_edges(shown, "on again");
        }
    }

    m_canvas->SetEnabled(false);
    const Handle<Node> elsewhere = Node::Create("Elsewhere");
    m_effect->GetNode().SetParent(elsewhere);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).second, IsColor(kRed)) << "out of the canvas it shows";
    m_effect->GetNode().SetParent(m_window);
    m_effect->GetNode().SetSiblingIndex(1);
    // At order 0 the effect draws as part of its canvas and is hidden with it. An order other than
    // the canvas's makes it sort on its own, so it shows although the canvas is off.
    m_effect->SetSortingOrder(1);
    EXPECT_THAT(EffectEdges(support::DrawFrame()).second, IsColor(kRed)) << "sorting on its own";
    m_canvas->SetEnabled(true);
    m_effect->SetSortingOrder(0);
    EXPECT_THAT(EffectEdges(support::DrawFrame()), testing::Pair(IsColor(kRed), IsColor(kGreen)));
    EXPECT_THAT(support::DrawFrame().At(40, 128), IsColor(kBlue));
}

TEST_F(WindowWithAnEffect, AnEffectWithASortingOfItsOwnSortsWithTheCanvases) {
    constexpr Color kBlue{0, 0, 1};
    constexpr Color kGreen{0, 1, 0};
    const auto own = m_widget->AddComponent<Canvas>();
    struct Case {
        int canvas_order;
        int effect_order;
        /// Of the widget's own canvas, if that overrides sorting.
        std::optional<int> widget_order;
        Color over_panel;
        Color over_widget;
    };
    // An effect order of 0 means its place in the tree, so under a canvas at 30 it still lies
    // between panel and widget. An order equal to the canvas's, 30 and 30, does the same.
    // Otherwise the orders are compared: 31 is over both, 29 under both, and 1 lies between the
    // canvas at 0 and the widget's own at 2.
    for (const Case& test :
         {Case{0, 1, {}, kRed, kRed}, Case{0, -1, {}, kBlue, kGreen}, Case{0, 1, 2, kRed, kGreen},
          Case{0, 0, 2, kRed, kGreen}, Case{0, 3, 2, kRed, kRed}, Case{30, 0, {}, kRed, kGreen},
          Case{30, 30, {}, kRed, kGreen}, Case{30, 31, {}, kRed, kRed}, Case{30, 29, {}, kBlue, kGreen}}) {
        m_canvas->SetSortingOrder(test.canvas_order);
        m_effect->SetSortingOrder(test.effect_order);
        own->SetOverridesSorting(test.widget_order.has_value());
        own->SetSortingOrder(test.widget_order.value_or(0));
        const auto [over_panel, over_widget] = EffectEdges(support::DrawFrame());
        EXPECT_THAT(over_panel, IsColor(test.over_panel)) << test.canvas_order << ", " << test.effect_order;
        EXPECT_THAT(over_widget, IsColor(test.over_widget)) << test.canvas_order << ", " << test.effect_order;
    }
}

}  // namespace
}  // namespace engine

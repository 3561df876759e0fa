/*
 * Draws small scenes and reads single pixels back to hold the sky to its rules: it fills what
 * nothing nearer covers, costs one draw call, turns with the camera but ignores its position, and
 * shows either a gradient or a panorama. The fixture puts its material into the current
 * Environment and keeps a handle to it, so a test changes that material and sees the result in the
 * next drawn frame. Picture rows count upwards, so a larger y lies higher on the screen. The last
 * two tests look at allocations and at which sky is current instead of at pixels.
 */
#include "app/allocation_counter.h"
#include "engine/assets/trees/template.h"
#include "engine/math/rotation.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/picture.h"

namespace engine {
namespace {

using support::IsColor;

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kBackground{0.2f, 0.2f, 0.2f};
constexpr Color kSkyColor{0.8f, 0.6f, 0.4f};

/// A perspective camera at the origin that looks along +z and clears to the sky, which is one colour all
/// round until a test says otherwise.
class Sky : public testing::Test {
protected:
    Sky() {
        Screen::SetSize(128, 128);
        m_camera->SetClearMode(ClearMode::Sky);
        m_camera->SetBackground(kBackground);
        // With all three parts alike the gradient is flat, so a test can read the sky at any
        // uncovered pixel, such as (4, 4), without working out the direction it shows.
        for (const char* part : {"_ZenithColor", "_HorizonColor", "_GroundColor"}) {
            m_sky->SetColor(part, kSkyColor);
        }
        Environment::Current().sky = m_sky;
    }

    static Handle<Renderer> AddQuad(Color color, Vector3 position, float size = 1) {
        const auto renderer = CreatePrimitive(Primitive::Quad)->GetComponent<Renderer>();
        renderer->GetTransform().SetLocalPose(position, {}, Vector3(size));
        // Without lighting a pixel shows the colour as given, so tests can compare it with the
        // constant they passed in.
        renderer->OwnMaterial()->SetShader(Shader::Find("Unlit"));
        renderer->OwnMaterial()->SetMainColor(color);
        return renderer;
    }

    /// What the middle of the screen shows with the camera at that place and turn.
    Color32 Ahead(Vector3 position, Vector3 euler) {
        m_camera->GetTransform().SetLocalPose(position, FromEuler(euler), Vector3(1));
        // An even width has no middle pixel: (64, 64) lies half a pixel to the right of the true
        // centre and half a pixel above it.
        return support::DrawFrame().At(64, 64);
    }

    Handle<Camera> m_camera = Node::Create("Camera")->AddComponent<Camera>();
    Shared<Material> m_sky = MakeShared<Material>(Shader::Find("Custom/Scene/Sky"));
};

TEST_F(Sky, IsDrawnBehindEverythingInOneDrawCall) {
    // The two quads do not overlap on screen: this one reaches up to a slope of 0.5 / 5 = 0.1,
    // while the blue one starts at (300 - 200) / 990, about 0.101.
    AddQuad(kRed, {0, 0, 5});
    // Just inside the far plane, and above the middle.
    AddQuad(kBlue, {0, 300, 990}, 400);
    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "sky_behind");
    EXPECT_THAT(picture.At(64, 64), IsColor(kRed));
    EXPECT_THAT(picture.At(64, 110), IsColor(kBlue));
    EXPECT_THAT(picture.At(4, 4), IsColor(kSkyColor));
    // One call for each quad and one for the sky.
    EXPECT_EQ(LastDrawCounts().draw_calls, 3);
}

TEST_F(Sky, TheMultiplierAndTheTintScaleIt) {
    m_sky->SetFloat("_AMultiplier", 0.5f);
    // Half of (0.8, 0.6, 0.4) is (0.4, 0.3, 0.2); the tint below then multiplies that channel by
    // channel to (0.2, 0.3, 0), which shows that the two factors combine.
    EXPECT_THAT(support::DrawFrame().At(4, 4), IsColor(kSkyColor * Color{0.5f, 0.5f, 0.5f}));
    m_sky->SetColor("_Tint", {0.5f, 1, 0});
    EXPECT_THAT(support::DrawFrame().At(4, 4), IsColor(Color{0.2f, 0.3f, 0}));
    m_sky->SetFloat("_AMultiplier", 0);
    EXPECT_THAT(support::DrawFrame().At(4, 4), IsColor(kBlack));
}

TEST_F(Sky, TheBackgroundShowsWithoutASkyOrWithAnotherClearMode) {
    // Capturing starts before the first frame, so the check at the end covers both cases: going
    // without a sky is a normal state and logs nothing.
    const support::LogCapture log;
    Environment::Current().sky = nullptr;
    EXPECT_THAT(support::DrawFrame().At(4, 4), IsColor(kBackground));
    EXPECT_EQ(LastDrawCounts().draw_calls, 0);

    // The sky is set again so that only the clear mode can be what keeps it from being drawn.
    Environment::Current().sky = m_sky;
    m_camera->SetClearMode(ClearMode::Color);
    EXPECT_THAT(support::DrawFrame().At(4, 4), IsColor(kBackground));
    EXPECT_EQ(LastDrawCounts().draw_calls, 0);
    EXPECT_THAT(log.All(), testing::IsEmpty());
}

TEST_F(Sky, TheGradientTurnsWithTheCameraAndIgnoresItsPosition) {
    m_sky->SetColor("_ZenithColor", kBlue);
    m_sky->SetColor("_HorizonColor", kWhite);
    m_sky->SetColor("_GroundColor", kRed);
    // Linear, so that the middle row, half a pixel above the horizon, shows the horizon's colour.
    m_sky->SetFloat("_Falloff", 1);
    const Vector3 far_away{5000, 300, -4000};
    // The far position would shift the picture if the camera's translation reached the sky; the
    // same colours are expected from both places.
    for (const Vector3& position : {Vector3(0), far_away}) {
        EXPECT_THAT(Ahead(position, {-90, 0, 0}), IsColor(kBlue)) << "looking up";
        EXPECT_THAT(Ahead(position, {90, 0, 0}), IsColor(kRed)) << "looking down";
        EXPECT_THAT(Ahead(position, {0, 70, 0}), IsColor(kWhite)) << "at the horizon";
    }
    // Looking along the horizon, the zenith's colour grows towards the top of the screen.
    const Picture level = support::DrawFrame();
    // White has equal blue and red, so blue minus red measures how far a pixel has gone from the
    // horizon's colour to the zenith's. The camera still has the last pose of the loop, level and
    // turned by 70 degrees.
    EXPECT_GT(level.At(64, 120).b - level.At(64, 120).r, level.At(64, 80).b - level.At(64, 80).r);
    EXPECT_GT(level.At(64, 10).r - level.At(64, 10).b, 10);
}

TEST_F(Sky, APanoramaGoesOnceRoundTheHorizonWithItsMiddleAhead) {
    // Each column covers 90 degrees, and yaw 0 looks at the middle of the picture. A yaw of -135
    // thus lands at 0.5 - 135 / 360 = 0.125 of the width, the centre of the first column, and each
    // further 90 degrees moves on by one column.
    constexpr Color32 kColumns[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    Picture picture = Picture::Filled(4, 1, {});
    std::ranges::copy(kColumns, picture.pixels.begin());
    const auto panorama = MakeShared<ImageTexture>(picture);
    // Nearest filtering keeps neighbouring columns from blending, so the exact column colours can
    // be expected.
    panorama->SetFilter(TextureFilter::Nearest);
    panorama->SetMipmaps(true);
    panorama->SetWrap(TextureWrap::Repeat);
    m_sky->SetMainTexture(panorama);
    m_sky->Keywords().Set("_PANORAMA", true);
    for (const Vector3& position : {Vector3(0), Vector3(-700, 20, 900)}) {
        EXPECT_THAT(Ahead(position, {0, -135, 0}), IsColor(ToColor(kColumns[0]))) << position.x;
        EXPECT_THAT(Ahead(position, {0, -45, 0}), IsColor(ToColor(kColumns[1]))) << position.x;
        EXPECT_THAT(Ahead(position, {0, 45, 0}), IsColor(ToColor(kColumns[2]))) << position.x;
        EXPECT_THAT(Ahead(position, {0, 135, 0}), IsColor(ToColor(kColumns[3]))) << position.x;
    }
}

TEST_F(Sky, APanoramaShowsNoSeamBehindTheCamera) {
    // Red where its two edges meet, blue elsewhere: its smallest mipmap is mostly blue.
    constexpr std::size_t kWidth = 64;
    Picture picture = Picture::Filled(kWidth, 32, ToColor32(kBlue));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // Eight columns at either edge are red, 16 of 64, which makes a band of 90 degrees centred
        // behind the camera. The pixels read below stay within a few degrees of the seam, far
        // inside that band, so any blue there comes from too small a mipmap.
        if (const std::size_t x = i % kWidth; x < kWidth / 8 || x >= kWidth * 7 / 8) {
            picture.pixels[i] = ToColor32(kRed);
        }
    }
    const auto panorama = MakeShared<ImageTexture>(picture);
    panorama->SetWrap(TextureWrap::Repeat);
    panorama->SetMipmaps(true);
    m_sky->SetMainTexture(panorama);
    m_sky->Keywords().Set("_PANORAMA", true);
    // A pixel is about half a degree wide: these put the seam at every place within a block of pixels.
    for (const float yaw : {179.5f, 179.75f, 180.0f, 180.25f, 180.5f}) {
        m_camera->GetTransform().SetRotation(FromEuler({0, yaw, 0}));
        const Picture seen = support::DrawFrame();
        for (int x = 56; x < 72; ++x) {
            ASSERT_THAT(seen.At(x, 64), IsColor(kRed)) << "yaw " << yaw << ", x " << x;
        }
    }
}

TEST_F(Sky, ASteadyFrameWithASkyAllocatesNothing) {
    AddQuad(kRed, {0, 0, 5});
    // The first frames may set up what later ones reuse, so they run before counting starts.
    for (int i = 0; i < 3; ++i) {
        support::DrawFrame();
    }
    const support::AllocationCounter counter;
    support::RunFrames(5);
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(Sky, ASceneEnvironmentBringsItsSkyAndGivesItBackWhenDisabled) {
    // Cleared first, so that the sky given back at the end is an empty one and cannot be mistaken
    // for the fixture's.
    Environment::Current().sky = nullptr;
    const auto bundle = support::MakeBundle(
        {{"sky.material", R"({"shader": "Custom/Scene/Sky", "floats": {"_AMultiplier": 0.25}})"},
         {"map.template", R"({"components": [{"type": "SceneEnvironment", "sky": "sky"}]})"}});
    const Handle<Node> map = Clone(bundle->Load<Template>("map")->Root());
    // Compares identity, not content: the component must hold the very material that the bundle
    // hands out under that name.
    ASSERT_EQ(Environment::Current().sky, bundle->Load<Material>("sky"));
    EXPECT_EQ(Environment::Current().sky->GetFloat("_AMultiplier"), 0.25f);
    map->SetActive(false);
    EXPECT_FALSE(Environment::Current().sky);
}

}  // namespace
}  // namespace engine

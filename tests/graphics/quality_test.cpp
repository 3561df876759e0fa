/*
 * Checks the component that scales the screen to a design size and drives quality settings from a
 * panel. The scaling tests set a screen size, switch the fit on and off and read the size back;
 * the resume rule then reuses the remembered scaled size. The panel test supplies a bundle with
 * the panel's template, lets it load and works its controls and the button, comparing the global
 * quality settings.
 */
#include "graphics/quality/quality.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/render/view/quality_settings.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/game/resource_fixture.h"

namespace GameLogic {
namespace {

class Panel : public support::ResourceFixture {
protected:
    engine::Handle<Quality> MakeQuality() {
        const auto node = engine::Node::Create("Quality root");
        return node->AddComponent<Quality>();
    }
};

// The design is 1280 by 720. A wider shape is fitted by height: 2340 * 720 / 1080 = 1560. A
// squarer one is fitted by width: 1536 * 1280 / 2048 = 960 high. The first call gives one pixel
// more in width, the second the exact value.
TEST_F(Panel, TheDesignFitAlternatesBetweenTwoWidthsAndOnlyNarrowsTheScreen) {
    struct Case {
        int width, height, first_width, second_width, fit_height;
    };
    for (const Case& screen : {Case{1920, 1080, 1281, 1280, 720}, Case{2340, 1080, 1561, 1560, 720},
                               Case{2048, 1536, 1281, 1280, 960}}) {
        engine::Screen::SetSize(screen.width, screen.height);
        const auto quality = MakeQuality();
        quality->setDesignContentScale(true);
        EXPECT_EQ(engine::Screen::Width(), screen.first_width) << screen.width;
        EXPECT_EQ(engine::Screen::Height(), screen.fit_height) << screen.width;
        quality->setDesignContentScale(true);
        EXPECT_EQ(engine::Screen::Width(), screen.second_width) << screen.width;
        quality->setDesignContentScale(false);
        EXPECT_EQ(engine::Screen::Width(), screen.width);
        // The resume rule goes on using the scaled size.
        quality->DidPause(false);
        EXPECT_EQ(engine::Screen::Width(), screen.second_width);
    }
}

// Width alone decides: 800 is higher than 720, yet the size stays. No scaled size is remembered,
// so a resume has nothing to apply.
TEST_F(Panel, AScreenNoWiderThanTheDesignKeepsItsSize) {
    engine::Screen::SetSize(1280, 800);
    const auto quality = MakeQuality();
    quality->setDesignContentScale(true);
    EXPECT_EQ(engine::Screen::Width(), 1280);
    EXPECT_EQ(engine::Screen::Height(), 800);
    EXPECT_EQ(quality->ScaledSize(), engine::Vector2(0));
    quality->DidPause(false);
    EXPECT_EQ(engine::Screen::Height(), 800);
}

TEST_F(Panel, ThePanelLoadsOnceAndItsControlsDriveTheSettings) {
    AddBundle(std::string(Quality::kBundle), {{"quality.template", R"({"name": "Panel", "children": [
        {"name": "Quality", "children": [
            {"name": "Drop", "children": [{"name": "bone", "components": [{"type": "Dropdown"}]},
                                          {"name": "total", "components": [{"type": "Dropdown"}]}]},
            {"name": "toggle", "children": [{"name": "antiAliasing", "components": [{"type": "Toggle"}]}]}]}]})"}});
    const auto quality = MakeQuality();
    quality->Init();
    Settle();
    // The controls below are reached through the panel, so the test ends here if loading failed.
    ASSERT_TRUE(quality->Panel());
    EXPECT_EQ(quality->Panel()->Name(), "testQuality");
    const auto total = quality->Panel()->FindChild("Quality/Drop/total")->GetComponent<engine::Dropdown>();
    EXPECT_EQ(total->GetValue(), static_cast<int>(engine::QualitySettings::LevelNames().size()) - 1);

    const auto bone = quality->Panel()->FindChild("Quality/Drop/bone")->GetComponent<engine::Dropdown>();
    EXPECT_EQ(bone->Options().size(), 3u);
    // Option 1 stands for two bone weights.
    bone->SetValue(1);
    EXPECT_EQ(engine::QualitySettings::Current().bone_weights, 2);
    const auto aliasing =
        quality->Panel()->FindChild("Quality/toggle/antiAliasing")->GetComponent<engine::Toggle>();
    aliasing->SetOn(true);
    EXPECT_EQ(engine::QualitySettings::Current().anti_aliasing, 2);

    // Choosing a level also brings the bone control in line with it.
    total->SetValue(0);
    EXPECT_EQ(engine::QualitySettings::Level(), 0);
    EXPECT_EQ(bone->GetValue(), 0);

    // The button cycles from its own place, which starts at the first level, not from the level shown.
    const int levels = static_cast<int>(engine::QualitySettings::LevelNames().size());
    total->SetValue(levels - 1);
    quality->OnClickBtn();
    // The place moves from 0 to 1 although the last level is shown; with a single level it stays
    // 0. The loop adds levels - 1 clicks, so three levels run 1, 2, 0.
    EXPECT_EQ(engine::QualitySettings::Level(), 1 % levels);
    for (int click = 1; click < levels; ++click) {
        quality->OnClickBtn();
    }
    EXPECT_EQ(engine::QualitySettings::Level(), 0);
}

}  // namespace
}  // namespace GameLogic

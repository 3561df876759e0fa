/*
 * Checks how the loading driver shows progress on a text, a bar and a value text, and how its
 * start goes with and without development mode. The first fixture writes the development
 * configuration before it adds the driver and then calls the driver directly; the second leaves
 * the configuration alone, and its display test sends global messages instead. Captions change
 * within the call, while stage progress moves the bar only as simulated time runs.
 */
#include <gmock/gmock.h>

#include "app/startup/loading_script.h"
#include "core/loop/msg_dispatcher.h"
#include "core/text/language.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace GameDLL {
namespace {

/// The loading driver in development mode, which waits for good: only its display is at work.
class LoadingProgress : public support::GameFixture {
protected:
    LoadingProgress() {
        SetAppConfig("develop:true\ndevelop_upload_url:http://127.0.0.1:1/upload");
        driver = engine::Node::Create("Loading")->AddComponent<LoadingScript>();
        support::RunFrames(2);
        text = engine::Node::Create("Text")->AddComponent<engine::Text>();
        slider = engine::Node::Create("Bar")->AddComponent<engine::Slider>();
        value_text = engine::Node::Create("Value")->AddComponent<engine::Text>();
    }

    // Members are constructed before the constructor's body runs, so the capture is already in
    // place when the driver is added and runs its first frames.
    support::LogCapture log;
    engine::Handle<LoadingScript> driver;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> value_text;
};

TEST_F(LoadingProgress, DevelopmentModeNeverStartsLoading) {
    support::RunFrames(10);
    EXPECT_EQ(log.Count("LoadingScript : start"), 0);
}

TEST_F(LoadingProgress, WithoutASliderNothingIsShown) {
    text->SetText("before");
    driver->SetDisplay(text, {}, value_text);
    driver->OnLoadingProgress(50, 100, "正在进入游戏.");
    support::RunFor(1);
    EXPECT_EQ(text->GetText(), "before");
    EXPECT_EQ(value_text->GetText(), "");
}

TEST_F(LoadingProgress, TheBarClimbsOnePercentAFixedStepToItsTarget) {
    driver->SetDisplay(text, slider, value_text);
    driver->OnLoadingProgress(3, 100, "正在进入游戏..");
    EXPECT_EQ(text->GetText(), "正在进入游戏..");
    // No frame has run since the call, so the bar has a target of 3 of 100 but has not moved yet.
    EXPECT_EQ(slider->GetValue(), 0);

    // Ten fixed steps of 0.02 s, of which three move the bar.
    support::RunFor(0.2);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.03f);
    EXPECT_EQ(value_text->GetText(), "3%");
}

/// The loading driver outside development mode, in a package without a single table.
class LoadingStart : public support::GameFixture {};

TEST_F(LoadingStart, WithoutTheLanguageTableTheApplicationFailsNamingIt) {
    support::LogCapture log;
    engine::Node::Create("Loading")->AddComponent<LoadingScript>();
    support::RunFrames(2);
    // The next line dereferences the reason, so the test has to stop here when there is none.
    ASSERT_TRUE(engine::Application::FailReason());
    EXPECT_THAT(*engine::Application::FailReason(), testing::HasSubstr("config/rawdata/lang"));
}

TEST_F(LoadingStart, TheBundleStagesAndTheProgressEventDriveTheDisplay) {
    using GameCore::GlobalEventType;
    using GameCore::MsgDispatcher;
    // Each key gets a default-constructed OptionalText, so the captions expected below come from
    // no language table.
    GameCore::Language::SetLookup([](const std::string&) { return engine::OptionalText(); });
    const auto driver = engine::Node::Create("Loading")->AddComponent<LoadingScript>();
    const auto text = engine::Node::Create("Text")->AddComponent<engine::Text>();
    const auto slider = engine::Node::Create("Bar")->AddComponent<engine::Slider>();
    driver->SetDisplay(text, slider, {});
    support::RunFrames(2);

    MsgDispatcher::SendMessage(GlobalEventType::ASSETBUNDLE_INIT, {2, 3});
    EXPECT_EQ(text->GetText(), "正在进入游戏..");
    MsgDispatcher::SendMessage(GlobalEventType::ASSETBUNDLE_INIT, {5, 3});
    EXPECT_EQ(text->GetText(), "正在进入游戏..");
    // The bar climbs one percent a fixed step to the stage's 65 percent, and no further.
    support::RunFor(2);
    // Two seconds are 100 fixed steps of 0.02 s: at most 65 bring the bar to its target, and the
    // other 35 would show it running past.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.65f);

    // Unlike a stage, this event sets the bar without a frame in between, and it may move it back,
    // here from 0.65 to 0.25.
    MsgDispatcher::SendMessage(GlobalEventType::UILOADING_PROGRESS, {0.25f, "maps"});
    EXPECT_EQ(text->GetText(), "maps");
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    // A negative progress leaves the bar at 0.25 instead of pulling it down to 0.
    MsgDispatcher::SendMessage(GlobalEventType::UILOADING_PROGRESS, {-1.0f, ""});
    EXPECT_EQ(text->GetText(), "maps");
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
}

}  // namespace
}  // namespace GameDLL

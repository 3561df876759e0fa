#include "support/engine/fresh_start.h"

#include <exception>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/profiler.h"
#include "engine/base/time.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/device/device.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/io/transfer_thread.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/shader.h"
#include "engine/render/view/drawable.h"
#include "engine/render/view/environment.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/scene.h"

namespace support {
namespace {

using Steps = std::vector<std::function<void()>>;

struct Plan {
    Steps at_first;
    Steps restores;
    Steps undos;
};

Plan& GetPlan() {
    return engine::Immortal<Plan>();
}

void RunAll(const Steps& steps) {
    for (const std::function<void()>& step : steps) {
        step();
    }
}

class StartsFresh : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        if (!std::exchange(m_started, true)) {
            RunAll(GetPlan().at_first);
        }
    }

    // The fixture is gone by now, and a failure still counts against the test that has just ended.
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        try {
            engine::ShutDown();
            RunAll(GetPlan().restores);
            RunAll(GetPlan().undos);
            engine::Time::Restart();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the process could not be put back as it was after the test: " << error.what();
        }
    }

private:
    bool m_started = false;
};

[[maybe_unused]] const bool kListening =
    (testing::UnitTest::GetInstance()->listeners().Append(new StartsFresh), true);

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

[[maybe_unused]] const bool kKept =
    KeepListeners(&engine::Scene::Loaded) && KeepListeners(&engine::Scene::Unloaded) &&
    KeepListeners(&engine::Scene::ActiveChanged) && KeepListeners(&engine::Screen::Resized) &&
    KeepListeners(&engine::Application::LowMemory) && KeepListeners(&engine::Mixer::Mixed) &&
    KeepListeners(&engine::Drawable::GuestsChanged) && KeepListeners(&engine::Logged) &&
    KeepListeners(&engine::Device::HostMessages) && KeepValue(engine::Environment::Current()) &&
    AfterEachTest([] { engine::Screen::SetSize(kScreenWidth, kScreenHeight); });

// A test that quit or failed the application, or left it paused, leaves the next one a running application
// with the frame rate and background setting that the first test began with.
[[maybe_unused]] const bool kApplicationStartsOver =
    KeepListeners(&engine::Application::Failed) &&
    KeepThrough(&engine::Application::TargetFrameRate, &engine::Application::SetTargetFrameRate) &&
    KeepThrough(&engine::Application::RunsInBackground, &engine::Application::SetRunsInBackground) &&
    AfterEachTest(&engine::Application::StartOver);

// The profiler, which a script can switch on, times and logs nothing in the next test unless it was on from
// the start.
[[maybe_unused]] const bool kProfilerKept =
    KeepThrough(&engine::Profiler::Enabled, &engine::Profiler::SetEnabled) &&
    KeepThrough(
        [] {
            return std::pair(engine::ProfilerSample::SampleEnabled(),
                             engine::ProfilerSample::FormatEnabled());
        },
        [](const std::pair<bool, bool>& on) { engine::ProfilerSample::Init(on.first, on.second); });

// No download of a test goes on into the next, and a test that forks starts with no transfer thread, since
// the child would have none of the parent's threads.
[[maybe_unused]] const bool kTransfersStopped = AfterEachTest(&engine::StopTransfers);

template <engine::GestureKind kind>
engine::Event<const engine::Gesture&>& GestureEvent() {
    return engine::Gestures::On(kind);
}

template <int... kinds>
bool KeepGestureListeners(std::integer_sequence<int, kinds...> /*kinds*/) {
    return (KeepListeners(&GestureEvent<static_cast<engine::GestureKind>(kinds)>) && ...);
}

constexpr int kGestureKinds = static_cast<int>(engine::GestureKind::UiTouchUp) + 1;

// The next test sees no input yet, the device that a test installed is gone, and the gesture listeners
// and switch are as they were.
[[maybe_unused]] const bool kInputForgotten =
    KeepGestureListeners(std::make_integer_sequence<int, kGestureKinds>()) && AfterEachTest([] {
        engine::Input::Reset();
        engine::Gestures::SetDeliversUiTouches(false);
        engine::Device::Install(nullptr);
    });

// The materials that everyone shares get back their values and keywords: an image without a material of its
// own writes into the canvas's.
struct MaterialSettings {
    engine::PropertyBlock values;
    engine::KeywordSet keywords;
};

bool KeepMaterial(const engine::Shared<engine::Material>& (*material)()) {
    return KeepThrough(
        [material] {
            const engine::Material& shared = *material();
            return MaterialSettings{shared, shared.Keywords()};
        },
        [material](const MaterialSettings& settings) {
            engine::Material& shared = *material();
            static_cast<engine::PropertyBlock&>(shared) = settings.values;
            shared.Keywords() = settings.keywords;
        });
}

[[maybe_unused]] const bool kMaterialsKept = KeepMaterial(&engine::Graphic::DefaultMaterial) &&
                                             KeepMaterial(&engine::Material::Default) &&
                                             KeepMaterial(&engine::Material::DefaultForSprites);

}  // namespace

namespace detail {

bool AtFirstTest(std::function<void()> note) {
    GetPlan().at_first.push_back(std::move(note));
    return true;
}

bool RestoreAfterEachTest(std::function<void()> restore) {
    GetPlan().restores.push_back(std::move(restore));
    return true;
}

}  // namespace detail

bool AfterEachTest(std::function<void()> undo) {
    GetPlan().undos.push_back(std::move(undo));
    return true;
}

}  // namespace support

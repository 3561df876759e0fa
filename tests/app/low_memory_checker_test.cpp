/*
 * Runs the low-memory checker against a simulated device with a given amount of free memory and
 * reads its decisions from the debug toasts it causes. Each parameter set follows one checker
 * through its first check, which falls between 59 and 61 simulated seconds.
 */
#include "app/device/low_memory_checker.h"

#include <gmock/gmock.h>

#include "core/loop/application_state_controller.h"
#include "engine/scene/node.h"
#include "resources/release/release_asset_controller.h"
#include "support/engine/frames.h"
#include "support/engine/listening.h"
#include "support/game/game_fixture.h"

namespace Helpers {
namespace {

struct FreeMemory {
    std::int64_t megabytes;
    // Seconds the checker waits after its first check: 60 as a rule, 120 once it has cleaned up.
    float next_wait;
    bool cleans_up;
};

class LowMemory : public support::GameFixture, public testing::WithParamInterface<FreeMemory> {
protected:
    LowMemory() {
        engine::Node::Create("releases")->AddComponent<Loaders::ReleaseAssetController>();
        Loaders::ReleaseAssetController::supportToastLog = true;
    }
    // The flag is static and outlives the fixture, so it is put back for the tests that follow.
    ~LowMemory() override { Loaders::ReleaseAssetController::supportToastLog = false; }

    std::vector<std::string> toasts;
    // Declared after the list it appends to, so it is destroyed before that list.
    const support::Listening<const std::string&, float> m_toasts{
        GameCore::ApplicationStateController::DebugToastRequested(),
        [this](const std::string& text, float) { toasts.push_back(text); }};
};

TEST_P(LowMemory, CleansUpBelowTheMarkAndWaitsLongerAfterwards) {
    // Megabytes to bytes: 150 << 20 is 157286400.
    GetDevice().memory.free = GetParam().megabytes << 20;
    const auto checker = engine::Node::Create("checker")->AddComponent<LowMemoryChecker>();

    support::RunFor(59);
    EXPECT_THAT(toasts, testing::IsEmpty());
    support::RunFor(2);

    EXPECT_EQ(checker->CurrentWait(), GetParam().next_wait);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts[0], "检查当前系统内存:" + std::to_string(GetParam().megabytes) + "M");
    // The clean-up's forced release tells testers too.
    EXPECT_EQ(std::ranges::count(toasts, "GC与释放无效的资源"), GetParam().cleans_up ? 1 : 0);
}

// 150 MB is below the mark and 300 MB is not; a reading of 0 causes no clean-up either.
INSTANTIATE_TEST_SUITE_P(Devices, LowMemory,
                         testing::Values(FreeMemory{0, 60, false}, FreeMemory{150, 120, true},
                                         FreeMemory{300, 60, false}));

}  // namespace
}  // namespace Helpers

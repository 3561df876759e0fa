/*
 * Checks when unused assets are released and when parked pool instances are cleared, by running
 * simulated frames and counting the toasts that releases raise. The fixture switches the toasts on
 * and listens for them; a test then instantiates the driver component, which has made its
 * controller once a frame has run, and moves time on with RunFor. A test turns off the checkers
 * that would disturb its count, since those left out of the driver's JSON keep their defaults.
 */
#include <gmock/gmock.h>

#include "core/loop/application_state_controller.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/prefab_pool.h"
#include "resources/pools/spawn_pool.h"
#include "resources/release/asset_clear_controller.h"
#include "resources/release/release_asset_controller.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/listening.h"
#include "support/game/game_fixture.h"

namespace Loaders {
namespace {

using engine::Handle;
using engine::Shared;
using PoolSystem::PrefabPool;
using support::RunFor;
using support::RunFrames;

constexpr double kLongFrame = 0.25;
// The listener compares the whole text, so a toast that differs by one character is not counted.
constexpr std::string_view kReleaseToast = "GC与释放无效的资源";

class Releases : public support::GameFixture {
protected:
    // The flag is static and would outlast the test, so the destructor turns it off again.
    Releases() { ReleaseAssetController::supportToastLog = true; }
    ~Releases() override { ReleaseAssetController::supportToastLog = false; }

    /// A driver with its defaults, but for the fields in `fields`, and the controller that it makes.
    Handle<ReleaseAssetController> StartDriver(std::string_view fields = "") {
        // The fields land right behind the type's value, so a non-empty `fields` has to begin with
        // a comma.
        support::Instantiate(R"({"components": [{"type": "ReleaseManagerFace")" + std::string(fields) +
                             "}]}");
        RunFrames();
        return ReleaseAssetController::Instance();
    }

    Shared<PrefabPool> AddTemplate(const std::string& key, int parked) {
        const Shared<PrefabPool> pool = engine::MakeShared<PrefabPool>(engine::Node::Create(key));
        pool->prefabPoolName = key;
        m_pool->SetupPrefabPool(*pool);
        // Set after the setup and before the creation, which is the call that makes the parked
        // instances.
        pool->preloadAmount = parked;
        m_pool->CreatePrefabPool(pool);
        return pool;
    }

    /// Keeps a key down for so long, with the keyboard's repeats and their text in every frame.
    static void HoldKey(double seconds) {
        engine::Input::Feed(engine::KeyEvent{engine::Key::A});
        for (double held = 0; held < seconds; held += kLongFrame) {
            engine::Input::Feed(engine::KeyEvent{engine::Key::A});
            engine::Input::Feed(engine::TextEvent{"a"});
            RunFrames(1, kLongFrame);
        }
        engine::Input::Feed(engine::KeyEvent{engine::Key::A, false});
    }

    Handle<PoolSystem::SpawnPool> m_pool = PoolSystem::SpawnPoolsDict::Create("EffectPool");
    int m_releases = 0;
    // Declared after m_releases, so it is destroyed first and its callback cannot write to a dead
    // counter.
    const support::Listening<const std::string&, float> m_toasts{
        GameCore::ApplicationStateController::DebugToastRequested(),
        [this](const std::string& text, float) { m_releases += text == kReleaseToast ? 1 : 0; }};
};

TEST_F(Releases, ThePeriodicCheckerReleasesOnItsOwnPeriod) {
    const auto controller = StartDriver(R"(, "isOnReleaseByNotInput": false, "releaseIntervalTime": 100)");
    const float woke = controller->lastReleaseTime();
    RunFor(99, kLongFrame);
    EXPECT_EQ(m_releases, 0);
    RunFor(2, kLongFrame);
    EXPECT_EQ(m_releases, 1);
    RunFor(100, kLongFrame);
    EXPECT_EQ(m_releases, 2);
    // Two periods of 100 s and one frame of 0.25 s, give or take two frames.
    EXPECT_NEAR(controller->lastReleaseTime() - woke, 200.25, 0.5);
}

TEST_F(Releases, ThePoolCheckerClearsTheOldestTemplatePoolAndReleasesNothing) {
    StartDriver(R"(, "isOnReleaseByNotInput": false, "isOnReleaseByTime": false)");
    const auto old = AddTemplate("old", 1);
    RunFor(1, kLongFrame);
    const auto recent = AddTemplate("recent", 1);
    // This makes 58 s since "old" was added; the next 3 s carry it past 60 s, while "recent" is a
    // second younger.
    RunFor(57, kLongFrame);
    EXPECT_FALSE(old->cleanuped());
    RunFor(3, kLongFrame);
    EXPECT_TRUE(old->cleanuped());
    EXPECT_FALSE(recent->cleanuped());
    EXPECT_EQ(m_releases, 0);
}

TEST_F(Releases, HeldKeysAndTypedTextAreNotInputButAPressIs) {
    StartDriver();
    HoldKey(61);
    EXPECT_EQ(m_releases, 1) << "the repeats of a held key leave the player idle";

    RunFor(59, kLongFrame);
    engine::Input::Feed(engine::KeyEvent{engine::Key::B});
    // B went down about 60 s after the first release. Had it not counted, the second release would
    // fall within these 59 s.
    RunFor(59, kLongFrame);
    EXPECT_EQ(m_releases, 1) << "a key that went down starts the idle time over";
    RunFor(2, kLongFrame);
    EXPECT_EQ(m_releases, 2);
}

TEST_F(Releases, AClosedWindowAsksForAReleaseOnlyWhenItsCheckerIsOn) {
    for (const bool on : {true, false}) {
        const auto controller =
            StartDriver(std::string(R"(, "isOnReleaseByNotInput": false, "isOnReleaseByCloseWindow": )") +
                        (on ? "true" : "false"));
        // Puts the controller's start more than a minute back, since a request too soon after it
        // is refused.
        RunFor(61, kLongFrame);
        const int before = m_releases;
        GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_UI_WINDOW_DESTROY);
        GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_UI_WINDOW_DESTROY);
        RunFrames(2);
        EXPECT_EQ(m_releases - before, on ? 1 : 0) << on;
        // The next round needs a controller with its own settings, so this one has to be gone
        // first.
        engine::Destroy(controller->GetNode());
        RunFrames();
    }
}

TEST_F(Releases, RequestsInOneFrameShareOneUnload) {
    StartDriver();
    const engine::Wait requests[] = {ReleaseAssetController::UnloadUnusedAssets(),
                                     ReleaseAssetController::UnloadUnusedAssets(),
                                     ReleaseAssetController::UnloadUnusedAssets()};
    for (const engine::Wait& request : requests) {
        EXPECT_FALSE(request.condition());
    }
    RunFrames();
    EXPECT_EQ(m_releases, 1);
    for (const engine::Wait& request : requests) {
        EXPECT_TRUE(request.condition());
    }
    ReleaseAssetController::UnloadUnusedAssets();
    RunFrames();
    EXPECT_EQ(m_releases, 2);
}

TEST_F(Releases, AnEmergencyClearsParkedInstancesAndReleasesWithinTheInterval) {
    const auto controller = StartDriver();
    const auto pool = AddTemplate("a", 3);
    RunFor(10, kLongFrame);
    AssetClearController::ClearAssetImmediate(1, true, {});
    EXPECT_EQ(pool->totalCount(), 1) << "two inside the call, and the rest one a frame";
    // The time is noted inside the call, though the toast is heard only after a frame.
    EXPECT_NEAR(controller->lastReleaseTime(), engine::Time::Now(), 1e-3);
    RunFrames();
    EXPECT_EQ(m_releases, 1);
}

}  // namespace
}  // namespace Loaders
